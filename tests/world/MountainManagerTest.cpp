// The mountain network over the saved progress: refreshes, lighting, lookups and their
// fallbacks, and the scene checks the loader runs.
#include "world/MountainManager.h"

#include <gtest/gtest.h>

#include "crow/CrowWorldFixture.h"
#include "world/MountainInfo.h"

namespace {

using DuskCrowTest::CrowWorld;
using Quillfen::GameLogic::MountainController;
using Quillfen::UI::MountainInfo;

// Loads a small world of three mountains, drives its manager directly and reads the outcome from
// glow intensity, label plates, label texts and the saved string. Progress is shared through the
// preferences, where the status key holds comma-separated index:True entries; a test either writes
// them before loading or lets the manager write them. The accessors dereference whatever they look
// up, so a successful Load has to come first. The scene checks differ: they feed bad worlds to the
// loader and expect the scene to stay empty.
class MountainManagerTest : public CrowWorld {
protected:
    MountainManager& manager() { return *MountainManager::Instance; }
    Platform::SceneObject& At(const std::string& path) { return *engine->scene().Find(path); }
    MountainInfo& LabelAt(const std::string& path) { return *At(path).GetComponent<MountainInfo>(); }
    float Intensity(const std::string& mountain) {
        return At("Mountains/" + mountain + "/Glow").GetComponent<Platform::Light2D>()->intensity;
    }
    // A label without a sprite yields "(none)", so a wrong plate shows as a readable mismatch
    // rather than a crash.
    std::string Plate(const std::string& label) {
        const auto& sprite = At("Labels/" + label).GetComponent<Platform::Image>()->sprite;
        return sprite ? sprite->name : "(none)";
    }
    std::string CountText(const std::string& label) {
        return At("Labels/" + label + "/Box/Count").GetComponent<Platform::Text>()->text();
    }
};

TEST_F(MountainManagerTest, FreshProgressShowsEveryMountainDarkAndOnlyTheFreeOneCircled) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_EQ(manager().Mountains().size(), 3u);
    // A mountain is circled when the light held covers its need. With fresh progress the first
    // asks nothing and can be lit, while the others still ask for 10 and 20.
    struct Case {
        const char* mountain;
        const char* label;
        bool circle;
        const char* count;
    };
    for (auto [mountain, label, circle, count] : {Case{"First", "FirstLabel", true, "可点亮"},
                                                  Case{"Second", "SecondLabel", false, "10 光可点亮"},
                                                  Case{"Third", "ThirdLabel", false, "20 光可点亮"}}) {
        EXPECT_FALSE(MountainAt(std::string("Mountains/") + mountain).IsActive()) << mountain;
        EXPECT_EQ(Intensity(mountain), 0.0f) << mountain;
        EXPECT_EQ(At(std::string("Mountains/") + mountain + "/LightCircle").activeSelf(), circle) << mountain;
        EXPECT_FALSE(At(std::string("Mountains/") + mountain + "/Particle").activeSelf()) << mountain;
        EXPECT_EQ(CountText(label), count);
        EXPECT_EQ(Plate(label), MountainInfo::KLockedPlate);
        EXPECT_TRUE(At(std::string("Labels/") + label + "/Box").activeSelf());
    }
    EXPECT_EQ(At("Labels/SecondLabel/Name").GetComponent<Platform::Text>()->text(), "孤松岭")
        << "set on the label's first frame";
    EXPECT_EQ(manager().GetNextMountainInfo(), (std::pair<int, std::string>{0, "残阳峰"}));
}

TEST_F(MountainManagerTest, LightingSavesShowsAndPlaysTheUnlockWhileTheNextStaysTheFirstUnlit) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Lights the second mountain although its need of 10 is not met and the first is still dark:
    // the call itself checks neither the light held nor the order.
    manager().LightMountain(2);
    EXPECT_EQ(engine->prefs().GetString("mountain_light_status_key"), "2:True");
    EXPECT_TRUE(MountainAt("Mountains/Second").IsActive());
    EXPECT_TRUE(At("Mountains/Second/Particle").activeSelf());
    EXPECT_FALSE(At("Mountains/Second/LightCircle").activeSelf());
    EXPECT_EQ(Plate("SecondLabel"), MountainInfo::KPlainPlate);
    EXPECT_EQ(CountText("SecondLabel"), "已点亮");
    EXPECT_EQ(manager().GetNextMountainInfo(), (std::pair<int, std::string>{0, "残阳峰"}));

    // The unlock effect sits at the light circle, under the mountain, and goes by itself.
    Platform::SceneObject* effect = engine->scene().Find("Mountains/Second/Unlock");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), MountainAt("Mountains/Second").GetDockPosition());
    // The light fades in over a second.
    EXPECT_EQ(Intensity("Second"), 0.0f);
    StepSeconds(0.5f);
    // Halfway through the one-second fade to 0.5, so 0.5 × 0.5 = 0.25, with a little room for
    // frame steps.
    EXPECT_NEAR(Intensity("Second"), 0.25f, 0.01f);
    StepSeconds(0.6f);
    // Exact on purpose: 1.1 seconds have passed, and the fade has to end on its target, not just
    // near it.
    EXPECT_EQ(Intensity("Second"), 0.5f);
    // The effect has removed itself by now, so the pointer taken above must not be used from here
    // on.
    EXPECT_EQ(engine->scene().Find("Mountains/Second/Unlock"), nullptr);

    // A full refresh agrees with what lighting showed.
    manager().UpdateMountainStatus();
    // The refresh works from the saved entries, so a light shown but not saved would be lost here.
    EXPECT_TRUE(MountainAt("Mountains/Second").IsActive());
    EXPECT_EQ(Intensity("Second"), 0.5f);
    EXPECT_FALSE(MountainAt("Mountains/First").IsActive());
}

TEST_F(MountainManagerTest, AllLitCountsSavedEntriesWhateverTheirIndices) {
    engine->prefs().SetString("mountain_light_status_key", "7:True,8:True");
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_FALSE(manager().IsAllMountainLighted()) << "two entries, three mountains";
    // The third entry counts although it says False and its index belongs to no mountain: three
    // entries against three mountains is enough. The answer changes without a refresh, so the
    // saved string is read at the call.
    engine->prefs().SetString("mountain_light_status_key", "7:True,8:True,9:False");
    EXPECT_TRUE(manager().IsAllMountainLighted());
    EXPECT_EQ(manager().GetNextMountainInfo().first, 0) << "yet the first mountain is still unlit";
}

TEST_F(MountainManagerTest, LookupsFallBackRatherThanFail) {
    // No mountain has index 99, so the departure falls back to the first mountain's, and the log
    // still names the saved number.
    engine->prefs().SetInt("current_mountain_key", 99);
    engine->prefs().SetString("mountain_light_status_key", "1:True,2:True,3:True");
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(manager().GetDeparturePoint(), At("Mountains/First/Departure").transform().position());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Current Mountain = 99"));
    // An unknown index gives a default position, which a caller cannot tell from a mountain
    // standing there; only the label lookup below signals the miss, with null.
    EXPECT_EQ(manager().GetMountainPosition(99), (Platform::Vec3{}));
    EXPECT_EQ(manager().GetMountainDockPosition(99), (Platform::Vec3{}));
    EXPECT_EQ(manager().GetMountainInfo(99), nullptr);
    // With all three mountains lit there is no next one, which is reported as -1 and an empty
    // name.
    EXPECT_EQ(manager().GetNextMountainInfo(), (std::pair<int, std::string>{-1, ""}));
    EXPECT_EQ(manager().GetMountainPosition(3), At("Mountains/Third").transform().position());
    EXPECT_EQ(manager().GetMountainDockPosition(2), At("Mountains/Second/LightCircle").transform().position());
    manager().TurnOnMountainLight(99);  // nothing to do
}

TEST_F(MountainManagerTest, TwoLabelsOfOneMountainAreBothShownButTheFirstIsTheOneFound) {
    // The extra label is spliced into the scene's JSON text after the existing ones, hence the
    // leading comma.
    ASSERT_NO_FATAL_FAILURE(Load(DuskCrowTest::WorldScene(",\n" + DuskCrowTest::Label("Twin", 2, "孪生岭"))));
    EXPECT_EQ(CountText("Twin"), "10 光可点亮");
    manager().LightMountain(2);
    EXPECT_EQ(Plate("Twin"), MountainInfo::KPlainPlate);
    EXPECT_EQ(Plate("SecondLabel"), MountainInfo::KPlainPlate);
    // Compares addresses, so the earlier label must win. Code that changes only the label found
    // here would leave the twin behind, whereas lighting reaches both.
    EXPECT_EQ(manager().GetMountainInfo(2), &LabelAt("Labels/SecondLabel"));
}

TEST_F(MountainManagerTest, TheHomeLookHidesHintsAndLabelsAndLightsOneMountain) {
    ASSERT_NO_FATAL_FAILURE(Load());
    manager().TurnOffLightEffect();
    manager().HideMountainInfo();
    // This light is at full strength at once, with no frame stepped, unlike the fade that follows
    // LightMountain.
    manager().TurnOnMountainLight(3);
    EXPECT_FALSE(At("Mountains/First/LightCircle").activeSelf());
    EXPECT_FALSE(At("Labels/FirstLabel").activeSelf());
    EXPECT_EQ(Intensity("Third"), 0.5f);
    EXPECT_EQ(Intensity("First"), 0.0f);
    // A refresh undoes the hiding, so the home look has to be applied after any refresh, not
    // before.
    manager().UpdateMountainStatus();
    EXPECT_TRUE(At("Labels/FirstLabel").activeSelf()) << "a refresh shows the labels again";
}

TEST_F(MountainManagerTest, OnlyDirectTaggedChildrenPresentOnTheFirstFrameAreListed) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Platform::SceneObject& late = engine->scene().CreateObject("Late", &At("Mountains"));
    late.SetTag("Mountain");
    // The late object meets every other condition, being a tagged direct child with a controller,
    // so only its arrival after the first frame can keep it off the list.
    late.AddComponent<MountainController>();
    Step();
    EXPECT_EQ(manager().Mountains().size(), 3u);
    for (Platform::SceneObject* mountain : manager().Mountains()) EXPECT_EQ(mountain->parent(), &At("Mountains"));
}

TEST_F(MountainManagerTest, TheDebugCommandLightsMountainOne) {
    ASSERT_NO_FATAL_FAILURE(Load());
    manager().TestLightMountain();
    EXPECT_EQ(engine->prefs().GetString("mountain_light_status_key"), "1:True");
}

// ---- Scene checks ---------------------------------------------------------------------------

TEST_F(MountainManagerTest, AWorldWithoutMountainsOrWithASharedIndexIsRefused) {
    const std::string world = DuskCrowTest::WorldScene();
    // Changes the first match only. A missing text fails the test and returns the scene unchanged,
    // because replacing at npos would throw.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::string scene;
        const char* reason;
    };
    // The first two cases each break one thing in a good world: the third mountain takes the first
    // one's index, or the manager's root points at the labels. The last two have no mountain at
    // all, once with play control and once with only the manager.
    const Case cases[] = {
        {replace(world, R"("mountainIndex": 3)", R"("mountainIndex": 1)"),
         "two mountains share the index 1: 'Mountains/First' and 'Mountains/Third'"},
        {replace(world, R"("mountainRoot": "Mountains")", R"("mountainRoot": "Labels")"),
         "the MountainManager on 'World' finds no mountain"},
        {R"({"objects": [{"name": "Play", "components": [{"type": "GameplayManager"}]}]})", "the world has no mountain"},
        {R"({"objects": [{"name": "World", "components": [{"type": "MountainManager"}]}]})", "the world has no mountain"},
    };
    for (const Case& c : cases) {
        // The fixture's loader, with the world's checks.
        const Platform::LoadResult result = loader.LoadFromText(engine->scene(), c.scene, "bad-world.json");
        // Has to be fatal, since the next line dereferences the error that only a refused load
        // carries.
        ASSERT_FALSE(result.ok()) << c.reason;
        const std::string text = result.error->ToString();
        EXPECT_NE(text.find("bad-world.json"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(engine->scene().ObjectCount(), 0u) << "a refused file leaves the scene as it was";
    }
    // A flight sandbox without play control needs no mountain.
    EXPECT_FALSE(MountainManager::CheckScene(engine->scene()));
}

// The label says what the mountain asks, never a bare "12/30" nor "3/0".
TEST_F(MountainManagerTest, AnUnlitLabelSaysTheLightItNeedsOrThatItCanBeLit) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Covers both sides of the boundary: 12 of 30 names the whole need, not the 18 still lacking,
    // while exactly 30 is already enough. A need of 0 is met by any amount.
    for (auto [held, need, text] : {std::tuple{12, 30, "30 光可点亮"}, std::tuple{30, 30, "可点亮"}, std::tuple{45, 30, "可点亮"},
                                    std::tuple{3, 0, "可点亮"}}) {
        LabelAt("Labels/ThirdLabel").ShowLightNeeded(held, need);
        EXPECT_EQ(CountText("ThirdLabel"), text) << held << " of " << need;
        // The plate stays locked even when the light suffices; it changes only once the mountain
        // is lit.
        EXPECT_EQ(Plate("ThirdLabel"), MountainInfo::KLockedPlate);
    }
}

}  // namespace

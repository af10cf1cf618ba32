// Story markers: the crow flying through shows the page once until the markers are re-armed,
// the manager re-arms every marker it listed, nothing but the crow fires one. The pages show
// through the screens' own story popup.
#include "world/StoryTipManager.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crow/CrowWorldFixture.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "world/StoryTipCircle.h"

namespace {

namespace fs = std::filesystem;
using Platform::Vec2;
using Platform::Vec3;
using Quillfen::GameLogic::CrowStatus;
using Quillfen::GameLogic::StoryTipManager;
using Quillfen::UI::StoryTipCircle;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The crow's world with the screens' story popup, markers up the crow's way out of its start
// (0, 20) and far off, and two the manager must not list: one without the tag and one a level
// too deep.
std::string StoryWorld() {
    std::string world = DuskCrowTest::WorldScene();
    world = Replaced(world, R"(    {"name": "UI", )", R"(
    {"name": "StoryTips", "children": [
      {"name": "Tip2", "tag": "StoryTip", "transform": {"position": [0, 24]},
       "components": [{"type": "StoryTipCircle", "storyId": 2}, {"type": "Collider2D", "radius": 1, "isTrigger": true}]},
      {"name": "Tip1", "tag": "StoryTip", "transform": {"position": [60, 60]},
       "components": [{"type": "StoryTipCircle", "storyId": 1}, {"type": "Collider2D", "radius": 1, "isTrigger": true}]},
      {"name": "Untagged", "transform": {"position": [-60, 60]},
       "components": [{"type": "StoryTipCircle"}, {"type": "Collider2D", "radius": 1, "isTrigger": true}]},
      {"name": "Group", "children": [
        {"name": "Nested", "tag": "StoryTip", "transform": {"position": [-60, -60]},
         "components": [{"type": "StoryTipCircle"}, {"type": "Collider2D", "radius": 1, "isTrigger": true}]}]}]},
    {"name": "Story", "components": [{"type": "StoryTipManager", "storyTipRoot": "StoryTips"}]},
    {"name": "SpareStory", "components": [{"type": "StoryTipManager", "storyTipRoot": "StoryTips"}]},
    {"name": "UI", )");
    world = Replaced(world, R"("failScreenPrefab": "FailScreen",)", R"("failScreenPrefab": "FailScreen", "storyTipPrefab": "StoryTip",)");
    return Replaced(world, R"("templates": {)", R"("templates": {
    "StoryTip": {"components": [{"type": "RectTransform"}, {"type": "GameStoryTip", "storyTip": "StoryTip/Picture"}],
                 "children": [{"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},)");
}

class StoryTipTest : public DuskCrowTest::CrowWorld {
protected:
    StoryTipTest() {
        const fs::path story = fs::path(DuskCrowTest::TestAssetRoot()) / "Story";
        fs::create_directories(story);
        for (const char* page : {"narrative_01.png", "narrative_02.png"})
            fs::copy_file(fs::path(DUSKCROW_ASSET_DIR) / "Story" / page, story / page, fs::copy_options::overwrite_existing);
    }

    StoryTipCircle& Marker(const std::string& name) {
        return *engine->scene().Find("StoryTips/" + name)->GetComponent<StoryTipCircle>();
    }
    // The story pages the popup loaded so far, in order.
    std::vector<std::string> Pages() const {
        std::vector<std::string> pages;
        const std::string loaded = "成功加载 Sprite: ";
        for (const Platform::LogLine& line : log.Lines())
            if (line.text.rfind(loaded, 0) == 0) pages.push_back(line.text.substr(loaded.size()));
        return pages;
    }
    std::string Picture() {
        const auto* image = engine->scene().Find("UI/Popups/StoryTip/Picture")->GetComponent<Platform::Image>();
        return image->sprite ? image->sprite->name : "(none)";
    }

    // From just below the marker at (0, 24), straight up through it and well out of it, with
    // the stamina for it.
    void FlyUpThroughTheMarker() {
        crow->Stamina = 100.0f;
        crow->SetPosition({0, 21, 0});
        solver->ResetPhysicsAndSetDirection({0, 1});
        StepSeconds(6);
        ASSERT_GT(crow->transform().position().y, 25.5f) << "out of the marker again";
    }
};

using PageList = std::vector<std::string>;

TEST_F(StoryTipTest, TwiceThroughAMarkerInOneFlightShowsItsPageOnceAndANewFlightDoesNotReArmIt) {
    ASSERT_NO_FATAL_FAILURE(Load(StoryWorld()));
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());

    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    EXPECT_EQ(Pages(), (PageList{"Story/narrative_02"}));
    EXPECT_EQ(Picture(), "Story/narrative_02");
    EXPECT_TRUE(Marker("Tip2").HasShown());
    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    EXPECT_EQ(Pages(), (PageList{"Story/narrative_02"})) << "spent for the rest of this life";

    // Going home to rest and flying off again leave it spent.
    crow->StartRest();
    crow->StartFly();
    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    EXPECT_EQ(Pages(), (PageList{"Story/narrative_02"}));

    // What the failure popup does: every listed marker can show again.
    StoryTipManager::Instance->ResetAllStatus();
    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    EXPECT_EQ(Pages(), (PageList{"Story/narrative_02", "Story/narrative_02"}));
}

TEST_F(StoryTipTest, EachDeathOfTheCrowReArmsTheMarkerForOneMorePage) {
    ASSERT_NO_FATAL_FAILURE(Load(StoryWorld()));
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    ASSERT_EQ(Pages().size(), 1u);

    // A monster's last hit: the failure popup comes at once.
    crow->Health = 1;
    crow->OnTriggerEnter2D(Area("Monster"));
    ASSERT_EQ(crow->status(), CrowStatus::Dead);
    EXPECT_TRUE(Shows("FailScreen"));
    EXPECT_FALSE(Marker("Tip2").HasShown());
    // The tap on the popup takes the crow home; it flies off again.
    ui->ShowHomeScreen(Quillfen::GameLogic::ShowHomeCase::CrowDie);
    crow->StartFly();
    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    EXPECT_EQ(Pages(), (PageList{"Story/narrative_02", "Story/narrative_02"})) << "once in the new life";

    // Exhaustion: the popup, and with it the re-arming, comes 0.6 s after the fall begins.
    crow->Stamina = 0.0f;
    Step();
    ASSERT_EQ(crow->status(), CrowStatus::Dead);
    EXPECT_TRUE(Marker("Tip2").HasShown());
    EXPECT_FALSE(Shows("FailScreen"));
    StepSeconds(0.7f);
    EXPECT_TRUE(Shows("FailScreen"));
    EXPECT_FALSE(Marker("Tip2").HasShown());
    crow->StartFly();
    ASSERT_NO_FATAL_FAILURE(FlyUpThroughTheMarker());
    EXPECT_EQ(Pages().size(), 3u);
}

TEST_F(StoryTipTest, OnlyTheCrowFiresAMarkerAndAStrangerLeavesItArmed) {
    ASSERT_NO_FATAL_FAILURE(Load(StoryWorld()));
    Platform::SceneObject& stranger = engine->scene().CreateObject("Stranger");
    stranger.SetTag("Enemy");
    stranger.transform().SetPosition({0, 30, 0});
    stranger.AddComponent<Platform::Rigidbody2D>();
    auto& collider = stranger.AddComponent<Platform::Collider2D>();
    collider.SetCircle(0.5f);
    collider.SetTrigger(true);
    Step();
    stranger.transform().SetPosition({0, 24, 0});
    Step();
    EXPECT_EQ(Pages(), PageList{});
    EXPECT_FALSE(Marker("Tip2").HasShown());

    // Any state of the crow will do: before any flight, it is put straight in.
    crow->SetPosition({0, 24, 0});
    Step();
    EXPECT_EQ(Pages(), (PageList{"Story/narrative_02"}));
    EXPECT_TRUE(Marker("Tip2").HasShown());
}

TEST_F(StoryTipTest, TheManagerListsTheTaggedDirectChildrenAndReArmsOnlyThose) {
    ASSERT_NO_FATAL_FAILURE(Load(StoryWorld()));
    ASSERT_NE(StoryTipManager::Instance, nullptr);
    EXPECT_EQ(&StoryTipManager::Instance->gameObject(), engine->scene().Find("Story"));
    EXPECT_EQ(engine->scene().Find("SpareStory"), nullptr) << "a second manager removes itself";
    EXPECT_EQ(StoryTipManager::Instance->StoryTips(),
              (std::vector{engine->scene().Find("StoryTips/Tip2"), engine->scene().Find("StoryTips/Tip1")}));

    auto* nested = engine->scene().Find("StoryTips/Group/Nested")->GetComponent<StoryTipCircle>();
    for (const char* at : {"Tip2", "Tip1", "Untagged"}) {
        crow->SetPosition(engine->scene().Find(std::string("StoryTips/") + at)->transform().position());
        Step();
    }
    crow->SetPosition(nested->transform().position());
    Step();
    EXPECT_EQ(Pages(), (PageList{"Story/narrative_02", "Story/narrative_01", "Story/narrative_01", "Story/narrative_01"}))
        << "an unlisted marker still works by itself, and a marker's page is 1 unless set";

    StoryTipManager::Instance->ResetAllStatus();
    EXPECT_FALSE(Marker("Tip2").HasShown());
    EXPECT_FALSE(Marker("Tip1").HasShown());
    EXPECT_TRUE(Marker("Untagged").HasShown());
    EXPECT_TRUE(nested->HasShown());

    engine->scene().Destroy(*engine->scene().Find("Story"));
    Step();
    EXPECT_EQ(StoryTipManager::Instance, nullptr);
}

}  // namespace

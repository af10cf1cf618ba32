// The map popup on the shipped world: mountain icons placed by the fixed projection and drawn
// from the saved progress as it was when the map opened, the crow icon's place and heading, and
// which of the two hides each way of closing takes, and the light the map shows.
#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/FlowWorld.h"
#include "ui/MapScreenClicker.h"

namespace DuskCrowTest {
namespace {

using Platform::Vec2;
using Names = std::vector<std::string>;

constexpr const char* KSquare = "UI/Screens/MapScreen/Square";

class MapScreenTest : public FlowWorld {
protected:
    void BootHome(const std::string& lit, const std::string& discovered) {
        Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": ")" + lit +
                                                             R"(", "mountain_discover_status_key": ")" + discovered + "\""));
        StepSeconds(0.4f);
    }
    bool Shows(const std::string& screen) const {
        const Names shown = Screens();
        return std::find(shown.begin(), shown.end(), screen) != shown.end();
    }
    // And the frame after the tap: the first one places the icons and wires the close button.
    void OpenFromHome() {
        ASSERT_EQ(Tap("UI/Screens/HomeScreen/MapButton"), Platform::TapResult::Reached);
        ASSERT_TRUE(Shows("MapScreen"));
        Step();
    }
    // Where a world point should land on the map square: the world from (-650, -510) to
    // (530, 600) spread over the square, relative to its centre.
    Vec2 OnSquare(Vec2 world) const {
        const Vec2 size = At<Platform::RectTransform>(KSquare)->size();
        return {((world.x + 650) / 1180 - 0.5f) * size.x, ((world.y + 510) / 1110 - 0.5f) * size.y};
    }
    struct IconLook {
        std::string name;
        std::string sprite;
        bool sun;
    };
    IconLook Look(const std::string& icon) const {
        const std::string path = std::string(KSquare) + "/" + icon;
        const auto* image = At<Platform::Image>(path + "/Picture");
        return {At<Platform::Text>(path + "/Name")->text(), image->sprite ? image->sprite->name : "",
                Object(path + "/Picture/Sun")->activeSelf()};
    }
};

TEST_F(MapScreenTest, IconsStandForTheirMountainsAndShowTheProgressSavedWhenTheMapOpened) {
    // Mountain 1 lit and found, 2 found only, 3 lit but never recorded as found (a save from a
    // start mountain docked at straight after the launch), 4 neither.
    BootHome("1:True,3:True", "1:True,2:True");
    OpenFromHome();
    struct Case {
        const char* icon;
        const char* mountain;
        const char* name;
        const char* sprite;
        bool sun;
    };
    const Case cases[] = {{"SunsetPeak", "SunsetPeak", "残阳峰", "Art/map_mountain_lit", true},
                          {"PineRidge", "PineRidge", "孤松岭", "Art/map_mountain_dark", false},
                          {"StarfallCliff", "StarfallCliff", "星落崖", "Art/map_mountain_lit", true},
                          {"MistHollow", "MistHollow", "???", "Art/map_mountain_dark", false}};
    for (const Case& c : cases) {
        const IconLook look = Look(c.icon);
        EXPECT_EQ(look.name, c.name) << c.icon;
        EXPECT_EQ(look.sprite, c.sprite) << c.icon;
        EXPECT_EQ(look.sun, c.sun) << c.icon;
        const Vec2 at = At<Platform::RectTransform>(std::string(KSquare) + "/" + c.icon)->anchoredPosition;
        const Vec2 expected = OnSquare(Mountain(c.mountain).transform().position().xy());
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << c.icon;
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << c.icon;
    }

    // Progress saved while the map is open shows at the next opening, not before.
    prefs().SetString("mountain_light_status_key", "1:True,3:True,2:True");
    prefs().SetString("mountain_discover_status_key", "1:True,2:True,4:True");
    StepSeconds(0.5f);
    EXPECT_EQ(Look("PineRidge").sprite, "Art/map_mountain_dark");
    EXPECT_EQ(Look("MistHollow").name, "???");
    ASSERT_EQ(Tap("UI/Screens/MapScreen"), Platform::TapResult::Reached);
    OpenFromHome();
    EXPECT_EQ(Look("PineRidge").sprite, "Art/map_mountain_lit");
    EXPECT_TRUE(Look("PineRidge").sun);
    EXPECT_EQ(Look("MistHollow").name, "雾隐山");
}

TEST_F(MapScreenTest, LightShowsWhereItGathersAroundLitMountainsAndTheNextMountainIsMarked) {
    BootHome("1:True,3:True", "1:True,2:True");
    // One zone emptied: it keeps a faint spot, fainter than a zone holding light.
    Platform::SceneObject& emptied = *Object("LightPointZones")->children().front();
    for (Platform::SceneObject* point : emptied.children()) point->SetActive(false);
    OpenFromHome();
    const Platform::SceneObject& layer = *Object(std::string(KSquare) + "/Light");
    std::vector<const Platform::SceneObject*> zoneSpots, glows;
    for (const Platform::SceneObject* child : layer.children())
        (child->name() == "ZoneLight" ? zoneSpots : glows).push_back(child);
    ASSERT_EQ(zoneSpots.size(), Object("LightPointZones")->children().size()) << "a spot per zone";
    const auto alpha = [](const Platform::SceneObject* spot) { return spot->GetComponent<Platform::Image>()->color.a; };
    EXPECT_GT(alpha(zoneSpots.front()), 0.0f);
    EXPECT_LT(alpha(zoneSpots.front()), alpha(zoneSpots[1]) - 0.2f);
    const Vec2 zoneAt = OnSquare(emptied.transform().position().xy());
    EXPECT_NEAR(zoneSpots.front()->GetComponent<Platform::RectTransform>()->anchoredPosition.x, zoneAt.x, 1.0f);

    // A glow under each lit mountain's icon and none under the others.
    const auto iconAt = [this](const char* icon) {
        return At<Platform::RectTransform>(std::string(KSquare) + "/" + icon)->anchoredPosition;
    };
    std::vector<float> glowing;
    for (const Platform::SceneObject* glow : glows)
        if (glow->activeSelf()) glowing.push_back(glow->GetComponent<Platform::RectTransform>()->anchoredPosition.x);
    EXPECT_EQ(glowing, (std::vector<float>{iconAt("SunsetPeak").x, iconAt("StarfallCliff").x}));

    // The next mountain to light is the first unlit one: the mark stands over it.
    const Platform::SceneObject& mark = *Object(std::string(KSquare) + "/NextMark");
    ASSERT_TRUE(mark.activeSelf());
    const Vec2 markAt = mark.GetComponent<Platform::RectTransform>()->anchoredPosition;
    EXPECT_EQ(markAt.x, iconAt("PineRidge").x);
    EXPECT_GT(markAt.y, iconAt("PineRidge").y);
}

TEST_F(MapScreenTest, TheCrowIconTakesTheCrowsPlaceAndPointsAlongItsHeading) {
    BootHome("1:True", "1:True");
    Platform::Transform& icon = Object(std::string(KSquare) + "/Crow")->transform();
    auto* iconRect = At<Platform::RectTransform>(std::string(KSquare) + "/Crow");
    struct Case {
        float heading;
        Vec2 world;
        float squareTurn;  // the map turned under the icon: the icon's angle is still absolute
        float iconAngle;
    };
    for (const auto& [heading, world, squareTurn, iconAngle] :
         {Case{0, {-60, 45}, 0, 270}, Case{90, {530, 600}, 0, 360}, Case{-135, {0, -4}, 0, 135},
          Case{90, {-650, -510}, 30, 360}, Case{0, {12, 3}, -45, 270}}) {
        Object(KSquare)->transform().SetLocalRotation(squareTurn);
        crow->SetPosition({world.x, world.y, 0});
        crow->transform().SetRotation(heading);
        OpenFromHome();
        EXPECT_NEAR(icon.rotation(), iconAngle, 1e-3f) << heading << " under a square turned by " << squareTurn;
        const Vec2 expected = OnSquare(world);
        EXPECT_NEAR(iconRect->anchoredPosition.x, expected.x, 1e-3f) << world.x;
        EXPECT_NEAR(iconRect->anchoredPosition.y, expected.y, 1e-3f) << world.y;
        ASSERT_TRUE(input->Tap({10, 10})) << "a tap beside the square";
        ASSERT_FALSE(Shows("MapScreen"));
    }
}

TEST_F(MapScreenTest, YouAreHereAndATapOnAMountainSaysWhatItIsWithoutClosingTheMap) {
    BootHome("1:True", "1:True,2:True");
    prefs().SetInt("current_light_count", 3);
    OpenFromHome();
    const Platform::RectTransform& here = *At<Platform::RectTransform>(std::string(KSquare) + "/Here");
    const Platform::RectTransform& crowIcon = *At<Platform::RectTransform>(std::string(KSquare) + "/Crow");
    EXPECT_EQ(At<Platform::Text>(std::string(KSquare) + "/Here")->text(), "你在这里");
    EXPECT_NEAR(here.anchoredPosition.x, crowIcon.anchoredPosition.x, 1e-3f);
    EXPECT_GT(here.anchoredPosition.y, crowIcon.anchoredPosition.y) << "over the crow icon";

    const Platform::Text& title = *At<Platform::Text>("UI/Screens/MapScreen/Title");
    const int needed = Mountain("PineRidge").GetLightNeeded();
    ASSERT_GT(needed, 3);
    for (auto [icon, says] : {std::pair{"SunsetPeak", std::string("残阳峰 · 已点亮")},
                              std::pair{"PineRidge", "孤松岭 · " + std::to_string(needed) + " 光可点亮"},
                              std::pair{"StarfallCliff", std::string("??? · 还没有找到")}}) {
        ASSERT_EQ(Tap(std::string(KSquare) + "/" + icon), Platform::TapResult::Reached) << icon;
        EXPECT_EQ(title.text(), says);
        EXPECT_TRUE(Shows("MapScreen")) << "a mountain's tap keeps the map open";
    }
    ASSERT_EQ(Tap("UI/Screens/MapScreen/CloseButton"), Platform::TapResult::Reached);
    OpenFromHome();
    EXPECT_EQ(title.text(), "地图") << "opened again, the map's own title";
}

TEST_F(MapScreenTest, TheCloseButtonAlwaysResumesPlayATapOnlyOnceTheMapWasOpenedInFlight) {
    BootHome("1:True", "1:True");
    const auto* clicker = At<Quillfen::GameLogic::MapScreenClicker>("UI/Screens/MapScreen");
    // A time scale neither hide would leave as it is shows which of them ran.
    const auto closeWith = [&](const char* what) {
        Platform::Time::SetTimeScale(0.5f);
        EXPECT_EQ(Tap(what), Platform::TapResult::Reached) << what;
        EXPECT_FALSE(Shows("MapScreen")) << what;
        return Platform::Time::timeScale();
    };

    OpenFromHome();
    EXPECT_EQ(closeWith("UI/Screens/MapScreen"), 0.5f) << "a tap at home only hides the map";
    OpenFromHome();
    EXPECT_EQ(closeWith("UI/Screens/MapScreen/CloseButton"), 1.0f) << "the close button resumes play at home too";
    EXPECT_FALSE(clicker->IsInGame());

    Platform::Time::SetTimeScale(1);
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    ui->ShowMapInGame();
    Step();
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(clicker->IsInGame());
    EXPECT_EQ(closeWith("UI/Screens/MapScreen"), 1.0f);
    // Home again: the flag stays from the flight, so a tap resumes play there as well.
    ui->ShowHomeScreen(Quillfen::GameLogic::ShowHomeCase::Start);
    OpenFromHome();
    EXPECT_TRUE(clicker->IsInGame());
    EXPECT_EQ(closeWith("UI/Screens/MapScreen"), 1.0f);
}

}  // namespace
}  // namespace DuskCrowTest

// Mountain labels float over their mountains as the camera moves, in any screen shape, turn
// faint while the crow flies behind one, and fade out of the way of the HUD and the screen's edges.
#include "ui/FlowWorld.h"

#include <functional>

#include "crow/CrowController.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace DuskCrowTest {
namespace {

// Adds nothing of its own: booting, stepping, the crow and the lookups by name come from
// FlowWorld.
class MountainLabelLayoutTest : public FlowWorld {};

TEST_F(MountainLabelLayoutTest, EachShownLabelSitsAboveItsMountainWhereverTheCameraIs) {
    Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    Platform::Camera& camera = *Platform::Camera::main();
    // With the off-screen savings, a label faded out off the screen is left where it was; without
    // them every label is placed, seen or not.
    for (const bool skipsUnseen : {true, false}) {
        camera.gameObject().scene().SetSkipsUnseenWork(skipsUnseen);
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{390, 844}}) {
            camera.SetScreenSize(width, height);
            StepSeconds(0.5f);  // the camera has moved on with the crow
            int checked = 0;
            for (const char* name : {"SunsetPeak", "PineRidge"}) {
                const std::string path = std::string("MountainInfos/") + name + "Label";
                const Platform::RectTransform& label = *At<Platform::RectTransform>(path);
                ASSERT_TRUE(label.gameObject().activeInHierarchy()) << name << " labels show in flight";
                if (skipsUnseen && GroupAlpha(path) == 0) continue;
                const Platform::Vec3 seen = camera.WorldToScreenPoint(Mountain(name).transform().position());
                const float unit = static_cast<float>(height) / (2 * camera.orthographicSize);  // pixels per world unit
                EXPECT_NEAR(label.ScreenPosition().x, seen.x, 1.0f) << name << " at " << width << "x" << height;
                EXPECT_GT(label.ScreenPosition().y, seen.y + 3 * unit) << name << " above its summit";
                EXPECT_LT(label.ScreenPosition().y, seen.y + 15 * unit) << name << " and near it";
                ++checked;
            }
            if (!skipsUnseen) {
                EXPECT_EQ(checked, 2) << "every label is placed at " << width << "x" << height;
            }
        }
    }
}

TEST_F(MountainLabelLayoutTest, ALabelTheCrowFliesBehindTurnsFaintAndComesBackOnceItIsClear) {
    Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    const std::string home = "MountainInfos/SunsetPeakLabel", next = "MountainInfos/PineRidgeLabel";
    const Platform::Vec3 behindHome = Mountain("SunsetPeak").transform().position() + Platform::Vec3{1, 9, 0};
    const float nextAlpha = GroupAlpha(next);
    Object("UI/HUD")->SetActive(false);  // the health marks would sit on the label held there
    for (int frame = 0; frame < 60; ++frame) {
        crow->SetPosition(behindHome);  // held there while it flies
        Step();
    }
    EXPECT_NEAR(GroupAlpha(home), 0.2f, 1e-4f) << "the crow shows through its label";
    EXPECT_EQ(GroupAlpha(next), nextAlpha) << "the other labels stay as they are";

    Object("Crow/Body")->SetActive(false);  // the crow out of the way, the camera where it was
    for (int frame = 0; frame < 6; ++frame) {
        crow->SetPosition(behindHome);
        Step();
    }
    EXPECT_GT(GroupAlpha(home), 0.2f);
    for (int frame = 0; frame < 30; ++frame) {
        crow->SetPosition(behindHome);
        Step();
    }
    EXPECT_EQ(GroupAlpha(home), 1.0f) << "clear of the crow again";
}

TEST_F(MountainLabelLayoutTest, ALabelThatWouldMeetTheHudOrLeaveTheSafeAreaFadesOutUntilItIsClear) {
    // One who has steered before: no first-flight hint over the labels.
    Boot(SavedStore(R"("current_mountain_key": 1, "user_steered_key": 1)", R"("mountain_light_status_key": "1:True")"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    // Held above the departure whatever way the flight's random heading leads, clear of home's label.
    const Platform::Vec3 hold = crow->transform().position() + Platform::Vec3{0, 6, 0};
    for (int frame = 0; frame < 3 * 60; ++frame) {  // the in-game map button is in
        crow->SetPosition(hold);
        Step();
    }
    std::string label;  // one on the screen and clear of everything
    for (const char* name : {"SunsetPeak", "PineRidge", "StarfallCliff", "MistHollow"})
        if (label.empty() && GroupAlpha(std::string("MountainInfos/") + name + "Label") == 1.0f)
            label = std::string("MountainInfos/") + name + "Label";
    ASSERT_FALSE(label.empty());

    struct Case {
        const char* what;
        std::function<void()> meet, part;
    };
    Platform::RectTransform& button = *At<Platform::RectTransform>("UI/Screens/GameScreen/MapButton");
    const Platform::Vec2 buttonAt = button.anchoredPosition;
    for (const Case& c : {Case{"the map button moved onto it",
                               [&] { button.SetCanvasPosition(At<Platform::RectTransform>(label)->CanvasPosition()); },
                               [&] { button.anchoredPosition = buttonAt; }},
                          Case{"a notch across the whole screen", [&] { engine->SetScreenSize(1280, 720, {0, 0, 700, 0}); },
                               [&] { engine->SetScreenSize(1280, 720); }}}) {
        c.meet();
        for (int frame = 0; frame < 12; ++frame) {
            crow->SetPosition(hold);  // the camera holds
            Step();
        }
        EXPECT_EQ(GroupAlpha(label), 0.0f) << c.what;
        c.part();
        for (int frame = 0; frame < 30; ++frame) {
            crow->SetPosition(hold);
            Step();
        }
        EXPECT_EQ(GroupAlpha(label), 1.0f) << c.what << ", then clear again";
    }
}

}  // namespace
}  // namespace DuskCrowTest

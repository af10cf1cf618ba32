// Mountain labels float over their mountains as the camera moves, in any screen shape, and turn
// faint while the crow flies behind one.
#include "ui/FlowWorld.h"

#include "crow/CrowController.h"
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
    // A fatal failure inside a helper returns from the helper alone. This wrapper stops the test
    // too, before it measures a flight that never began.
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    Platform::Camera& camera = *Platform::Camera::main();
    // One wide and one tall screen, so a label placed for a single aspect ratio fails here.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{390, 844}}) {
        camera.SetScreenSize(width, height);
        StepSeconds(0.5f);  // the camera has moved on with the crow
        for (const char* name : {"SunsetPeak", "PineRidge"}) {
            const Platform::RectTransform& label = *At<Platform::RectTransform>(std::string("MountainInfos/") + name + "Label");
            ASSERT_TRUE(label.gameObject().activeInHierarchy()) << name << " labels show in flight";
            const Platform::Vec3 mountain = Mountain(name).transform().position();
            const Platform::Vec3 seen = camera.WorldToScreenPoint(mountain);
            // The orthographic size is half the view's height, so a 720 pixel screen at size 10
            // would have 36 pixels to the unit. Bounds written in world units then hold at either
            // screen size and any zoom.
            const float unit = static_cast<float>(height) / (2 * camera.orthographicSize);  // pixels per world unit
            EXPECT_NEAR(label.ScreenPosition().x, seen.x, 1.0f) << name << " at " << width << "x" << height;
            // Screen y grows upwards here, so a label above its mountain has the larger value.
            EXPECT_GT(label.ScreenPosition().y, seen.y + 3 * unit) << name << " above its summit";
            EXPECT_LT(label.ScreenPosition().y, seen.y + 15 * unit) << name << " and near it";
        }
    }
}

TEST_F(MountainLabelLayoutTest, ALabelTheCrowFliesBehindTurnsFaintAndComesBackOnceItIsClear) {
    Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    const std::string home = "MountainInfos/SunsetPeakLabel", next = "MountainInfos/PineRidgeLabel";
    // Nine units up lies inside the band of 3 to 15 units over a mountain in which the first test
    // expects its label.
    const Platform::Vec3 behindHome = Mountain("SunsetPeak").transform().position() + Platform::Vec3{1, 9, 0};
    for (int frame = 0; frame < 60; ++frame) {
        // Set again before each step, since the flight would otherwise carry the crow away from
        // the label before the fade has settled.
        crow->SetPosition(behindHome);  // held there while it flies
        Step();
    }
    EXPECT_NEAR(GroupAlpha(home), 0.2f, 1e-4f) << "the crow shows through its label";
    EXPECT_EQ(GroupAlpha(next), 1.0f) << "the other labels stay as they are";

    crow->SetPosition(behindHome + Platform::Vec3{0, -20, 0});
    StepSeconds(0.1f);
    // A tenth of a second in, the label need only have started back. The exact value of 1 is asked
    // for half a second later, which leaves room for a gradual return.
    EXPECT_GT(GroupAlpha(home), 0.2f);
    StepSeconds(0.5f);
    EXPECT_EQ(GroupAlpha(home), 1.0f) << "clear of the crow again";
}

}  // namespace
}  // namespace DuskCrowTest

// Mountain labels float over their mountains as the camera moves, in any screen shape.
#include "ui/FlowWorld.h"

#include "platform/RectTransform.h"

namespace DuskCrowTest {
namespace {

class MountainLabelLayoutTest : public FlowWorld {};

TEST_F(MountainLabelLayoutTest, EachShownLabelSitsAboveItsMountainWhereverTheCameraIs) {
    Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    Platform::Camera& camera = *Platform::Camera::main();
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{390, 844}}) {
        camera.SetScreenSize(width, height);
        StepSeconds(0.5f);  // the camera has moved on with the crow
        for (const char* name : {"SunsetPeak", "PineRidge"}) {
            const Platform::RectTransform& label = *At<Platform::RectTransform>(std::string("MountainInfos/") + name + "Label");
            ASSERT_TRUE(label.gameObject().activeInHierarchy()) << name << " labels show in flight";
            const Platform::Vec3 mountain = Mountain(name).transform().position();
            const Platform::Vec3 seen = camera.WorldToScreenPoint(mountain);
            const float unit = static_cast<float>(height) / (2 * camera.orthographicSize);  // pixels per world unit
            EXPECT_NEAR(label.ScreenPosition().x, seen.x, 1.0f) << name << " at " << width << "x" << height;
            EXPECT_GT(label.ScreenPosition().y, seen.y + 3 * unit) << name << " above its summit";
            EXPECT_LT(label.ScreenPosition().y, seen.y + 15 * unit) << name << " and near it";
        }
    }
}

}  // namespace
}  // namespace DuskCrowTest

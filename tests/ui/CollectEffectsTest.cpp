// The flying light icon's screen-space arc, its arrival report and its end; the pulsing sprite.
#include <string>

#include "platform/data/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/CollectAnimation.h"
#include "ui/ScreenScene.h"
#include "ui/GameHud.h"

namespace DuskCrowTest {
namespace {

using Platform::Vec2;
using Platform::Vec3;

// The camera sees 10 world units over 720 pixels from (0, 0): 72 pixels a unit, the world's
// origin at the screen's centre (640, 360).
constexpr float KPixelsPerUnit = 72;
Vec2 WorldOf(Vec2 screen) { return {(screen.x - 640) / KPixelsPerUnit, (screen.y - 360) / KPixelsPerUnit}; }

void ExpectAt(const Platform::SceneObject& object, Vec2 world, const std::string& what) {
    const Vec3 at = object.transform().position();
    EXPECT_NEAR(at.x, world.x, 1e-3f) << what;
    EXPECT_NEAR(at.y, world.y, 1e-3f) << what;
    EXPECT_NEAR(at.z, 0, 1e-3f) << what << ": on the plane 10 units in front of the camera";
}

class CollectAnimationTest : public ScreenScene {
protected:
    // The HUD: an overlay canvas in screen pixels with the counter, the flow that sets it up, and
    // the target at the pixel (1000, 600). The arc's height curve is 1 at the start and 3 at the end.
    void Build(float animationDuration) {
        ASSERT_NO_FATAL_FAILURE(Load(
            R"({"name": "HUD", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]},
                                              {"type": "UIManager"},
                                              {"type": "GameHud", "lightCountText": "HUD/Count"}],
                "children": [
                  {"name": "Target", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                                     "anchoredPosition": [1000, 600], "sizeDelta": [10, 10]}]},
                  {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})",
            R"("Icon": {"components": [{"type": "CollectAnimation", "animationDuration": )" +
                std::to_string(animationDuration) +
                R"(, "arcHeightCurve": {"linear": true, "keys": [[0, 1], [0.5, 2], [1, 3]]}}]})"));
        Step();
        Quillfen::GameLogic::DataManager::UpdateLightCount(7);  // what lands with the icon
    }
    Platform::SceneObject& Launch(Vec3 fromWorld) {
        Platform::SceneObject& icon = Platform::Instantiate(engine->scene(), *library->Find("Icon"));
        icon.transform().SetPosition(fromWorld);
        auto& flight = *icon.GetComponent<Quillfen::UI::CollectAnimation>();
        // As the HUD hears the icons it makes.
        auto& hud = At<Quillfen::UI::GameHud>("HUD");
        flight.Landed.Subscribe(hud, [&hud] { hud.CollectLightPoint(); });
        flight.StartArcMotion(fromWorld, &At<Platform::Canvas>("HUD"), &At<Platform::RectTransform>("HUD/Target"));
        return icon;
    }
    std::string Counter() const { return At<Platform::Text>("HUD/Count").text(); }
    // Landed: hidden, kept for the next flight.
    static bool Gone(const Platform::SceneObject& icon) { return !icon.activeSelf(); }
};

TEST_F(CollectAnimationTest, FliesAnArcOnTheScreenAndLandsExactlyOnTheTarget) {
    ASSERT_NO_FATAL_FAILURE(Build(1));
    ASSERT_EQ(Counter(), "0");
    Platform::SceneObject& icon = Launch({0, 0, 0});
    ExpectAt(icon, WorldOf({640, 360 + 50}), "the start, raised by 50 x curve(0)");

    StepSeconds(0.5f);
    // Bezier at 0.5 through the middle raised by 100: (820, 530); the curve adds 50 x 2.
    ExpectAt(icon, WorldOf({820, 530 + 100}), "halfway");
    EXPECT_EQ(Counter(), "0");

    // It lands (and is freed at the end of that frame) one flight time after the start.
    int frames = 30;
    while (Counter() == "0" && frames < 70) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Counter(), "7") << "the landing refreshes the counter";
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_TRUE(Gone(icon));
}

TEST_F(CollectAnimationTest, KeepsItsScreenPathWhileTheCameraMoves) {
    ASSERT_NO_FATAL_FAILURE(Build(1));
    Platform::SceneObject& icon = Launch({0, 0, 0});
    StepSeconds(0.25f);
    Platform::Camera::main()->transform().SetPosition({3, -1, -10});
    Step();
    const Vec3 screen = Platform::Camera::main()->WorldToScreenPoint(icon.transform().position());
    // One frame past a quarter: t = 16/60.
    const float t = 16.0f / 60.0f, u = 1 - t;
    EXPECT_NEAR(screen.x, u * u * 640 + 2 * u * t * 820 + t * t * 1000, 1e-2f);
    EXPECT_NEAR(screen.y, u * u * 360 + 2 * u * t * 580 + t * t * 600 + 50 * (1 + 2 * t), 1e-2f);
}

TEST_F(CollectAnimationTest, FromTheTargetItselfTheIconStillRisesAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(Build(1));
    Platform::SceneObject& icon = Launch(Vec3(WorldOf({1000, 600}), 0));
    StepSeconds(0.5f);
    ExpectAt(icon, WorldOf({1000, 600 + 50 + 100}), "50 from the arc, 100 from the curve");
}

TEST_F(CollectAnimationTest, ADurationOfZeroLandsInsideTheStartingCall) {
    ASSERT_NO_FATAL_FAILURE(Build(0));
    Platform::SceneObject& icon = Launch({-2, 1, 0});
    ExpectAt(icon, WorldOf({1000, 600}), "at the target at once, whatever the curve gives at the end");
    EXPECT_EQ(Counter(), "7");
    Step();
    EXPECT_TRUE(Gone(icon));
}

TEST_F(CollectAnimationTest, StartingAgainInFlightRestartsFromTheNewPointAndTheFirstFlightNeverLands) {
    ASSERT_NO_FATAL_FAILURE(Build(1));
    Platform::SceneObject& icon = Launch({0, 0, 0});
    StepSeconds(0.5f);
    icon.GetComponent<Quillfen::UI::CollectAnimation>()->StartArcMotion(
        {-4, 2, 0}, &At<Platform::Canvas>("HUD"), &At<Platform::RectTransform>("HUD/Target"));
    ExpectAt(icon, {-4, 2 + 50 / KPixelsPerUnit}, "the new start");
    StepSeconds(0.55f);
    EXPECT_EQ(Counter(), "0") << "the first flight's end passed without a report";
    EXPECT_FALSE(Gone(icon));
    StepSeconds(0.5f);
    EXPECT_EQ(Counter(), "7");
    EXPECT_TRUE(Gone(icon));
}

TEST_F(CollectAnimationTest, TheTargetOfACameraCanvasIsSeenThroughItsCamera) {
    // The same target on a canvas that faces the main camera: its world point is on the canvas
    // plane, and the camera brings it back to the same pixel.
    ASSERT_NO_FATAL_FAILURE(Build(1));
    Platform::Canvas& canvas = At<Platform::Canvas>("HUD");
    canvas.renderMode = Platform::CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = Platform::Camera::main();
    ASSERT_NE(At<Platform::RectTransform>("HUD/Target").WorldPosition().x, 1000.0f);
    const Platform::SceneObject& icon = Launch({0, 0, 0});
    StepSeconds(59.0f / 60.0f);  // the last frame of the flight: t = 59/60
    const float t = 59.0f / 60.0f, u = 1 - t;
    const Vec2 screen{u * u * 640 + 2 * u * t * 820 + t * t * 1000,
                      u * u * 360 + 2 * u * t * 580 + t * t * 600 + 50 * (2 + 2 * (t - 0.5f))};
    ExpectAt(icon, WorldOf(screen), "on the path to the same pixel as on the overlay");
}

class FlashingCircleTest : public ScreenScene {};

TEST_F(FlashingCircleTest, PulsesWithTheGameClockAndKeepsTheHue) {
    ASSERT_NO_FATAL_FAILURE(Load(R"({"name": "Halo", "components": [
        {"type": "SpriteRenderer", "color": [0.2, 0.4, 0.6, 1]},
        {"type": "FlashingCircle", "spriteRenderer": "Halo", "curve": {"linear": true, "keys": [[0, 0], [1, 1]]}}]})"));
    const Platform::SpriteRenderer& sprite = At<Platform::SpriteRenderer>("Halo");
    // Up over one duration (3 s), down over the next; the curve is linear.
    struct Case {
        float clock, alpha;
    };
    float clock = 0;
    for (const Case c : {Case{1.5f, 0.225f}, Case{3, 0.35f}, Case{4.5f, 0.225f}, Case{6, 0.1f}, Case{7.5f, 0.225f}}) {
        StepSeconds(c.clock - clock);
        clock = c.clock;
        ASSERT_NEAR(Platform::Time::time(), c.clock, 1e-3f);
        EXPECT_NEAR(sprite.color.a, c.alpha, 1e-3f) << "clock " << c.clock;
    }
    EXPECT_FLOAT_EQ(sprite.color.r, 0.2f);
    EXPECT_FLOAT_EQ(sprite.color.b, 0.6f);

    Platform::Time::SetTimeScale(0);
    const float held = sprite.color.a;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(sprite.color.a, held) << "paused with the game";
}

}  // namespace
}  // namespace DuskCrowTest

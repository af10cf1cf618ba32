// Backdrop layers against a moving, zooming camera: their rates, their bounds, the endless tiles,
// and that they see the camera where the frame's scripted moves left it.
#include "world/ParallaxLayer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <tuple>

#include "game/GameComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace Quillfen::GameLogic {
namespace {

constexpr float dt = 1.0f / 60.0f;

// Each test loads a small scene, moves the camera and reads where the layers ended up. Load has to
// come first, because it fills the camera pointer that MoveCamera uses.
class ParallaxLayerTest : public ::testing::Test {
protected:
    // The text is spliced into the children array of Backdrop, so it may hold several
    // comma-separated objects, and tests find them under "Backdrop/".
    void Load(const std::string& layer) {
        Platform::ComponentRegistry registry;
        GameLogic::RegisterGameComponents(registry);
        const auto result = Platform::LoadSceneFromText(engine.scene(), registry, R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "orthographicSize": 10}]},
            {"name": "Backdrop", "children": [)" + layer + "]}]}",
                                                        "backdrop.json");
        ASSERT_TRUE(result.ok()) << result.error->ToString();
        camera = engine.scene().FindComponent<Platform::Camera>();
        // One tick passes with the camera at the origin and size 10, the pose that the expected
        // values in these tests are measured from.
        engine.Tick(dt);
    }
    // Leaving out the size puts the zoom back to 10. The tick at the end lets the layers react, so
    // positions can be read straight after the call.
    void MoveCamera(Platform::Vec2 to, float size = 10) {
        camera->transform().SetPosition({to.x, to.y, -10});
        camera->orthographicSize = size;
        engine.Tick(dt);
    }
    // Gives the world position, not the local one. The path must name an existing object, since
    // the result of Find is dereferenced.
    Platform::Vec3 At(std::string_view path) { return engine.scene().Find(path)->transform().position(); }

    Platform::Engine engine;
    Platform::Camera* camera = nullptr;
};

TEST_F(ParallaxLayerTest, EachLayerTakesItsShareOfTheCamerasMovement) {
    Load(R"({"name": "Ground", "transform": {"position": [1, -6, 5]}, "components": [{"type": "ParallaxLayer"}]},
            {"name": "Far", "transform": {"position": [1, -6, 5]},
             "components": [{"type": "ParallaxLayer", "followFactor": [0.75, 0.5]}]},
            {"name": "Sky", "transform": {"position": [1, -6, 5]},
             "components": [{"type": "ParallaxLayer", "followFactor": [1, 1]}]})");
    MoveCamera({40, 20});
    EXPECT_EQ(At("Backdrop/Ground"), (Platform::Vec3{1, -6, 5})) << "fixed in the world";
    // The authored position plus the layer's share of the camera's move: 1 + 0.75 * 40 = 31 and -6
    // + 0.5 * 20 = 4. Depth stays at 5.
    EXPECT_EQ(At("Backdrop/Far"), (Platform::Vec3{31, 4, 5})) << "three quarters across, half up";
    EXPECT_EQ(At("Backdrop/Sky"), (Platform::Vec3{41, 14, 5})) << "fixed in the view";
}

TEST_F(ParallaxLayerTest, AZoomScalesALayerAboutTheViewByItsShare) {
    Load(R"({"name": "Sky", "transform": {"position": [2, 4], "scale": [3, 2]},
             "components": [{"type": "ParallaxLayer", "followFactor": [1, 1], "zoomFollow": 1}]},
            {"name": "Haze", "transform": {"position": [2, 4], "scale": [3, 2]},
             "components": [{"type": "ParallaxLayer", "followFactor": [1, 1], "zoomFollow": 0.5}]},
            {"name": "Rock", "transform": {"position": [2, 4], "scale": [3, 2]},
             "components": [{"type": "ParallaxLayer"}]})");
    MoveCamera({10, 0}, 30);
    // The view grows from 10 to 30, a ratio of 3, and the offset from the camera grows with it: 10
    // + 2 * 3 = 16 across, 4 * 3 = 12 up.
    EXPECT_EQ(At("Backdrop/Sky"), (Platform::Vec3{16, 12, 0})) << "the same place on screen, three times the view";
    EXPECT_EQ(engine.scene().Find("Backdrop/Sky")->transform().localScale(), (Platform::Vec3{9, 6, 3}));
    // Half of the ratio's excess over 1 applies: 1 + 0.5 * (3 - 1) = 2, so x is 10 + 2 * 2 = 14.
    EXPECT_EQ(At("Backdrop/Haze"), (Platform::Vec3{14, 8, 0})) << "half the zoom: twice its size";
    EXPECT_EQ(engine.scene().Find("Backdrop/Haze")->transform().localScale(), (Platform::Vec3{6, 4, 2}));
    EXPECT_EQ(At("Backdrop/Rock"), (Platform::Vec3{2, 4, 0})) << "a world layer ignores the zoom";
    // Zooming back catches a scale that is multiplied up from the previous frame instead of
    // derived from the authored one.
    MoveCamera({10, 0}, 10);
    EXPECT_EQ(engine.scene().Find("Backdrop/Sky")->transform().localScale(), (Platform::Vec3{3, 2, 1}))
        << "back at the reference size, back at its own scale";
}

TEST_F(ParallaxLayerTest, AWideViewShiftsALayerByItsWideShiftAndAnUprightOneDoesNot) {
    Load(R"({"name": "Moon", "transform": {"position": [7, 12]},
             "components": [{"type": "ParallaxLayer", "followFactor": [1, 1], "zoomFollow": 1, "wideShift": [11, 0]}]})");
    // The wide screen sits between two that are not wide, so the shift must also come off again. A
    // square screen counts as not wide.
    for (auto [width, height, x] : {std::tuple{390, 844, 7.0f}, std::tuple{844, 390, 18.0f}, std::tuple{720, 720, 7.0f}}) {
        camera->SetScreenSize(width, height);
        MoveCamera({0, 0}, 20);  // twice the reference view: the shift doubles too
        // Upright gives 2 * 7 = 14, wide gives 2 * (7 + 11) = 36. The height is 2 * 12 = 24 in
        // each case.
        EXPECT_EQ(At("Backdrop/Moon"), (Platform::Vec3{2 * x, 24, 0})) << width << "x" << height;
    }
}

TEST_F(ParallaxLayerTest, AHeightRangeKeepsTheLayerInTheViewAtAnyAltitude) {
    Load(R"({"name": "Horizon", "transform": {"position": [0, -5]},
             "components": [{"type": "ParallaxLayer", "followFactor": [0.9, 0.9], "zoomFollow": 1,
                             "heightRange": [-8, -3]}]})");
    struct Case { float cameraY, size, expectedY; };
    // The range limits the offset from the camera. At 20 the layer reaches -5 + 18 = 13, which is
    // 7 below the camera and within range. At 400 it would lag 45 below, so it is held at -8, and
    // at -400 it is held at -3. Size 20 doubles the limit to -16.
    for (auto [cameraY, size, expectedY] : {Case{0, 10, -5}, Case{20, 10, 20 - 7}, Case{400, 10, 400 - 8},
                                            Case{-400, 10, -400 - 3}, Case{400, 20, 400 - 16}}) {
        MoveCamera({0, cameraY}, size);
        EXPECT_FLOAT_EQ(At("Backdrop/Horizon").y, expectedY) << "camera at " << cameraY << ", size " << size;
    }
}

TEST_F(ParallaxLayerTest, TilesStaySideBySideAroundTheCameraWhereverItFlies) {
    // Only A has a position of its own, so the even spacing has to come from the layer. The width
    // of 10 is in local units, and the parent's scale of 2 makes it 20 in the world.
    Load(R"({"name": "Range", "transform": {"position": [0, -4], "scale": [2, 2]},
             "components": [{"type": "ParallaxLayer", "followFactor": [0.5, 1], "tileWidth": 10}],
             "children": [{"name": "A", "transform": {"position": [0, 1]}}, {"name": "B"}, {"name": "C"},
                          {"name": "D"}, {"name": "E"}]})");
    for (float x : {0.0f, 37.0f, 1234.5f, -987.0f}) {
        MoveCamera({x, 0});
        std::vector<float> xs;
        for (const char* tile : {"A", "B", "C", "D", "E"}) xs.push_back(At(std::string("Backdrop/Range/") + tile).x);
        // Sorting leaves open which child fills which slot; only the spacing and the coverage
        // matter.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], 20) << "camera at " << x;
        // Five tiles of 20 units, centred within half a tile of the camera.
        EXPECT_LE(xs.front(), x - 30) << "camera at " << x;
        // The outer tile centres lie 40 either side of the middle one, which may be up to 10 off
        // the camera, leaving at least 30 on each side.
        EXPECT_GE(xs.back(), x + 30) << "camera at " << x;
    }
    EXPECT_FLOAT_EQ(engine.scene().Find("Backdrop/Range/A")->transform().localPosition().y, 1) << "tiles keep their height";
}

// Moves the camera from a routine, as the scripted camera moves do, after every Update.
class LateCameraMove : public Platform::Component {
public:
    void Start() override { StartRoutine(Jump()); }
    Platform::Routine Jump() {
        // The wait puts the jump in a later frame than Start, where the routine resumes and moves
        // the camera.
        co_await Platform::Wait::NextFrame();
        transform().SetPosition({300, 50, -10});
    }
};

TEST_F(ParallaxLayerTest, ALayerFollowsACameraMovedByARoutineInTheSameFrame) {
    Load(R"({"name": "Sky", "components": [{"type": "ParallaxLayer", "followFactor": [1, 1]}]})");
    camera->gameObject().AddComponent<LateCameraMove>();
    // Three ticks cover the frames before, during and after the jump, and the positions must match
    // in each.
    for (int frame = 0; frame < 3; ++frame) {
        engine.Tick(dt);
        EXPECT_EQ(At("Backdrop/Sky").xy(), camera->transform().position().xy()) << "no frame with the sky left behind";
    }
    // Confirms that the jump took place; with a camera that never moved, the checks in the loop
    // would pass without testing anything.
    EXPECT_EQ(camera->transform().position(), (Platform::Vec3{300, 50, -10}));
}

}  // namespace
}  // namespace Quillfen::GameLogic

// The map's projection: the fixed world rectangle onto the map square, its degenerate sizes
// and bounds, and the one mapper a scene keeps.
#include <string>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIMapper.h"

namespace Quillfen::UI {

// Other bounds than the fixed ones, which nothing in the game sets.
struct UIMapperProbe {
    // Replaces the bounds of a live mapper; later updates of the icon project with these.
    static void SetBounds(UIMapper& mapper, Platform::Vec2 min, Platform::Vec2 max) {
        mapper.InitializeMapBounds(min, max);
    }
};

namespace {

using Platform::Vec2;

// Loads a 500 x 400 square that carries a mapper, an icon inside it, and a second mapper on an
// object of its own. Tests set the square's size or the mapper's bounds, then read where Map puts
// the icon, measured from the square's centre.
class UIMapperTest : public ::testing::Test {
protected:
    UIMapperTest() {
        GameLogic::RegisterGameComponents(registry);
        const Platform::LoadResult result = Platform::LoadSceneFromText(engine.scene(), registry, R"({"objects": [
          {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}, {"type": "RectTransform"}],
           "children": [
             {"name": "Square", "components": [{"type": "RectTransform", "sizeDelta": [500, 400]},
                                               {"type": "UIMapper", "uiSquare": "UI/Square"}],
              "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]}]},
             {"name": "Spare", "components": [{"type": "RectTransform"}, {"type": "UIMapper", "uiSquare": "UI/Spare"}]}]}]})",
                                                                                "mapper.json");
        EXPECT_TRUE(result.ok()) << result.error->ToString();
        square = engine.scene().Find("UI/Square")->GetComponent<Platform::RectTransform>();
        icon = engine.scene().Find("UI/Square/Icon")->GetComponent<Platform::RectTransform>();
    }

    // The icon is first moved to a place no case expects, so that a result of (0, 0) proves the
    // position was written and not merely left alone.
    Vec2 Map(Vec2 world) {
        icon->anchoredPosition = {12345, 12345};
        UIMapper::Instance->UpdateUIPosition(icon, world);
        return icon->anchoredPosition;
    }

    Platform::ComponentRegistry registry;
    Platform::Engine engine;
    Platform::RectTransform* square = nullptr;
    Platform::RectTransform* icon = nullptr;
};

TEST_F(UIMapperTest, TheFixedWorldRectangleSpansTheSquareAroundItsCentre) {
    struct Case {
        Vec2 square, world, expected;
    };
    for (const auto& [size, world, expected] : {
             // The bounds run from (-650, -510) to (530, 600), so they are 1180 by 1110. An offset
             // is ((world - min) / size - 0.5) x side: for x = 1710 that is (2360 / 1180 - 0.5) x
             // 500 = 750.
             Case{{500, 400}, {-60, 45}, {0, 0}},         // the centre of the bounds
             Case{{500, 400}, {530, -510}, {250, -200}},  // lower-right corner
             Case{{500, 400}, {530, 600}, {250, 200}},
             Case{{500, 400}, {-650, -510}, {-250, -200}},
             Case{{500, 400}, {1710, -1620}, {750, -600}},  // outside: not clamped
             Case{{0.5f, 400}, {530, 600}, {0.5f, 200}},     // a side under 1 counts as 1
             Case{{0, 0}, {-650, 600}, {-0.5f, 0.5f}},
         }) {
        // Changed between calls on one mapper, so the size must be read at each update.
        square->sizeDelta = size;
        const Vec2 at = Map(world);
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << world.x << ", " << world.y << " on " << size.x;
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << world.x << ", " << world.y << " on " << size.y;
    }
}

TEST_F(UIMapperTest, ZeroSizedBoundsLogAndCentreReversedOnesMirror) {
    Platform::LogCapture log;
    UIMapperProbe::SetBounds(*UIMapper::Instance, {10, -510}, {10, 600});
    // 600 is the top edge and would give y = 200 by itself; one zero side is enough to centre both
    // axes.
    EXPECT_EQ(Map({530, 600}), (Vec2{0, 0}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Map bounds are invalid (width or height is zero)."));
    log.Clear();
    UIMapperProbe::SetBounds(*UIMapper::Instance, {-650, 45}, {530, 45});
    EXPECT_EQ(Map({0, 0}), (Vec2{0, 0}));
    EXPECT_EQ(log.Lines().size(), 1u);

    log.Clear();
    UIMapperProbe::SetBounds(*UIMapper::Instance, {530, 600}, {-650, -510});
    // Here min is the upper-right corner: (530 - 530) / -1180 is 0, which lands on the left edge
    // at -250. Only a zero size counts as invalid, not a negative one.
    EXPECT_EQ(Map({530, 600}), (Vec2{-250, -200}));
    EXPECT_EQ(Map({-650, -510}), (Vec2{250, 200}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIMapperTest, ASecondMapperRemovesItsOwnObject) {
    // The checks wait one frame, by which time the spare mapper's object must be gone.
    engine.Tick(1.0f / 60);
    EXPECT_EQ(UIMapper::Instance, square->GetComponent<UIMapper>());
    EXPECT_EQ(engine.scene().Find("UI/Spare"), nullptr);
    EXPECT_NE(engine.scene().Find("UI/Square"), nullptr);
}

TEST(UIMapperLifetime, TheInstanceGoesWithItsScene) {
    {
        Platform::ComponentRegistry registry;
        GameLogic::RegisterGameComponents(registry);
        // Declared in an inner block, after the registry, so the engine and its scene are
        // destroyed first and Instance can be checked once they are gone.
        Platform::Engine engine;
        ASSERT_TRUE(Platform::LoadSceneFromText(engine.scene(), registry,
                                                R"({"objects": [{"name": "M", "components": [{"type": "UIMapper"}]}]})", "m")
                        .ok());
        EXPECT_NE(UIMapper::Instance, nullptr);
    }
    EXPECT_EQ(UIMapper::Instance, nullptr);
}

}  // namespace
}  // namespace Quillfen::UI

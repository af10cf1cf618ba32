// The shipped world's backdrop holds at every zoom and screen shape the game meets: the sky
// fills the whole view and the ranges run unbroken across its foot, wherever the crow flies on
// the map.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "world/ShippedWorld.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
};

Box Bounds(const Platform::SpriteRenderer& renderer) {
    const Platform::Vec2 min = renderer.sprite->WorldMin(), max = min + renderer.sprite->WorldSize();
    const Platform::Affine2& world = renderer.transform().world();
    const Platform::Vec2 a = world.Apply(min), b = world.Apply(max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The sprites under `path`, in one box each.
std::vector<Box> Pieces(Platform::Scene& scene, std::string_view path) {
    std::vector<Platform::SpriteRenderer*> renderers;
    Platform::SceneObject* root = scene.Find(path);
    if (root) root->GetComponentsInChildren(renderers, true);
    std::vector<Box> boxes;
    for (const auto* renderer : renderers)
        if (renderer->sprite) boxes.push_back(Bounds(*renderer));
    return boxes;
}

// Whether the boxes, laid side by side, cover [x0, x1] with no gap, each reaching below y.
bool CoverAcross(std::vector<Box> boxes, float x0, float x1, float belowY) {
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    float reached = x0;
    for (const Box& box : boxes) {
        if (box.y0 > belowY) return false;
        if (box.x0 > reached + 1e-3f) break;
        reached = std::max(reached, box.x1);
    }
    return reached >= x1;
}

TEST(BackdropTest, TheSkyFillsTheViewAndTheRangesRunAcrossItsFootAtEveryZoomAndShape) {
    ShippedWorld world;
    ASSERT_TRUE(world.Loaded());
    Platform::Engine& engine = world.engine;
    Platform::Scene& scene = engine.scene();
    Platform::Camera* camera = Platform::Camera::FindMain(scene);
    ASSERT_NE(camera, nullptr);
    // Only this test places the camera.
    for (const auto& component : camera->gameObject().components())
        if (component.get() != camera) component->SetEnabled(false);
    engine.Tick(1.0f / 60.0f);

    struct Screen { int width, height; };
    // A tall phone upright, a tablet, a wide desktop window, an ultra-wide one.
    for (const Screen screen : {Screen{390, 844}, Screen{768, 1024}, Screen{1280, 720}, Screen{2560, 1080}})
        // The map's corners and middle; view sizes from a close home view to past the ending's.
        for (const Platform::Vec2 at : {Platform::Vec2{-650, -510}, Platform::Vec2{530, 600}, Platform::Vec2{-650, 600},
                                        Platform::Vec2{530, -510}, Platform::Vec2{0, 0}})
            for (const float size : {12.0f, 18.0f, 24.0f, 36.0f, 50.0f, 60.0f}) {
                camera->SetScreenSize(screen.width, screen.height);
                camera->orthographicSize = size;
                camera->transform().SetPosition({at.x, at.y, -10});
                engine.Tick(1.0f / 60.0f);
                const float halfWidth = size * camera->aspect();
                const Box view{at.x - halfWidth, at.y - size, at.x + halfWidth, at.y + size};
                const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                          " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                          ") size " + std::to_string(size);

                const std::vector<Box> sky = Pieces(scene, "Backdrop/Sky");
                ASSERT_EQ(sky.size(), 1u);
                EXPECT_TRUE(sky[0].x0 <= view.x0 && sky[0].x1 >= view.x1 && sky[0].y0 <= view.y0 && sky[0].y1 >= view.y1)
                    << "the sky leaves part of the view bare: " << where;
                for (const char* range : {"Backdrop/FarRanges", "Backdrop/MiddleRanges"}) {
                    const std::vector<Box> tiles = Pieces(scene, range);
                    ASSERT_FALSE(tiles.empty()) << range;
                    EXPECT_TRUE(CoverAcross(tiles, view.x0, view.x1, view.y0))
                        << range << " breaks off or floats above the view's bottom: " << where;
                }
            }
}

}  // namespace

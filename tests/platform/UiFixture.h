#pragma once
// A scene with a main camera of 1280 x 720 pixels and helpers that build UI elements in code.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace DuskCrowTest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Platform::SceneObject& eye = scene.CreateObject("MainCamera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Platform::Camera>();
        camera->SetScreenSize(1280, 720);
    }

    // A root canvas whose reference matches the screen, so canvas units are pixels.
    Platform::Canvas& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        Platform::SceneObject& object = scene.CreateObject(std::move(name));
        auto& canvas = object.AddComponent<Platform::Canvas>();
        canvas.referenceResolution = {1280, 720};
        canvas.sortingOrder = sortingOrder;
        canvas.RefreshScreenSize();
        return canvas;
    }

    // An element with the anchors together at `anchor`, centred on its pivot by default.
    Platform::RectTransform& Element(std::string name, Platform::SceneObject& parent, Platform::Vec2 anchor,
                                     Platform::Vec2 position, Platform::Vec2 size,
                                     Platform::Vec2 pivot = {0.5f, 0.5f}) {
        Platform::SceneObject& object = scene.CreateObject(std::move(name), &parent);
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        rect.pivot = pivot;
        return rect;
    }

    // An element with an Image that catches presses: a box of `size` centred at the pixel `center`.
    Platform::Image& Box(std::string name, Platform::SceneObject& parent, Platform::Vec2 center, Platform::Vec2 size) {
        Platform::RectTransform& rect = Element(std::move(name), parent, {0, 0}, center, size);
        return rect.gameObject().AddComponent<Platform::Image>();
    }

    Platform::Engine engine;
    Platform::Scene& scene = engine.scene();
    Platform::Camera* camera = nullptr;
};

inline void ExpectRect(const Platform::Rect& actual, const Platform::Rect& expected, const std::string& what,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, tolerance) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, tolerance) << what;
}

inline void ExpectVec(Platform::Vec2 actual, Platform::Vec2 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace DuskCrowTest

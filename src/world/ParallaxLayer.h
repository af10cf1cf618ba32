#pragma once
// A backdrop layer that moves with the main camera at its own rate, so far ranges drift slower
// than the world and the sky never moves at all. `followFactor` is the share of the camera's
// movement the layer takes (0: fixed in the world, 1: fixed in the view), `zoomFollow` the share
// of its zoom (1: keeps its size on screen). The placement the scene gives the layer is where it
// sits, relative to the view, when the camera is at the origin with `referenceSize`.
//
// With a `tileWidth` the layer's children are copies of one picture, one tile apart: they are
// kept side by side around the camera, so a range never ends however far the crow flies.
//
// Works in LateUpdate, after the camera's scripted moves of the frame, and assumes its parent
// sits at the origin unscaled.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class Camera;
}

namespace Quillfen::GameLogic {

class ParallaxLayer : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;
    void LateUpdate() override;

    Platform::Camera* viewCamera = nullptr;  // none: the main camera
    Platform::Vec2 followFactor{0, 0};
    float zoomFollow = 0;
    float referenceSize = 10;  // camera half-height, world units
    // Bounds of the layer's height above the view's centre, in reference-view units; the layer
    // stops there however high or low the camera goes. Equal bounds: no bound.
    Platform::Vec2 heightRange{0, 0};
    float tileWidth = 0;  // local units between neighbouring children; 0: no tiling
    // Added to the placement, in reference-view units, while the view is wider than tall: the
    // moon moves out from behind the HUD that a short view brings down onto it.
    Platform::Vec2 wideShift{0, 0};

    // Where the layer goes for a camera at `cameraPosition` with half-height `cameraSize`.
    Platform::Vec2 PositionFor(Platform::Vec2 cameraPosition, float cameraSize) const;
    float ScaleFor(float cameraSize) const;

private:
    void PlaceTiles(float cameraLocalX);

    Platform::Vec3 anchor_{};
    Platform::Vec3 baseScale_{1, 1, 1};
};

}  // namespace Quillfen::GameLogic

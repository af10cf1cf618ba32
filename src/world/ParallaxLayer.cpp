/*
 * Places and scales a layer each frame from the camera's position and half-height. Start records
 * the scene's placement and scale and runs one pass at once; later passes compute from those
 * recorded values, not from the previous result, so errors do not build up. Tiles are placed last,
 * since they need the layer's new position and scale.
 */
#include "world/ParallaxLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Quillfen::GameLogic {

using Platform::Vec2;
using Platform::Vec3;

void ParallaxLayer::Describe(Platform::Fields& fields) {
    fields.Reference("viewCamera", viewCamera);
    fields.Field("followFactor", followFactor);
    fields.Field("zoomFollow", zoomFollow);
    fields.Field("referenceSize", referenceSize, Platform::FieldRule::Positive);
    fields.Field("heightRange", heightRange);
    fields.Field("tileWidth", tileWidth, Platform::FieldRule::NonNegative);
    fields.Field("wideShift", wideShift);
}

void ParallaxLayer::Start() {
    anchor_ = transform().localPosition();
    baseScale_ = transform().localScale();
    if (!viewCamera) viewCamera = Platform::Camera::main();
    LateUpdate();
}

float ParallaxLayer::ScaleFor(float cameraSize) const {
    // With a reference of 10, a camera size of 15 and zoomFollow 0.5, the scale is halfway from 1
    // to 1.5, so 1.25.
    return Platform::Lerp(1.0f, cameraSize / referenceSize, zoomFollow);
}

Vec2 ParallaxLayer::PositionFor(Vec2 cameraPosition, float cameraSize) const {
    // With anchor 5, camera at 100 and followFactor 0.9, the offset is 5 - 10 = -5; at scale 1 the
    // layer stands at 95, having moved 90.
    Vec2 fromView{anchor_.x - cameraPosition.x * (1.0f - followFactor.x),
                  anchor_.y - cameraPosition.y * (1.0f - followFactor.y)};
    // std::clamp needs its low bound no higher than its high one; the test ensures that.
    if (heightRange.x < heightRange.y) fromView.y = std::clamp(fromView.y, heightRange.x, heightRange.y);
    return cameraPosition + fromView * ScaleFor(cameraSize);
}

void ParallaxLayer::LateUpdate() {
    if (!viewCamera) return;
    const Vec3 eye = viewCamera->transform().position();
    const float size = viewCamera->orthographicSize;
    const float scale = ScaleFor(size);
    const bool wide = viewCamera->pixelWidth() > viewCamera->pixelHeight();
    const Vec2 at = PositionFor(eye.xy(), size) + (wide ? wideShift * scale : Vec2{});
    transform().SetPosition({at.x, at.y, anchor_.z});
    transform().SetLocalScale(baseScale_ * scale);
    // Dividing by the layer's scale turns the world distance into the children's local units.
    if (tileWidth > 0) PlaceTiles((eye.x - at.x) / (baseScale_.x * scale));
}

// Children sit one tile apart, as many on each side of the camera as there are.
void ParallaxLayer::PlaceTiles(float cameraLocalX) {
    const auto& tiles = gameObject().children();
    if (tiles.empty()) return;
    const float middle = static_cast<float>(tiles.size() - 1) * 0.5f;
    // Whole multiples of the width make tiles jump by full tiles, which keeps the pattern in
    // place. Three tiles of width 10 with the camera at 27: round(2.7 - 1) = 2, so they sit at 20,
    // 30 and 40.
    const float first = std::round(cameraLocalX / tileWidth - middle);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Platform::Transform& tile = tiles[i]->transform();
        const Vec3 local = tile.localPosition();
        tile.SetLocalPosition({(first + static_cast<float>(i)) * tileWidth, local.y, local.z});
    }
}

}  // namespace Quillfen::GameLogic

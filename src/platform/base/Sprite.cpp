/*
 * Sizes a sprite in world units and places its pivot at the origin.
 */
#include "platform/base/Sprite.h"

namespace Platform {

Vec2 Sprite::WorldSize() const {
    return Vec2{static_cast<float>(region.width), static_cast<float>(region.height)} / pixelsPerUnit;
}

Vec2 Sprite::WorldMin() const { return -Scale(WorldSize(), pivot); }

}  // namespace Platform

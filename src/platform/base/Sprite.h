#pragma once
// A picture to draw: a region of a texture file, a pivot and a scale from pixels to world units.
// Sprites are shared and never change once loaded; components hold them through SpriteHandle.
#include <memory>
#include <string>

#include "platform/base/Math.h"

namespace Platform {

// Pixels of the texture file, x to the right and y down from its top-left corner, as the file
// stores its rows.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class Sprite {
public:
    std::string name;         // the resource path it was loaded by, "Art/crow_0"
    std::string texturePath;  // the file on disk
    int textureWidth = 0;     // pixels
    int textureHeight = 0;
    PixelRect region;
    Vec2 pivot{0.5f, 0.5f};        // 0..1 across the region from its bottom-left; lands on the object
    float pixelsPerUnit = 100.0f;  // texture pixels per world unit

    // World units at scale 1.
    Vec2 WorldSize() const;
    // The region's bottom-left corner relative to the pivot, world units.
    Vec2 WorldMin() const;
    // Texture coordinates of the region: u to the right, v down (row 0 of the file at v = 0).
    float U0() const { return static_cast<float>(region.x) / static_cast<float>(textureWidth); }
    float U1() const { return static_cast<float>(region.x + region.width) / static_cast<float>(textureWidth); }
    float VTop() const { return static_cast<float>(region.y) / static_cast<float>(textureHeight); }
    float VBottom() const { return static_cast<float>(region.y + region.height) / static_cast<float>(textureHeight); }
};

using SpriteHandle = std::shared_ptr<const Sprite>;

}  // namespace Platform

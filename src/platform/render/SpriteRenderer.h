#pragma once
// Draws a sprite at its object's world placement. Lower sorting orders are drawn first; within
// one order, scene order decides (later objects on top).
#include "platform/base/Math.h"
#include "platform/base/Sprite.h"
#include "platform/core/Component.h"

namespace Platform {

class SpriteRenderer : public Component {
public:
    void Describe(Fields& fields) override;

    SpriteHandle sprite;  // none: nothing is drawn
    Color color;          // multiplies the texture
    int sortingOrder = 0;
    bool flipX = false;   // mirrored about the pivot
    bool flipY = false;
    bool lit = true;      // false: drawn at full brightness, untouched by the dusk and the lights

    // How far the picture can reach from the object's position, world units; 0 without a sprite.
    float Reach() const;
};

}  // namespace Platform

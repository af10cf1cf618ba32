#pragma once
// A 2D light. A point light sits at its object's position: full strength out to the inner
// radius, fading to nothing at the outer radius. A global light lights everything evenly: the
// scene's ambient colour is the sum of its global lights. The renderer adds every point light
// over that ambient and multiplies the sum over lit sprites; a scene with no light at all shows
// its sprites as drawn.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class Light2D : public Component {
public:
    enum class Type { Point, Global };

    void Describe(Fields& fields) override;

    Type lightType = Type::Point;
    Color color;
    float intensity = 1;
    float innerRadius = 0;  // world units
    float outerRadius = 1;  // world units
};

}  // namespace Platform

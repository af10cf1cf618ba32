#pragma once
// A 2D point light at its object's position: full strength out to the inner radius, fading to
// nothing at the outer radius. The renderer adds every active light over the dusk.
#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

class Light2D : public Component {
public:
    void Describe(Fields& fields) override;

    Color color;
    float intensity = 1;
    float innerRadius = 0;  // world units
    float outerRadius = 1;  // world units
};

}  // namespace Platform

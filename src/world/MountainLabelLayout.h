#pragma once
// Floats each mountain's label over its mountain: every frame, after the camera has moved, the
// labels under this object's canvas are put where their mountains' summits are seen, raised by
// `worldOffset`. A label whose mountain is off screen is simply placed off screen.
#include "platform/Component.h"
#include "platform/Math.h"

namespace Quillfen::UI {

class MountainLabelLayout : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void LateUpdate() override;

private:
    Platform::Vec2 worldOffset{0, 8};  // world units from the mountain's root to the label's pivot
};

}  // namespace Quillfen::UI

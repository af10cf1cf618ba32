#pragma once
// Floats each mountain's label over its mountain: every frame, after the camera has moved, the
// labels under this object's canvas are put where their mountains' summits are seen, raised by
// `worldOffset`. A label whose mountain is off screen is simply placed off screen. The labels
// are drawn over the world, so one the crow flies behind turns faint until the crow is clear.
#include <optional>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
class Canvas;
class Camera;
}  // namespace Platform

namespace Quillfen::UI {

class MountainLabelLayout : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void LateUpdate() override;

private:
    // Nothing while the crow is hidden.
    std::optional<Platform::Vec2> CrowOnCanvas(const Platform::Canvas& canvas, const Platform::Camera& camera) const;
    bool Covers(const Platform::RectTransform::CanvasPlacement& label, Platform::Vec2 crowOnCanvas) const;

    Platform::Vec2 worldOffset{0, 8};  // world units from the mountain's root to the label's pivot
    Platform::SceneObject* crow = nullptr;  // the crow's picture: hidden while it rests
    Platform::Vec2 crowClearance{48, 40};  // canvas units kept around the crow beside and above/below
    float belowLabel = 44;                 // canvas units under the plate where its light count sits
    float coveringAlpha = 0.2f;
    float fadeSpeed = 4;  // alpha per second
};

}  // namespace Quillfen::UI

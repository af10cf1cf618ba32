#pragma once
// Floats each mountain's label over its mountain: every frame, after the camera has moved, the
// labels under this object's canvas are put where their mountains' summits are seen, raised by
// `worldOffset`. A label whose mountain is off screen fades out there and, once faded, is not
// laid out again until its mountain may be seen (Scene::skipsUnseenWork off: every frame). The labels
// are drawn over the world, so one the crow flies behind turns faint until the crow is clear, and
// one that would run into the HUD (`keepClearOf`, and what screens add while they show) or out of
// the screen's safe area fades out of the way until it is clear again.
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
class Canvas;
class Camera;
class Graphic;
}  // namespace Platform

namespace Quillfen::UI {

class MountainLabelLayout : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void LateUpdate() override;

    // Labels fade away from this graphic too while it is drawn (a screen's own buttons).
    void KeepClearOf(Platform::Graphic& graphic);

private:
    // Nothing while the crow is hidden.
    std::optional<Platform::Vec2> CrowOnCanvas(const Platform::Canvas& canvas, const Platform::Camera& camera) const;
    bool Covers(const Platform::RectTransform::CanvasPlacement& label, Platform::Vec2 crowOnCanvas) const;
    // The label with its light count, canvas units, is inside the safe area and meets nothing drawn
    // that it keeps clear of.
    bool IsClear(const Platform::Canvas& canvas, const Platform::RectTransform::CanvasPlacement& label) const;

    Platform::Vec2 worldOffset{0, 8};  // world units from the mountain's root to the label's pivot
    Platform::SceneObject* crow = nullptr;  // the crow's picture: hidden while it rests
    Platform::Vec2 crowClearance{48, 40};  // canvas units kept around the crow beside and above/below
    float belowLabel = 44;                 // canvas units under the plate where its light count sits
    std::vector<Platform::SceneObject*> keepClearOf;  // HUD pieces, each with a graphic
    float coveringAlpha = 0.2f;
    float fadeSpeed = 4;  // alpha per second
    float keepClearMargin = 16;  // canvas units kept around what labels keep clear of
    float clearingSpeed = 8;     // alpha per second while fading out of the way

    struct KeepOut {
        Platform::Handle<Platform::Graphic> graphic;
        bool text;  // drawn only while it has something to say
    };
    std::vector<KeepOut> keepOut_;
};

}  // namespace Quillfen::UI

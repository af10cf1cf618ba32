#pragma once
// A second placement for the element's RectTransform, used while its canvas is taller than wide
// (a phone held upright); on a wide or square screen the RectTransform's own fields hold. The
// switch happens when the element is enabled and, after that, in the frame the screen changes
// shape (a resize or a rotation); between switches it costs one comparison a frame. While the
// portrait placement is on, the RectTransform's wide-screen fields are kept here and put back on
// the way out.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class RectTransform;

class PortraitLayout : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The RectTransform's fields, as they apply in portrait.
    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 anchoredPosition{};
        Vec2 sizeDelta{100, 100};
        Vec2 pivot{0.5f, 0.5f};
    };
    Placement portrait;

    bool IsPortraitApplied() const { return portraitApplied_; }

private:
    // Puts on the placement that fits the canvas's current shape, if it is not on already.
    void Follow();
    static Placement Read(const RectTransform& rect);
    static void Write(const Placement& placement, RectTransform& rect);

    Placement landscape_;  // the RectTransform's own fields while portrait is on
    bool portraitApplied_ = false;
};

}  // namespace Platform

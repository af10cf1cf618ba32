#pragma once
// Shrinks a popup's parts together so they fit a screen too small for them (a tiny window, a
// very wide strip): while the parts, as laid out at full size, do not fit the canvas's safe rect
// less `margin` (and `reserveTop` kept free above them for a title or a close button), each is
// scaled by the same factor and its position drawn in toward the safe rect's centre, so the
// group keeps its shape; on any screen they fit, the parts are exactly as the scene places them.
// The parts are centre-anchored elements of a rect that covers the canvas. Looked at when the
// element is enabled and each frame after that, costing a comparison while the screen keeps its size.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class RectTransform;

class FitInSafeArea : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Takes the parts' full-size placement (on creation; again after `parts` changes).
    void Measure();
    float scale() const { return scale_; }  // 1 while the parts fit

    std::vector<SceneObject*> parts;
    float margin = 8;      // canvas units kept clear at each edge
    float reserveTop = 0;  // canvas units kept clear above the parts

private:
    struct Part {
        RectTransform* rect;
        Vec2 position;  // anchoredPosition as the scene gives it
    };
    void Fit();

    std::vector<Part> parts_;
    Rect bounds_{};  // the parts at full size, around the anchors' reference point
    Vec2 fittedFor_{-1, -1};
    float scale_ = 1;
};

}  // namespace Platform

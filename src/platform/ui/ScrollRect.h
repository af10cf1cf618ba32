#pragma once
// A viewport over larger content moved by dragging. Normalized positions run from 0 (content's
// left / bottom edge at the viewport's) to 1 (right / top edge at the viewport's); along an axis
// where the content is not larger than the viewport there is nothing to scroll. Code may move
// the content freely; only dragging keeps it inside the viewport.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class RectTransform;

class ScrollRect : public Component {
public:
    void Describe(Fields& fields) override;

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // none: this object's rect
    bool horizontal = true;
    bool vertical = true;

    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    Vec2 normalizedPosition() const;
    // Clamped to 0..1.
    void SetNormalizedPosition(Vec2 value);

    RectTransform* ViewportRect() const;
    bool IsInteractable() const;
    // A drag by `screenDelta` pixels, along the enabled axes, kept inside the viewport.
    void ScrollBy(Vec2 screenDelta);

private:
    // The content's box in the viewport's own units, and the viewport's rect.
    bool Bounds(Rect& content, Rect& view) const;
    void MoveContent(Vec2 viewportDelta);
    void SetAxis(int axis, float value);
};

}  // namespace Platform

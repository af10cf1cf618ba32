#pragma once
// Something a canvas draws in its element's rect (a Image, a Text): a colour, and whether
// presses land on it. Needs a RectTransform on its object.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    void Describe(Fields& fields) override;
    void Start() override;

    Color color;               // the game's colour; alpha fades it
    bool raycastTarget = true;  // presses on its rect land here (also when it is transparent)
    Color tint;                // the state tint a Button gives its target graphic

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // color x tint, its alpha times the groups' alpha: what the renderer draws with.
    Color DrawColor() const;
    // The screen box that masks above it leave visible; false when no mask clips it.
    bool GetScreenClip(Rect& clip) const;
    // A press at `screen` would land here, cover and groups aside: a raycast target whose rect
    // holds the point, inside its masks.
    bool IsHitBy(Vec2 screen) const;

private:
    mutable RectTransform* rectTransform_ = nullptr;
};

}  // namespace Platform

/*
 * Works out a UI element's final colour, the mask box that cuts it and whether a screen point hits
 * it. Each answer comes from a fresh walk up the parents, through CanvasGroup for the alpha and
 * RectMask for the clip, so changes above the element count at once.
 */
#include "platform/ui/Graphic.h"

#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void Graphic::Describe(Fields& fields) {
    fields.Field("color", color);
    fields.Field("raycastTarget", raycastTarget);
}

// By its first frame every component of a loaded or built object is attached.
void Graphic::Start() {
    if (!rectTransform())
        Log::Warning("UI graphic on '" + gameObject().Path() + "' has no RectTransform: it is not drawn");
}

// Only a successful lookup is kept: a RectTransform attached later is still found.
RectTransform* Graphic::rectTransform() const {
    if (!rectTransform_) rectTransform_ = GetComponent<RectTransform>();
    return rectTransform_;
}

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

Color Graphic::DrawColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= CanvasGroup::StateOf(gameObject()).alpha;
    return c;
}

bool Graphic::GetScreenClip(Rect& clip) const {
    bool clipped = false;
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        const RectTransform* rect = mask && mask->enabled() ? o->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const Rect box = rect->ScreenBounds();
        if (!clipped) {
            clip = box;
            clipped = true;
        } else {
            // Nested masks intersect: x ranges 0..100 and 60..200 leave 60..100. Ranges that do
            // not meet, 0..50 and 60..200, leave min 60 above max 50.
            clip.min = {std::max(clip.min.x, box.min.x), std::max(clip.min.y, box.min.y)};
            clip.max = {std::min(clip.max.x, box.max.x), std::min(clip.max.y, box.max.y)};
        }
    }
    return clipped;
}

bool Graphic::IsHitBy(Vec2 screen) const {
    if (!raycastTarget) return false;
    const RectTransform* rect = rectTransform();
    if (!rect || !rect->ContainsScreenPoint(screen)) return false;
    // GetScreenClip writes the box only when it returns true, so it is read only behind that test.
    Rect clip;
    return !GetScreenClip(clip) || clip.Contains(screen);
}

}  // namespace Platform

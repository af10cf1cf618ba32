/*
 * Swaps two sets of RectTransform fields as the canvas turns tall or stops being tall. Follow
 * compares the current shape with portraitApplied_ and copies fields only when the two differ, so
 * other code may change the RectTransform between switches without being overwritten each frame.
 */
#include "platform/ui/PortraitLayout.h"

#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void PortraitLayout::Describe(Fields& fields) {
    fields.Field("anchorMin", portrait.anchorMin);
    fields.Field("anchorMax", portrait.anchorMax);
    fields.Field("anchoredPosition", portrait.anchoredPosition);
    fields.Field("sizeDelta", portrait.sizeDelta);
    fields.Field("pivot", portrait.pivot);
}

void PortraitLayout::Awake() {
    if (!GetComponent<RectTransform>())
        Log::Error("PortraitLayout on '" + gameObject().Path() + "' has no RectTransform to lay out");
}

void PortraitLayout::OnEnable() { Follow(); }

void PortraitLayout::LateUpdate() { Follow(); }

void PortraitLayout::Follow() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Canvas* canvas = rect->canvas();
    // With no canvas there is no shape to judge; portraitApplied_ stays as it was and the next
    // LateUpdate asks again.
    if (!canvas) return;
    const Vec2 screen = canvas->ScreenSize();
    const bool tall = screen.y > screen.x;
    if (tall == portraitApplied_) return;
    if (tall) {
        // Must come before Write, which replaces these same five fields.
        landscape_ = Read(*rect);
        Write(portrait, *rect);
    } else {
        // portraitApplied_ starts false, so this branch runs only after a switch to portrait has
        // filled landscape_.
        Write(landscape_, *rect);
    }
    portraitApplied_ = tall;
}

PortraitLayout::Placement PortraitLayout::Read(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.anchoredPosition, rect.sizeDelta, rect.pivot};
}

void PortraitLayout::Write(const Placement& placement, RectTransform& rect) {
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.anchoredPosition = placement.anchoredPosition;
    rect.sizeDelta = placement.sizeDelta;
    rect.pivot = placement.pivot;
}

}  // namespace Platform

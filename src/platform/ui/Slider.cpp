/*
 * Keeps a number between two bounds and mirrors it in the anchors of a fill and a handle. The
 * setters, drags and Awake all end in Set, which clamps, stores, redraws and then notifies. DragTo
 * turns a screen point into a fraction of the track and hands it to SetNormalizedValue. Writing
 * the public bounds or direction redraws nothing until the next Set or OnEnable.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Fields.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Null for a null rect, a root object or a parent without a RectTransform; DragTo then falls back
// to the slider's own rect.
const RectTransform* ParentRect(const RectTransform* rect) {
    const SceneObject* parent = rect ? rect->gameObject().parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::Describe(Fields& fields) {
    fields.Field("minValue", minValue);
    fields.Field("maxValue", maxValue);
    fields.Field("wholeNumbers", wholeNumbers);
    fields.Field("value", value_);
    fields.Enum("direction", direction,
                {{"LeftToRight", SliderDirection::LeftToRight},
                 {"RightToLeft", SliderDirection::RightToLeft},
                 {"BottomToTop", SliderDirection::BottomToTop},
                 {"TopToBottom", SliderDirection::TopToBottom}});
    fields.Field("interactable", interactable);
    fields.Reference("fillRect", fillRect);
    fields.Reference("handleRect", handleRect);
}

// Brings the stored value within the bounds without telling listeners.
void Slider::Awake() { Set(value_, false); }

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

bool Slider::Set(float value, bool notify) {
    // The bounds may be given in reverse, so they are sorted for the clamp only.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    // NaN differs even from itself, so once stored it would count as a change on every call.
    if (std::isnan(value)) value = low;
    value = Clamp(value, low, high);
    if (wholeNumbers) value = std::round(value);
    // Compared after rounding: 1.2 on a whole-number slider at 1 is no change.
    const bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
    return changed;
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // Reversed bounds work here unsorted: 8 between 10 and 0 gives -2 / -10 = 0.2. Equal bounds
    // would divide by zero.
    return range == 0 ? 0.0f : Clamp01((value_ - minValue) / range);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(minValue, maxValue, Clamp01(normalized))); }

bool Slider::IsVertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::IsReversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::StateOf(gameObject()).interactable;
}

void Slider::UpdateVisuals() {
    const int axis = IsVertical() ? 1 : 0;
    const float n = normalizedValue();
    // RightToLeft at 0.3 puts the handle at 0.7 and the fill from 0.7 to 1.
    const float at = IsReversed() ? 1 - n : n;
    if (fillRect) {
        Image* fill = fillRect->GetComponent<Image>();
        if (fill && fill->type == ImageType::Filled) {
            // Takes n rather than the mirrored position, so the amount is the same in either
            // direction.
            fill->fillAmount = n;
        } else {
            Along(fillRect->anchorMin, axis) = IsReversed() ? at : 0.0f;
            Along(fillRect->anchorMax, axis) = IsReversed() ? 1.0f : at;
        }
    }
    if (handleRect) {
        Along(handleRect->anchorMin, axis) = at;
        Along(handleRect->anchorMax, axis) = at;
    }
}

void Slider::DragTo(Vec2 screen) {
    if (!IsInteractable()) return;
    // The track is what the handle (else the fill) moves in; a slider without either is its own.
    const RectTransform* track = handleRect ? ParentRect(handleRect) : ParentRect(fillRect);
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const std::optional<Vec2> local = track->ScreenToLocalPoint(screen);
    if (!local) return;
    const int axis = IsVertical() ? 1 : 0;
    const Rect r = track->rect();
    const float extent = At(r.max, axis) - At(r.min, axis);
    if (extent <= 0) return;
    // On a track from -100 to 100, local 50 is 0.75, or 0.25 when reversed.
    const float along = Clamp01((At(*local, axis) - At(r.min, axis)) / extent);
    SetNormalizedValue(IsReversed() ? 1 - along : along);
}

}  // namespace Platform

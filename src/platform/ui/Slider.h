#pragma once
// A value between minValue and maxValue shown by a fill and a handle, set by code or dragged.
// onValueChanged fires only when the value actually changes.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool interactable = true;
    // The fill's anchors span from the start to the value (or a filled Image on it is filled to
    // the value); the handle's anchors sit at the value. Their parents are the track.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); notifies when that changes the value.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool IsInteractable() const;
    // A finger at `screen` on the track: the value under it along the slider's direction.
    void DragTo(Vec2 screen);

private:
    bool Set(float value, bool notify);
    void UpdateVisuals();
    bool IsVertical() const;
    bool IsReversed() const;

    float value_ = 0;
};

}  // namespace Platform

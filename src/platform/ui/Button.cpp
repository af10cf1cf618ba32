/*
 * Turns taps into onClick and colours a graphic by state. Awake subscribes the listed listeners in
 * order, taps and code share Click, and IsInteractable decides both whether a click passes and
 * which colour ApplyTint picks.
 */
#include "platform/ui/Button.h"

#include "platform/core/Fields.h"
#include "platform/ui/ButtonListener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void Button::Describe(Fields& fields) {
    fields.Field("interactable", interactable);
    fields.Reference("targetGraphic", targetGraphic);
    fields.Field("normalColor", normalColor);
    fields.Field("pressedColor", pressedColor);
    fields.Field("disabledColor", disabledColor);
    fields.Listeners("listeners", listeners);
    fields.Field("gamepadMenu", gamepadMenu);
}

void Button::Awake() {
    for (ButtonListener* listener : listeners)
        onClick.Subscribe(*listener, [this, listener] { listener->OnButtonClick(*this); });
}

void Button::OnEnable() {
    // A press cut short by disabling must not show when the button comes back.
    pressed_ = false;
    ApplyTint();
}

// The tint follows the groups too, which change without telling the button.
void Button::Update() { ApplyTint(); }

void Button::OnPointerClick() { Click(); }

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::StateOf(gameObject()).interactable;
}

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic ? targetGraphic : GetComponent<Graphic>();
    if (!graphic) return;
    // Disabled wins over pressed: a held button whose group turns non-interactable shows
    // disabledColor, and pressedColor again if the group recovers before release.
    graphic->tint = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

}  // namespace Platform

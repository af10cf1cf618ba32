/*
 * Passes a click on to the bound listener objects and then to onClick, and keeps a graphic tinted
 * to match the button's state. Both halves ask IsInteractable, so a button that is switched off,
 * inactive or held back by a CanvasGroup neither fires nor shows its normal colour.
 */
#include "platform/Button.h"

#include "platform/ButtonListener.h"
#include "platform/CanvasGroup.h"
#include "platform/Fields.h"
#include "platform/Graphic.h"

namespace Platform {

void Button::Describe(Fields& fields) {
    fields.Field("interactable", interactable);
    fields.Reference("targetGraphic", targetGraphic);
    fields.Field("normalColor", normalColor);
    fields.Field("pressedColor", pressedColor);
    fields.Field("disabledColor", disabledColor);
    fields.Reference("listeners", listenerObjects);
    fields.Field("gamepadMenu", gamepadMenu);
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
    for (std::size_t i = 0; i < listenerObjects.size(); ++i) {
        SceneObject* object = listenerObjects[i];
        if (!object || object->IsDestroyed()) continue;
        const auto& components = object->components();
        // Components a listener adds here wait for the next click; the second bound keeps j in
        // range if the list shrinks.
        const std::size_t count = components.size();
        for (std::size_t j = 0; j < count && j < components.size(); ++j) {
            Component* component = components[j].get();
            if (auto* listener = dynamic_cast<ButtonListener*>(component); listener && !component->IsDestroyed())
                listener->OnButtonClick(*this);
        }
    }
    onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic ? targetGraphic : GetComponent<Graphic>();
    if (!graphic) return;
    // Disabled wins over pressed, so a held button that loses interactability greys at once.
    graphic->tint = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

}  // namespace Platform

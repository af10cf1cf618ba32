#pragma once
// A tap target that reports clicks through onClick. Its listeners (the ButtonListener components
// of the objects the scene lists) are subscribed when the button awakes, ahead of what code
// subscribes later. Tints its target graphic by state.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Platform {

class ButtonListener;
class Graphic;

class Button : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // A tap on this button's own object.
    void OnPointerClick() override;

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // tinted by state; none: the graphic on this object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<ButtonListener*> listeners;  // designer field "listeners": those on the objects it names
    bool gamepadMenu = false;                // a gamepad's start/menu button clicks it while shown

    Event<> onClick;

    // Its own flag, its groups' interactable state, and active and enabled.
    bool IsInteractable() const;
    // Clicks when interactable, as a tap does.
    void Click();

    // Held down by a pointer (the input routing sets it).
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed);

private:
    void ApplyTint();

    bool pressed_ = false;
};

}  // namespace Platform

#pragma once
namespace Platform {

class Button;

// What a component hears from a button that the scene binds it to (the button's "listeners").
class ButtonListener {
public:
    virtual void OnButtonClick(Button& button) = 0;

protected:
    ~ButtonListener() = default;
};

}  // namespace Platform

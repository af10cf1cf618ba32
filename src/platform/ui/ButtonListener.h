#pragma once
#include "platform/core/Component.h"

namespace Platform {

class Button;

// A component that hears the buttons whose "listeners" in the scene name its object.
class ButtonListener : public Component {
public:
    virtual void OnButtonClick(Button& button) = 0;
};

}  // namespace Platform

#pragma once
// A tap anywhere on the failure popup: home, with the crow resting at its current mountain.
#include "platform/core/Component.h"

namespace Quillfen::GameLogic {

class FailScreenClicker : public Platform::Component {
public:
    void OnPointerClick() override;
};

}  // namespace Quillfen::GameLogic

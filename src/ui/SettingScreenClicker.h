#pragma once
// A tap anywhere on the settings popup closes it (and the store is flushed).
#include "platform/core/Component.h"

namespace Quillfen::GameLogic {

class SettingScreenClicker : public Platform::Component {
public:
    void OnPointerClick() override;
};

}  // namespace Quillfen::GameLogic

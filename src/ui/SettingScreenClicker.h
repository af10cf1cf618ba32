#pragma once
// A tap anywhere on the settings popup, or on its close button (whose Button lists this object),
// closes it (and the store is flushed).
#include "platform/ui/ButtonListener.h"

namespace Quillfen::GameLogic {

class SettingScreenClicker : public Platform::ButtonListener {
public:
    void OnPointerClick() override;
    void OnButtonClick(Platform::Button& button) override;
};

}  // namespace Quillfen::GameLogic

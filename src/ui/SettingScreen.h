#pragma once
// The settings popup. It opens and closes with the flow; its volume sliders, vibration switch
// and credits button come with its artwork, so for now there are no controls to load.
#include "platform/Component.h"

namespace Quillfen::UI {

class SettingScreen : public Platform::Component {
public:
    // Each time the popup opens.
    void InitSetting();
};

}  // namespace Quillfen::UI

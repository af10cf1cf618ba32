#pragma once
// The settings popup: music and effects volume sliders, the vibration switch and the credits
// button. Every change applies at once and is saved; the volumes reach permanent storage when
// the popup closes (the flow flushes the store then) or with the next progress write.
#include "platform/Component.h"

class SwitchButton;

namespace Platform {
class Button;
class Slider;
}  // namespace Platform

namespace Quillfen::UI {

class SettingScreen : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    // The first time the popup shows, after its first InitSetting.
    void Start() override;

    // Each time the popup opens: the controls show the saved settings. Once the handlers are
    // registered, a slider that moves to its saved value saves that same value again.
    void InitSetting();

private:
    void MusicSliderChange(float value);
    void SoundSliderChange(float value);
    void OnMuteStateChanged(bool isOn);
    void OpenCreatorCredits();

    Platform::Slider* musicSlider = nullptr;  // 0..1
    Platform::Slider* soundSlider = nullptr;  // 0..1
    ::SwitchButton* switchButton = nullptr;   // on: vibration enabled
    Platform::Button* creatorBtn = nullptr;
};

}  // namespace Quillfen::UI

#pragma once
// The settings popup, in pages: music and effects volume sliders, the vibration switch, the
// language and the credits button; the joystick's hand, size, dead zone and mode and reduced motion; the save
// code. Every change applies at once and is saved; the volumes reach permanent storage when
// the popup closes (the flow flushes the store then) or with the next progress write.
#include <vector>

#include "platform/core/Component.h"

class SwitchButton;

namespace Platform {
class Button;
class Slider;
}  // namespace Platform

namespace Quillfen::UI {

class ChoiceRow;
class SaveCodePanel;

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
    // The joystick as the controls now show it, saved and used from the next touch.
    void OnJoystickOptionChanged();
    void OnReducedMotionChanged(bool reduced);
    void OnLanguageChosen(int choice);
    void ShowPage(int page);

    Platform::Slider* musicSlider = nullptr;  // 0..1
    Platform::Slider* soundSlider = nullptr;  // 0..1
    ::SwitchButton* switchButton = nullptr;   // on: vibration enabled
    Platform::SceneObject* vibrationUnavailable = nullptr;  // shown instead where nothing can vibrate
    Platform::Button* creatorBtn = nullptr;

    ::SwitchButton* leftHandedSwitch = nullptr;     // on: the joystick on the right
    ChoiceRow* joystickSizeChoice = nullptr;        // small, medium, large
    ChoiceRow* deadZoneChoice = nullptr;            // off, small, large
    ChoiceRow* joystickModeChoice = nullptr;        // floating, fixed
    ::SwitchButton* reducedMotionSwitch = nullptr;  // on: calmer effects, no flashes
    ChoiceRow* languageChoice = nullptr;            // Chinese, English
    SaveCodePanel* saveCodePanel = nullptr;
    ChoiceRow* pageChoice = nullptr;                // which of `pages` shows
    std::vector<Platform::SceneObject*> pages;
};

}  // namespace Quillfen::UI

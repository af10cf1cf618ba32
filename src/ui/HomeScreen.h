#pragma once
// What the player sees while the crow rests between flights: start, settings and map buttons,
// and the power box, whose stamina slider gates the start button until the crow has half its
// stamina back.
#include <string_view>

#include "platform/core/Component.h"
#include "progress/LanguageListener.h"

namespace Platform {
class Button;
class Slider;
class Text;
}  // namespace Platform

namespace Quillfen::UI {

class HomeScreen : public Platform::Component, public GameLogic::LanguageListener {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;
    void OnLanguageChanged() override;

    // Disables the start button until a later stamina report says half is back.
    void ShowPowerBox();
    void HidePowerBox();
    // Stamina over its maximum; clamped to 0..1 here.
    void UpdatePowerSlider(float newValue);

    bool IsStartGameBtnActive() const { return isStartGameBtnActive; }

private:
    void StartGame();
    void OpenSettingPopup();
    void OpenMapPopup();
    void SetStartButton(bool active);

    Platform::Button* startGameBtn = nullptr;
    Platform::Button* settingBtn = nullptr;
    Platform::Button* mapBtn = nullptr;
    Platform::SceneObject* powerBox = nullptr;
    Platform::Slider* powerSlider = nullptr;  // range 0..1
    Platform::Text* powerTip = nullptr;
    bool isStartGameBtnActive = false;  // what this component last gave the start button
    std::string_view currentPowerTip;   // the key of the label's text, rewritten only when it changes
};

}  // namespace Quillfen::UI

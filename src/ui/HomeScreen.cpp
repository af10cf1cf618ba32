/*
 * Passes the home screen's buttons on to UIManager, and turns the stamina fraction into the start
 * button's state, the slider and the power label. The label is remembered as a text key, so one
 * refresh serves both a change of stamina and a change of language.
 */
#include "ui/HomeScreen.h"

#include <string_view>

#include "audio/SoundManager.h"
#include "platform/base/Math.h"
#include "platform/core/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/LanguageManager.h"
#include "ui/UIManager.h"

namespace Quillfen::UI {

using GameLogic::SoundManager;
using GameLogic::UIManager;

namespace {
constexpr std::string_view KPowerFull = "home.power_full";
constexpr std::string_view KPowerRecovering = "home.power_recovering";
constexpr float KReadyFraction = 0.5f;  // exactly half the stamina is enough to start
}  // namespace

void HomeScreen::Describe(Platform::Fields& fields) {
    fields.Reference("startGameBtn", startGameBtn);
    fields.Reference("settingBtn", settingBtn);
    fields.Reference("mapBtn", mapBtn);
    fields.Reference("powerBox", powerBox);
    fields.Reference("powerSlider", powerSlider);
    fields.Reference("powerTip", powerTip);
}

void HomeScreen::Start() {
    if (startGameBtn) startGameBtn->onClick.Subscribe(*this, [this] { StartGame(); });
    if (mapBtn) mapBtn->onClick.Subscribe(*this, [this] { OpenMapPopup(); });
    if (settingBtn) settingBtn->onClick.Subscribe(*this, [this] { OpenSettingPopup(); });
    if (powerBox) powerBox->SetActive(false);
}

void HomeScreen::StartGame() {
    if (UIManager* ui = UIManager::Instance) ui->StartGame();
}

void HomeScreen::OpenSettingPopup() {
    if (UIManager* ui = UIManager::Instance) ui->ShowSetting();
    if (SoundManager* sound = SoundManager::Instance) sound->PlayUIClick();
}

void HomeScreen::OpenMapPopup() {
    if (UIManager* ui = UIManager::Instance) ui->ShowMap();
    if (SoundManager* sound = SoundManager::Instance) sound->PlayUIClick();
}

void HomeScreen::SetStartButton(bool active) {
    // UpdatePowerSlider compares against this flag instead of the button, so the two have to
    // change together.
    isStartGameBtnActive = active;
    if (startGameBtn) startGameBtn->interactable = active;
}

void HomeScreen::ShowPowerBox() {
    // Blocks starting whatever the stamina is. A later UpdatePowerSlider with at least half
    // enables the button again but leaves the box showing.
    SetStartButton(false);
    if (powerBox) powerBox->SetActive(true);
}

void HomeScreen::HidePowerBox() {
    SetStartButton(true);
    if (powerBox) powerBox->SetActive(false);
}

void HomeScreen::UpdatePowerSlider(float newValue) {
    // Runs at every stamina write: the button and the label are only touched on a change.
    const float v = Platform::Clamp01(newValue);
    const bool ready = v >= KReadyFraction;
    if (ready != isStartGameBtnActive) SetStartButton(ready);
    if (powerSlider) powerSlider->SetValue(v);
    // The label turns to full only at the very top: 0.99 still reads as recovering, and 1.2 was
    // clamped to 1 and reads as full.
    const std::string_view tip = v >= 1 ? KPowerFull : KPowerRecovering;
    if (tip != currentPowerTip) {
        currentPowerTip = tip;
        // Called directly to write the text of the new key; the language need not have changed.
        OnLanguageChanged();
    }
}

void HomeScreen::OnLanguageChanged() {
    // While no key has been chosen, a language change leaves the label as it is.
    if (powerTip && !currentPowerTip.empty()) powerTip->SetText(GameLogic::LanguageManager::Text(currentPowerTip));
}

}  // namespace Quillfen::UI

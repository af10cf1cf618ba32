#include "ui/SettingScreen.h"

#include "audio/SoundManager.h"
#include "platform/Button.h"
#include "platform/Fields.h"
#include "platform/Slider.h"
#include "progress/DataManager.h"
#include "ui/SwitchButton.h"
#include "ui/UIManager.h"

namespace Quillfen::UI {

using GameLogic::DataManager;
using GameLogic::SoundManager;

void SettingScreen::Describe(Platform::Fields& fields) {
    fields.Reference("musicSlider", musicSlider);
    fields.Reference("soundSlider", soundSlider);
    fields.Reference("switchButton", switchButton);
    fields.Reference("creatorBtn", creatorBtn);
}

void SettingScreen::Start() {
    if (musicSlider) musicSlider->onValueChanged.Subscribe(*this, [this](float value) { MusicSliderChange(value); });
    if (soundSlider) soundSlider->onValueChanged.Subscribe(*this, [this](float value) { SoundSliderChange(value); });
    if (switchButton) switchButton->OnSwitchStateChanged.Subscribe(*this, [this](bool isOn) { OnMuteStateChanged(isOn); });
    if (creatorBtn) creatorBtn->onClick.Subscribe(*this, [this] { OpenCreatorCredits(); });
}

void SettingScreen::InitSetting() {
    if (musicSlider) musicSlider->SetValue(DataManager::GetMusicSetting());
    if (soundSlider) soundSlider->SetValue(DataManager::GetSoundSetting());
    if (switchButton) switchButton->SetState(DataManager::GetShakeToggle());
}

void SettingScreen::MusicSliderChange(float value) {
    if (SoundManager* sound = SoundManager::Instance) sound->SetMusicVolume(value);
    DataManager::UpdateMusicSetting(value);
}

void SettingScreen::SoundSliderChange(float value) {
    if (SoundManager* sound = SoundManager::Instance) sound->SetSFXVolume(value);
    DataManager::UpdateSoundSetting(value);
}

void SettingScreen::OnMuteStateChanged(bool isOn) { DataManager::SaveShakeToggle(isOn); }

void SettingScreen::OpenCreatorCredits() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayUIClick();
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->ShowCreditScreen();
}

}  // namespace Quillfen::UI

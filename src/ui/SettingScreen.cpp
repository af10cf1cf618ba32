/*
 * Ties the controls of the settings popup to the stored preferences. InitSetting copies the saved
 * values into the controls each time the popup opens, and the handlers registered in Start carry
 * changes the other way, into DataManager and, for sound and joystick, into the running systems
 * too. The joystick's four controls share one handler that reads them all again. Every control may
 * be missing from the scene, in which case its setting is left alone.
 */
#include "ui/SettingScreen.h"

#include <cstddef>

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "progress/DataManager.h"
#include "progress/LanguageManager.h"
#include "ui/ChoiceRow.h"
#include "ui/SaveCodePanel.h"
#include "ui/SwitchButton.h"
#include "ui/UIManager.h"

namespace Quillfen::UI {

using GameLogic::DataManager;
using GameLogic::SoundManager;
using JoystickOptions = Platform::PointerJoystick::Options;

void SettingScreen::Describe(Platform::Fields& fields) {
    fields.Reference("musicSlider", musicSlider);
    fields.Reference("soundSlider", soundSlider);
    fields.Reference("switchButton", switchButton);
    fields.Reference("vibrationUnavailable", vibrationUnavailable);
    fields.Reference("creatorBtn", creatorBtn);
    fields.Reference("leftHandedSwitch", leftHandedSwitch);
    fields.Reference("joystickSizeChoice", joystickSizeChoice);
    fields.Reference("deadZoneChoice", deadZoneChoice);
    fields.Reference("joystickModeChoice", joystickModeChoice);
    fields.Reference("reducedMotionSwitch", reducedMotionSwitch);
    fields.Reference("languageChoice", languageChoice);
    fields.Reference("saveCodePanel", saveCodePanel);
    fields.Reference("pageChoice", pageChoice);
    fields.Reference("pages", pages);
}

void SettingScreen::Start() {
    if (musicSlider) musicSlider->onValueChanged.Subscribe(*this, [this](float value) { MusicSliderChange(value); });
    if (soundSlider) soundSlider->onValueChanged.Subscribe(*this, [this](float value) { SoundSliderChange(value); });
    if (switchButton) switchButton->OnSwitchStateChanged.Subscribe(*this, [this](bool isOn) { OnMuteStateChanged(isOn); });
    if (creatorBtn) creatorBtn->onClick.Subscribe(*this, [this] { OpenCreatorCredits(); });
    if (leftHandedSwitch) leftHandedSwitch->OnSwitchStateChanged.Subscribe(*this, [this](bool) { OnJoystickOptionChanged(); });
    // The handlers ignore the event's value because OnJoystickOptionChanged asks each control for
    // its state.
    for (ChoiceRow* row : {joystickSizeChoice, deadZoneChoice, joystickModeChoice})
        if (row) row->OnChoiceChanged.Subscribe(*this, [this](int) { OnJoystickOptionChanged(); });
    if (reducedMotionSwitch)
        reducedMotionSwitch->OnSwitchStateChanged.Subscribe(*this, [this](bool isOn) { OnReducedMotionChanged(isOn); });
    if (languageChoice) languageChoice->OnChoiceChanged.Subscribe(*this, [this](int choice) { OnLanguageChosen(choice); });
    if (pageChoice) pageChoice->OnChoiceChanged.Subscribe(*this, [this](int page) { ShowPage(page); });
}

void SettingScreen::InitSetting() {
    if (musicSlider) musicSlider->SetValue(DataManager::GetMusicSetting());
    if (soundSlider) soundSlider->SetValue(DataManager::GetSoundSetting());
    // The switch gets its state even where it is about to be hidden. SetState raises no event, so
    // loading it does not save it again.
    if (switchButton) switchButton->SetState(DataManager::GetShakeToggle());
    // A switch that could change nothing would only mislead: the saved choice stays as it is.
    const bool canVibrate = Platform::Haptics::IsAvailable();
    if (switchButton) switchButton->gameObject().SetActive(canVibrate);
    if (vibrationUnavailable) vibrationUnavailable->SetActive(!canVibrate);

    const JoystickOptions options = DataManager::GetJoystickOptions();
    if (leftHandedSwitch) leftHandedSwitch->SetState(options.leftHanded);
    // The enumerator's value serves as the row's index, and OnJoystickOptionChanged casts it back.
    // The row's choices must therefore keep the order of the enumerators, or a saved size would
    // show and save as another.
    if (joystickSizeChoice) joystickSizeChoice->SetChoice(static_cast<int>(options.size));
    if (deadZoneChoice) deadZoneChoice->SetChoice(static_cast<int>(options.deadZone));
    if (joystickModeChoice) joystickModeChoice->SetChoice(options.fixed ? 1 : 0);
    if (reducedMotionSwitch) reducedMotionSwitch->SetState(DataManager::GetReducedMotion());
    if (languageChoice) languageChoice->SetChoice(static_cast<int>(GameLogic::LanguageManager::Current()));
    if (saveCodePanel) saveCodePanel->Refresh();
    // The page row is not reset, so the popup reopens on the page last chosen. Without a row, page
    // 0 shows.
    ShowPage(pageChoice ? pageChoice->GetChoice() : 0);
}

void SettingScreen::MusicSliderChange(float value) {
    // Without a SoundManager the volume is still stored.
    if (SoundManager* sound = SoundManager::Instance) sound->SetMusicVolume(value);
    DataManager::UpdateMusicSetting(value);
}

void SettingScreen::SoundSliderChange(float value) {
    if (SoundManager* sound = SoundManager::Instance) sound->SetSFXVolume(value);
    DataManager::UpdateSoundSetting(value);
}

// Despite the name, true means vibration is on: the value is stored as it comes, and InitSetting
// reads it back the same way.
void SettingScreen::OnMuteStateChanged(bool isOn) { DataManager::SaveShakeToggle(isOn); }

void SettingScreen::OpenCreatorCredits() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayUIClick();
    // The settings are not hidden. UIManager creates the credits popup later under the same root,
    // so it lies above them.
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->ShowCreditScreen();
}

void SettingScreen::OnJoystickOptionChanged() {
    // Starting from the saved options keeps the value of any field whose control is missing; a
    // default-built struct would overwrite it.
    JoystickOptions options = DataManager::GetJoystickOptions();
    if (leftHandedSwitch) options.leftHanded = leftHandedSwitch->IsOn();
    if (joystickSizeChoice) options.size = static_cast<Platform::PointerJoystick::Size>(joystickSizeChoice->GetChoice());
    if (deadZoneChoice) options.deadZone = static_cast<Platform::PointerJoystick::DeadZone>(deadZoneChoice->GetChoice());
    // Choice 1 is fixed and any other is floating, the reverse of the mapping in InitSetting.
    if (joystickModeChoice) options.fixed = joystickModeChoice->GetChoice() == 1;
    DataManager::SaveJoystickOptions(options);
    // The engine gets the same struct that was saved, so the change works without a restart.
    if (Platform::Engine* engine = Platform::Engine::Current()) engine->SetJoystickOptions(options);
}

void SettingScreen::OnReducedMotionChanged(bool reduced) { DataManager::SaveReducedMotion(reduced); }

void SettingScreen::OnLanguageChosen(int choice) {
    // Only choice 1 gives English; 0 and any unexpected index give Chinese.
    GameLogic::LanguageManager::SetLanguage(choice == 1 ? GameLogic::Language::English : GameLogic::Language::Chinese);
}

// Shows one page and hides the rest: with three pages, page 1 leaves only pages[1] active. An
// index outside the list hides them all. A null entry is skipped but still takes up its index.
void SettingScreen::ShowPage(int page) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == page);
}

}  // namespace Quillfen::UI

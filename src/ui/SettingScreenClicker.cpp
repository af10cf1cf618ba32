/*
 * Sends both kinds of tap through one handler, which hides the settings through UIManager, saving
 * the preferences, and then plays the click.
 */
#include "ui/SettingScreenClicker.h"

#include "audio/SoundManager.h"
#include "ui/UIManager.h"

namespace Quillfen::GameLogic {

void SettingScreenClicker::OnPointerClick() {
    if (UIManager* ui = UIManager::Instance) ui->HideSetting();
    if (SoundManager* sound = SoundManager::Instance) sound->PlayUIClick();
}

void SettingScreenClicker::OnButtonClick(Platform::Button&) { OnPointerClick(); }

}  // namespace Quillfen::GameLogic

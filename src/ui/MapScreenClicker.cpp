/*
 * Routes a tap to UIManager's in-flight or home way of closing the map, as last set through
 * SetInGame; the click sounds either way.
 */
#include "ui/MapScreenClicker.h"

#include "audio/SoundManager.h"
#include "ui/UIManager.h"

namespace Quillfen::GameLogic {

void MapScreenClicker::OnPointerClick() {
    if (UIManager* ui = UIManager::Instance) {
        if (isInGame)
            ui->HideMapInGame();
        else
            ui->HideMap();
    }
    if (SoundManager* sound = SoundManager::Instance) sound->PlayUIClick();
}

}  // namespace Quillfen::GameLogic

/*
 * A tap asks for the home screen in its crow-died case, then sets the crow resting; each step is
 * skipped when its object is absent.
 */
#include "ui/FailScreenClicker.h"

#include "crow/CrowController.h"
#include "crow/GameplayManager.h"
#include "ui/UIManager.h"

namespace Quillfen::GameLogic {

void FailScreenClicker::OnPointerClick() {
    // No click sound here.
    if (UIManager* ui = UIManager::Instance) ui->ShowHomeScreen(ShowHomeCase::CrowDie);
    if (GameplayManager* gameplay = GameplayManager::Instance; gameplay && gameplay->crowController)
        gameplay->crowController.get()->StartRest();
}

}  // namespace Quillfen::GameLogic

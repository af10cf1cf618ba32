/*
 * Passes the object's own position to its MonsterController as the patrol centre; without that
 * component it only logs a warning with the object's path.
 */
#include "world/MonsterRoamStarter.h"

#include "platform/base/Log.h"
#include "world/MonsterController.h"

namespace Quillfen::GameLogic {

void MonsterRoamStarter::Start() {
    if (MonsterController* monster = GetComponent<MonsterController>()) {
        monster->FlyAround(transform().position());
        return;
    }
    Platform::Log::Warning("MonsterRoamStarter on '" + gameObject().Path() + "' finds no MonsterController to start");
}

}  // namespace Quillfen::GameLogic

#include "world/MonsterManager.h"

#include "platform/Fields.h"
#include "platform/Scene.h"

namespace Quillfen::GameLogic {

MonsterManager* MonsterManager::Instance = nullptr;

void MonsterManager::Describe(Platform::Fields& fields) { fields.Reference("monsterList", monsterList); }

// The game runs one scene for its whole life and a later load only adds to it, so the first
// manager is kept simply by every later one giving way.
void MonsterManager::Awake() {
    if (Instance && Instance != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void MonsterManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Quillfen::GameLogic

/*
 * Fills the monster list from the scene's fields; nothing here moves a monster.
 */
#include "world/MonsterManager.h"

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"

namespace Quillfen::GameLogic {

void MonsterManager::Describe(Platform::Fields& fields) { fields.Reference("monsterList", monsterList); }


}  // namespace Quillfen::GameLogic

#include "world/MonsterManager.h"

#include "platform/Fields.h"
#include "platform/Scene.h"

namespace Quillfen::GameLogic {

void MonsterManager::Describe(Platform::Fields& fields) { fields.Reference("monsterList", monsterList); }


}  // namespace Quillfen::GameLogic

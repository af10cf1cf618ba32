#pragma once
// The world's one register of monsters. It only holds the designer's list; the monsters roam
// by themselves.
#include <vector>

#include "platform/core/Singleton.h"

namespace Quillfen::GameLogic {

class MonsterManager : public Platform::Singleton<MonsterManager> {
public:
    void Describe(Platform::Fields& fields) override;

    const std::vector<Platform::SceneObject*>& Monsters() const { return monsterList; }

private:
    std::vector<Platform::SceneObject*> monsterList;
};

}  // namespace Quillfen::GameLogic

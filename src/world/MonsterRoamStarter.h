#pragma once
// Starts the monster on its object roaming around the place it stands in the scene, on its
// first frame. Monsters without one stay where they are until something calls FlyAround.
#include "platform/core/Component.h"

namespace Quillfen::GameLogic {

class MonsterRoamStarter : public Platform::Component {
public:
    void Start() override;
};

}  // namespace Quillfen::GameLogic

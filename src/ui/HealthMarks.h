#pragma once
// The crow's health on the stamina bar: one mark per point left. A monster's hit takes a mark
// away while the crow flashes red, so the hit is told by a shape and a count, not by colour alone.
#include <vector>

#include "platform/core/Component.h"

namespace Quillfen::GameLogic {
class CrowController;
}

namespace Quillfen::UI {

class HealthMarks : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;

private:
    void ShowHealth(int health);

    GameLogic::CrowController* crow = nullptr;
    std::vector<Platform::SceneObject*> marks;  // the first `health` of them show
};

}  // namespace Quillfen::UI

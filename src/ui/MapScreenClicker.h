#pragma once
// A tap anywhere on the map popup closes it: during a flight it also resumes play.
#include "platform/core/Component.h"

namespace Quillfen::GameLogic {

class MapScreenClicker : public Platform::Component {
public:
    void OnPointerClick() override;

    // Kept between openings; only this changes it.
    void SetInGame(bool inGame) { isInGame = inGame; }
    bool IsInGame() const { return isInGame; }

private:
    bool isInGame = false;
};

}  // namespace Quillfen::GameLogic

#pragma once
// The map popup. It opens and closes with the flow and knows whether it was opened in flight;
// the mountain icons and the crow icon come with the map's artwork, so for now a refresh has
// nothing to place.
#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class Button;
}

namespace Quillfen::GameLogic {
class MapScreenClicker;
}

namespace Quillfen::UI {

class MapScreen : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;

    void UpdateMountainStatus();
    // The crow's world position and heading in degrees.
    void UpdateCrowStatus(Platform::Vec2 newPosition, float rotationAngle);
    void SetInGame(bool inGame);

private:
    void CloseMapScreen();

    Platform::Button* closeBtn = nullptr;
    GameLogic::MapScreenClicker* mapScreenClicker = nullptr;
};

}  // namespace Quillfen::UI

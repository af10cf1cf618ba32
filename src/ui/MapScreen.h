#pragma once
// The map popup: the whole world on one square, an icon per mountain drawn as the saved progress
// says, and the crow icon at the crow's place, turned to its heading. It shows a snapshot taken
// when it opens; in flight nothing moves meanwhile, since play is paused under it.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class Button;
class Image;
}  // namespace Platform

namespace Quillfen::GameLogic {
class MapScreenClicker;
}

namespace Quillfen::UI {

class MapScreen : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    // The first time the popup shows: the mountain icons are placed, once (mountains stay put).
    void Start() override;

    // From the saved progress, read afresh.
    void UpdateMountainStatus();
    // The crow's world position and its heading in degrees.
    void UpdateCrowStatus(Platform::Vec2 newPosition, float rotationAngle);
    void SetInGame(bool inGame);

private:
    void CloseMapScreen();

    std::vector<Platform::SceneObject*> mountainIcons;  // each with a MapMountainIcon and a rect
    Platform::Image* crowIcon = nullptr;                // drawn pointing up at rotation 0
    Platform::Button* closeBtn = nullptr;
    GameLogic::MapScreenClicker* mapScreenClicker = nullptr;
};

}  // namespace Quillfen::UI

#pragma once
// The map popup: the whole world on one square, an icon per mountain drawn as the saved progress
// says, and the crow icon at the crow's place, turned to its heading. It shows a snapshot taken
// when it opens; in flight nothing moves meanwhile, since play is paused under it. "你在这里"
// stands over the crow icon, and a tap on a mountain (each icon's Button lists this object) puts
// its name and what it asks in the title: "孤松岭 · 8 光可点亮"; an unknown one stays "???".
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/ui/ButtonListener.h"

namespace Platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Quillfen::GameLogic {
class MapScreenClicker;
}

namespace Quillfen::UI {

class MapMountainIcon;

class MapScreen : public Platform::ButtonListener {
public:
    void Describe(Platform::Fields& fields) override;
    // A mountain icon's tap.
    void OnButtonClick(Platform::Button& button) override;
    // The first time the popup shows: the mountain icons are placed, once (mountains stay put).
    void Start() override;

    // From the saved progress, read afresh; the title says "地图" again.
    void UpdateMountainStatus();
    // The crow's world position and its heading in degrees.
    void UpdateCrowStatus(Platform::Vec2 newPosition, float rotationAngle);
    void SetInGame(bool inGame);

private:
    void CloseMapScreen();
    void ShowMountain(const MapMountainIcon& icon);

    std::vector<Platform::SceneObject*> mountainIcons;  // each with a MapMountainIcon and a rect
    Platform::Image* crowIcon = nullptr;                // drawn pointing up at rotation 0
    Platform::Button* closeBtn = nullptr;
    Platform::RectTransform* hereText = nullptr;  // over the crow icon
    Platform::Text* infoText = nullptr;           // the title, which names a tapped mountain
    float hereAbove = 24;                         // canvas units from the crow icon's centre
    std::string title_;                           // the title as the scene gives it
    GameLogic::MapScreenClicker* mapScreenClicker = nullptr;
};

}  // namespace Quillfen::UI

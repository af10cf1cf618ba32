#pragma once
// The map popup: the whole world on one square, an icon per mountain drawn as the saved progress
// says, and the crow icon at the crow's place, turned to its heading. It shows a snapshot taken
// when it opens; in flight nothing moves meanwhile, since play is paused under it. "你在这里"
// stands over the crow icon, and a tap on a mountain (each icon's Button lists this object) puts
// its name and what it asks in the title: "孤松岭 · 8 光可点亮"; an unknown one stays "???".
// Beneath the icons the map shows light: a soft spot where each zone gathers it (brighter the more
// it holds now), a warm glow around each lit mountain, and a mark over the next one to light.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Sprite.h"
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
class StatusMap;
}  // namespace Quillfen::GameLogic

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
    Platform::Image& AddLight(const char* name, Platform::Vec2 at, Platform::Vec2 size);
    void MakeLightLayer();
    void ShowLight(const GameLogic::StatusMap& lit);

    std::vector<Platform::SceneObject*> mountainIcons;  // each with a MapMountainIcon and a rect
    Platform::Image* crowIcon = nullptr;                // drawn pointing up at rotation 0
    Platform::Button* closeBtn = nullptr;
    Platform::RectTransform* hereText = nullptr;  // over the crow icon
    Platform::Text* infoText = nullptr;           // the title, which names a tapped mountain
    float hereAbove = 24;                         // canvas units from the crow icon's centre
    std::string title_;                           // the title as the scene gives it
    GameLogic::MapScreenClicker* mapScreenClicker = nullptr;
    Platform::RectTransform* lightLayer = nullptr;  // under the icons; the light spots go in it
    Platform::SpriteHandle lightSprite;             // a soft round glow
    Platform::RectTransform* nextMark = nullptr;    // over the next mountain to light
    float nextMarkAbove = 42;                       // canvas units above the mountain icon's centre
    float zoneSpotMin = 20;                         // canvas units across, however small the zone
    float litGlowSize = 120;                        // canvas units across
    Platform::Color zoneColor{1.0f, 0.85f, 0.5f, 1.0f};
    Platform::Color litColor{1.0f, 0.7f, 0.35f, 1.0f};

    std::vector<Platform::Image*> zoneSpots_;  // one per zone of the flight guide, in its order
    std::vector<Platform::Image*> litGlows_;   // one per mountain icon, in its order
};

}  // namespace Quillfen::UI

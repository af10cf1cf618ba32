#pragma once
// One mountain on the map: lit or unlit picture, a sun on lit mountains, and its name once it
// has been discovered ("???" before).
#include <string>

#include "platform/base/Sprite.h"
#include "platform/core/Component.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Quillfen::UI {

class MapMountainIcon : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;

    void SetIcon(bool isActive);
    void UpdateName(bool isDiscovered);
    int GetMountainIndex() const { return mountainIndex; }
    const std::string& GetName() const { return originalName; }

private:
    int mountainIndex = 0;  // the mountain's own index, as the saved progress keys it
    Platform::SpriteHandle inactiveMountainIcon;
    Platform::SpriteHandle activeMountainIcon;
    Platform::Image* mountainIcon = nullptr;
    Platform::Image* sunIcon = nullptr;  // shown on lit mountains only
    Platform::Text* nameText = nullptr;
    std::string originalName;
};

}  // namespace Quillfen::UI

#pragma once
// One mountain on the map: lit or unlit picture, a sun on lit mountains, and its name once it
// has been discovered ("???" before). With a `nameKey` the name is that text of the language
// tables, in the player's language; `originalName` is then its Chinese.
#include <optional>
#include <string>

#include "platform/base/Sprite.h"
#include "platform/core/Component.h"
#include "progress/LanguageListener.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Quillfen::UI {

class MapMountainIcon : public Platform::Component, public GameLogic::LanguageListener {
public:
    void Describe(Platform::Fields& fields) override;
    void OnLanguageChanged() override;

    void SetIcon(bool isActive);
    void UpdateName(bool isDiscovered);
    int GetMountainIndex() const { return mountainIndex; }
    // In the player's language.
    const std::string& GetName() const;

private:
    int mountainIndex = 0;  // the mountain's own index, as the saved progress keys it
    Platform::SpriteHandle inactiveMountainIcon;
    Platform::SpriteHandle activeMountainIcon;
    Platform::Image* mountainIcon = nullptr;
    Platform::Image* sunIcon = nullptr;  // shown on lit mountains only
    Platform::Text* nameText = nullptr;
    std::string originalName;
    std::string nameKey;
    std::optional<bool> discovered_;  // as UpdateName last showed it
};

}  // namespace Quillfen::UI

#pragma once
// The label that floats at a mountain: its name, its plate (locked while the mountain is unlit)
// and under it what the mountain asks: the light it needs ("8 光可点亮"), "可点亮" once the light
// held is enough, "已点亮" once it is lit. With a `nameKey` the name is that text of the language
// tables, in the player's language; `mountainName` is then its Chinese.
#include <string>

#include "platform/core/Component.h"
#include "progress/LanguageListener.h"

namespace Platform {
class Image;
class Text;
}

namespace Quillfen::UI {

class MountainInfo : public Platform::Component, public GameLogic::LanguageListener {
public:
    static constexpr const char* KPlainPlate = "Art/name_mountain_bg";
    static constexpr const char* KLockedPlate = "Art/name_mountain_bg_lock";

    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void OnLanguageChanged() override;

    // An unlit mountain on the locked plate, with what lighting it takes.
    void ShowLightNeeded(int held, int needed);
    // A lit mountain on the plain plate.
    void ShowLit();
    int GetMountainIndex() const { return mountainIndex; }
    const std::string& GetMountainName() const;

private:
    enum class Ask { None, Light, CanLight, Lit };

    void SetPlate(const char* path);
    // What the mountain asks, in the player's language.
    void ShowAsk();

    int mountainIndex = 0;
    std::string mountainName;
    std::string nameKey;
    Platform::Text* mountainNameText = nullptr;
    Platform::Text* lightCountText = nullptr;
    Platform::SceneObject* lightInfoBox = nullptr;  // the box under the plate that holds the count
    Platform::Image* bgImage = nullptr;
    Ask ask_ = Ask::None;  // as last shown, to show again in another language
    int needed_ = 0;
};

}  // namespace Quillfen::UI

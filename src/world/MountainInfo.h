#pragma once
// The label that floats at a mountain: its name, its plate (locked while the mountain is unlit)
// and, while unlit, the light count held/needed in a box.
#include <string>

#include "platform/core/Component.h"

namespace Platform {
class Image;
class Text;
}

namespace Quillfen::UI {

class MountainInfo : public Platform::Component {
public:
    static constexpr const char* KPlainPlate = "Art/name_mountain_bg";
    static constexpr const char* KLockedPlate = "Art/name_mountain_bg_lock";

    void Describe(Platform::Fields& fields) override;
    void Start() override;

    // "12/30"; a count above the need shows as it is.
    void UpdateLightCount(int currentCount, int needCount);
    void ShowLightInfo();
    void HideLightInfo();
    int GetMountainIndex() const { return mountainIndex; }
    const std::string& GetMountainName() const { return mountainName; }

private:
    void SetPlate(const char* path);

    int mountainIndex = 0;
    std::string mountainName;
    Platform::Text* mountainNameText = nullptr;
    Platform::Text* lightCountText = nullptr;
    Platform::SceneObject* lightInfoBox = nullptr;  // shown only while the mountain is unlit
    Platform::Image* bgImage = nullptr;
};

}  // namespace Quillfen::UI

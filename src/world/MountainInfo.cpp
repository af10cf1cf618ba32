/*
 * Writes a mountain's label: the name once at start, the count on request, and the plate together
 * with the count box. ShowLightInfo and HideLightInfo are the two states, and each sets both plate
 * and box. UpdateLightCount changes the text alone, so it neither shows nor hides the box.
 */
#include "world/MountainInfo.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Quillfen::UI {

void MountainInfo::Describe(Platform::Fields& fields) {
    fields.Field("mountainIndex", mountainIndex);
    fields.Field("mountainName", mountainName);
    fields.Reference("mountainNameText", mountainNameText);
    fields.Reference("lightCountText", lightCountText);
    fields.Reference("lightInfoBox", lightInfoBox);
    fields.Reference("bgImage", bgImage);
}

void MountainInfo::Start() {
    if (mountainNameText) mountainNameText->SetText(mountainName);
}

void MountainInfo::UpdateLightCount(int currentCount, int needCount) {
    if (lightCountText) lightCountText->SetText(std::to_string(currentCount) + "/" + std::to_string(needCount));
}

void MountainInfo::SetPlate(const char* path) {
    if (!bgImage) return;
    // A missing plate leaves the image without a sprite.
    const Platform::Resources* assets = Platform::Resources::Current();
    // Assigned even when nothing was loaded, so the plate of the previous state does not linger.
    bgImage->sprite = assets ? assets->LoadSprite(path) : nullptr;
}

void MountainInfo::ShowLightInfo() {
    SetPlate(KLockedPlate);
    if (lightInfoBox) lightInfoBox->SetActive(true);
}

void MountainInfo::HideLightInfo() {
    SetPlate(KPlainPlate);
    if (lightInfoBox) lightInfoBox->SetActive(false);
}

}  // namespace Quillfen::UI

#include "world/MountainInfo.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LanguageManager.h"

namespace Quillfen::UI {

void MountainInfo::Describe(Platform::Fields& fields) {
    fields.Field("mountainIndex", mountainIndex);
    fields.Field("mountainName", mountainName);
    fields.Reference("mountainNameText", mountainNameText);
    fields.Reference("lightCountText", lightCountText);
    fields.Reference("lightInfoBox", lightInfoBox);
    fields.Reference("bgImage", bgImage);
}

// Both plates are read with the scene: the first docking swaps them in a frame of play.
void MountainInfo::Awake() {
    if (const Platform::Resources* assets = Platform::Resources::Current()) {
        assets->LoadSprite(KPlainPlate);
        assets->LoadSprite(KLockedPlate);
    }
}

void MountainInfo::Start() {
    if (mountainNameText) mountainNameText->SetText(mountainName);
}

void MountainInfo::ShowLightNeeded(int held, int needed) {
    SetPlate(KLockedPlate);
    if (lightInfoBox) lightInfoBox->SetActive(true);
    if (!lightCountText) return;
    if (held >= needed)
        lightCountText->SetText(GameLogic::LanguageManager::KOpenMountain);
    else
        lightCountText->SetText(std::to_string(needed) + " " + std::string(GameLogic::LanguageManager::KLightToOpen));
}

void MountainInfo::ShowLit() {
    SetPlate(KPlainPlate);
    if (lightInfoBox) lightInfoBox->SetActive(true);
    if (lightCountText) lightCountText->SetText(GameLogic::LanguageManager::KLitMountain);
}

void MountainInfo::SetPlate(const char* path) {
    if (!bgImage) return;
    // A missing plate leaves the image without a sprite.
    const Platform::Resources* assets = Platform::Resources::Current();
    bgImage->sprite = assets ? assets->LoadSprite(path) : nullptr;
}

}  // namespace Quillfen::UI

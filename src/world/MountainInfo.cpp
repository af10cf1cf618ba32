/*
 * Keeps a mountain's label in step with two separate inputs, what the mountain asks and the
 * player's language. The Show calls store the ask and draw it through ShowAsk, while a language
 * change draws again from the stored ask, so it needs no arguments from the network. The scene
 * parts may be left unset, and each is checked before it is used.
 */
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
    fields.Field("nameKey", nameKey);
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

// Takes the same path as a language change, so an ask stored before the first frame is drawn again
// rather than lost.
void MountainInfo::Start() { OnLanguageChanged(); }

void MountainInfo::OnLanguageChanged() {
    if (mountainNameText) mountainNameText->SetText(GetMountainName());
    ShowAsk();
}

// An empty nameKey falls back to mountainName, which then reads the same in every language.
const std::string& MountainInfo::GetMountainName() const {
    return nameKey.empty() ? mountainName : GameLogic::LanguageManager::Text(nameKey);
}

void MountainInfo::ShowLightNeeded(int held, int needed) {
    SetPlate(KLockedPlate);
    if (lightInfoBox) lightInfoBox->SetActive(true);
    // Equality is enough: 8 held of 8 needed gives CanLight, 7 gives Light. Only the outcome is
    // stored, not `held`, so a change in the light held shows after another call.
    ask_ = held >= needed ? Ask::CanLight : Ask::Light;
    needed_ = needed;
    ShowAsk();
}

void MountainInfo::ShowLit() {
    SetPlate(KPlainPlate);
    if (lightInfoBox) lightInfoBox->SetActive(true);
    ask_ = Ask::Lit;
    ShowAsk();
}

void MountainInfo::ShowAsk() {
    using GameLogic::LanguageManager;
    if (!lightCountText) return;
    switch (ask_) {
        case Ask::None: break;
        case Ask::Light: lightCountText->SetText(LanguageManager::Fill(LanguageManager::KLightToOpen, std::to_string(needed_))); break;
        case Ask::CanLight: lightCountText->SetText(LanguageManager::Text(LanguageManager::KCanLight)); break;
        case Ask::Lit: lightCountText->SetText(LanguageManager::Text(LanguageManager::KLitMountain)); break;
    }
}

void MountainInfo::SetPlate(const char* path) {
    if (!bgImage) return;
    // A missing plate leaves the image without a sprite.
    const Platform::Resources* assets = Platform::Resources::Current();
    bgImage->sprite = assets ? assets->LoadSprite(path) : nullptr;
}

}  // namespace Quillfen::UI

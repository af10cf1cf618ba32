/*
 * Sets the sprite of its object's image from a path held in the language tables, on waking and on
 * a language change, both by way of OnLanguageChanged.
 */
#include "ui/LocalizedImage.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "progress/LanguageManager.h"

namespace Quillfen::UI {

void LocalizedImage::Describe(Platform::Fields& fields) { fields.Field("key", key); }

void LocalizedImage::Awake() { OnLanguageChanged(); }

void LocalizedImage::OnLanguageChanged() {
    auto* image = gameObject().GetComponent<Platform::Image>();
    const Platform::Resources* assets = Platform::Resources::Current();
    if (!image || !assets || key.empty()) return;
    // A failed load keeps the picture now showing.
    if (Platform::SpriteHandle picture = assets->LoadSprite(GameLogic::LanguageManager::Text(key)))
        image->sprite = std::move(picture);
}

}  // namespace Quillfen::UI

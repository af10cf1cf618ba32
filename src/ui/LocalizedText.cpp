/*
 * Fills a label from the language tables; waking, a new key and a language change all go through
 * OnLanguageChanged.
 */
#include "ui/LocalizedText.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "progress/LanguageManager.h"

namespace Quillfen::UI {

void LocalizedText::Describe(Platform::Fields& fields) { fields.Field("key", key); }

void LocalizedText::Awake() { OnLanguageChanged(); }

void LocalizedText::SetKey(std::string_view newKey) {
    key = newKey;
    OnLanguageChanged();
}

void LocalizedText::OnLanguageChanged() {
    // With no key the label keeps the text it has.
    if (key.empty()) return;
    if (auto* label = gameObject().GetComponent<Platform::Text>()) label->SetText(GameLogic::LanguageManager::Text(key));
}

}  // namespace Quillfen::UI

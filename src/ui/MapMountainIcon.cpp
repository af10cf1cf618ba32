/*
 * Draws one mountain's state on the map from two flags its caller passes in: lit picks the picture
 * and the sun, discovered picks the name or the placeholder. The discovered flag is remembered, so
 * a language change can redraw the name without asking for the saved progress.
 */
#include "ui/MapMountainIcon.h"

#include <string_view>

#include "platform/core/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LanguageManager.h"

namespace Quillfen::UI {

namespace {
constexpr std::string_view KUnknownName = "???";
}

void MapMountainIcon::Describe(Platform::Fields& fields) {
    fields.Field("mountainIndex", mountainIndex);
    fields.Field("inactiveMountainIcon", inactiveMountainIcon);
    fields.Field("activeMountainIcon", activeMountainIcon);
    fields.Reference("mountainIcon", mountainIcon);
    fields.Reference("sunIcon", sunIcon);
    fields.Reference("nameText", nameText);
    fields.Field("originalName", originalName);
    fields.Field("nameKey", nameKey);
}

void MapMountainIcon::SetIcon(bool isActive) {
    if (mountainIcon) mountainIcon->sprite = isActive ? activeMountainIcon : inactiveMountainIcon;
    if (sunIcon) sunIcon->gameObject().SetActive(isActive);
}

void MapMountainIcon::UpdateName(bool isDiscovered) {
    discovered_ = isDiscovered;
    if (!nameText) return;
    if (!isDiscovered)
        nameText->SetText(KUnknownName);
    else
        nameText->SetText(GetName());
}

const std::string& MapMountainIcon::GetName() const {
    return nameKey.empty() ? originalName : GameLogic::LanguageManager::Text(nameKey);
}

void MapMountainIcon::OnLanguageChanged() {
    // Empty until UpdateName has first run, so an earlier language change leaves the label alone.
    // A stored false still counts as a value.
    if (discovered_) UpdateName(*discovered_);
}

}  // namespace Quillfen::UI

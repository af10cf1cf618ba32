/*
 * Draws the map from the saved progress and the places the world's managers give. Start places the
 * mountain icons, builds one light image per zone and per icon, and then fills in the status.
 * UpdateMountainStatus reads the progress afresh on each call and hands the lit map to ShowLight,
 * which only recolours and switches the images already built. The crow is moved separately by
 * UpdateCrowStatus. A tap writes over the title, and the next UpdateMountainStatus puts it back.
 */
#include "ui/MapScreen.h"

#include <algorithm>
#include <span>

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "ui/MapMountainIcon.h"
#include "ui/LocalizedText.h"
#include "ui/MapScreenClicker.h"
#include "ui/UIManager.h"
#include "ui/FlightGuide.h"
#include "ui/UIMapper.h"
#include "platform/ui/Text.h"
#include "progress/LanguageManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"
#include "world/ZoneController.h"

namespace Quillfen::UI {

namespace {
// The crow's picture points up, a heading of 90 degrees.
constexpr float KCrowIconTurn = 270.0f;
}

void MapScreen::Describe(Platform::Fields& fields) {
    fields.Reference("mountainIcons", mountainIcons);
    fields.Reference("crowIcon", crowIcon);
    fields.Reference("closeBtn", closeBtn);
    fields.Reference("hereText", hereText);
    fields.Reference("infoText", infoText);
    fields.Field("hereAbove", hereAbove);
    fields.Reference("mapScreenClicker", mapScreenClicker);
    fields.Reference("lightLayer", lightLayer);
    fields.Field("lightSprite", lightSprite);
    fields.Reference("nextMark", nextMark);
    fields.Field("nextMarkAbove", nextMarkAbove);
    fields.Field("zoneSpotMin", zoneSpotMin, Platform::FieldRule::NonNegative);
    fields.Field("litGlowSize", litGlowSize, Platform::FieldRule::NonNegative);
    fields.Field("zoneColor", zoneColor);
    fields.Field("litColor", litColor);
}

void MapScreen::Start() {
    // Taken before a tap can write over it; UpdateMountainStatus falls back on this copy when the
    // title has no LocalizedText.
    if (infoText && title_.empty()) title_ = infoText->text();
    if (closeBtn) closeBtn->onClick.Subscribe(*this, [this] { CloseMapScreen(); });
    const ::MountainManager* mountains = ::MountainManager::Instance;
    for (Platform::SceneObject* object : mountainIcons) {
        const MapMountainIcon* icon = object ? object->GetComponent<MapMountainIcon>() : nullptr;
        UIMapper* mapper = UIMapper::Instance;
        // An icon that can't be looked up or mapped keeps its place from the scene.
        if (!icon || !mountains || !mapper) continue;
        const Platform::Vec3 position = mountains->GetMountainPosition(icon->GetMountainIndex());
        mapper->UpdateUIPosition(object->GetComponent<Platform::RectTransform>(), position.xy());
    }
    // The order matters: the glows copy the places the loop above gave the icons, and the status
    // update ends in ShowLight, which needs the images made here.
    MakeLightLayer();
    UpdateMountainStatus();
}

// Made once, the first time the map shows: the zones and mountains stay where they are.
void MapScreen::MakeLightLayer() {
    // Returning here leaves both image lists empty, so ShowLight's loops have nothing to go
    // through and the next mark stays hidden.
    const UIMapper* mapper = UIMapper::Instance;
    if (!lightLayer || !mapper) return;
    if (const FlightGuide* guide = gameObject().scene().FindComponent<FlightGuide>()) {
        for (const GameLogic::ZoneController* zone : guide->Zones()) {
            // A zone without a collider is taken as a point at its own position, so its spot gets
            // its size from zoneSpotMin.
            const Platform::Rect area = zone->ZoneCollider ? zone->ZoneCollider->bounds()
                                                           : Platform::Rect{zone->transform().position().xy(), zone->transform().position().xy()};
            const Platform::Vec2 size = mapper->MapSizeToUI(area.Size());
            // Each side has its own minimum: with zoneSpotMin at 20, a zone that maps to 50 by 8
            // units gets a spot of 50 by 20. The push order keeps zoneSpots_ in step with the
            // guide's zones, which ShowLight pairs by index.
            zoneSpots_.push_back(&AddLight("ZoneLight", area.Center(),
                                           {std::max(size.x, zoneSpotMin), std::max(size.y, zoneSpotMin)}));
        }
    }
    for (Platform::SceneObject* object : mountainIcons) {
        const auto* icon = object ? object->GetComponent<Platform::RectTransform>() : nullptr;
        // Made even for an entry with no object, so that litGlows_ and mountainIcons keep the same
        // indices.
        Platform::Image& glow = AddLight("MountainLight", {}, {litGlowSize, litGlowSize});
        // Replaces the place AddLight gave it. Copying an anchored position lines the two up only
        // while the light layer and the icons' parent measure from the same point.
        if (icon) glow.GetComponent<Platform::RectTransform>()->anchoredPosition = icon->anchoredPosition;
        litGlows_.push_back(&glow);
    }
}

// `at` is in world units and goes through the mapper, while `size` is already in canvas units. The
// caller must have checked lightLayer, which becomes the parent.
Platform::Image& MapScreen::AddLight(const char* name, Platform::Vec2 at, Platform::Vec2 size) {
    Platform::SceneObject& object = gameObject().scene().CreateObject(name, &lightLayer->gameObject());
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.sizeDelta = size;
    if (UIMapper* mapper = UIMapper::Instance) mapper->UpdateUIPosition(&rect, at);
    auto& image = object.AddComponent<Platform::Image>();
    image.sprite = lightSprite;
    // Lights take no pointer hits, so a tap goes to whatever else lies there.
    image.raycastTarget = false;
    return image;
}

// Zone spots by the light they hold now (a faint spot where it gathers at times), glows around
// the lit mountains, the mark over the next one.
void MapScreen::ShowLight(const GameLogic::StatusMap& lit) {
    if (FlightGuide* guide = gameObject().scene().FindComponent<FlightGuide>()) {
        // Comes before Spots is read, since the counts found there set the brightness below.
        guide->CountLight({});
        const std::span<const FlightGuide::LightSpot> spots = guide->Spots();
        for (std::size_t i = 0; i < zoneSpots_.size() && i < spots.size(); ++i) {
            // At least 1, so that a zone with a maximum of 0 doesn't divide by zero.
            const int most = std::max(guide->Zones()[i]->MaxLightPoints, 1);
            const float share = Platform::Clamp01(static_cast<float>(spots[i].count) / static_cast<float>(most));
            // The alpha runs from 0.2 to 0.65 of zoneColor's own. A zone holding 6 of 12 has a
            // share of 0.5 and gets 0.2 + 0.225 = 0.425 of it.
            zoneSpots_[i]->color = {zoneColor.r, zoneColor.g, zoneColor.b, zoneColor.a * (0.2f + 0.45f * share)};
        }
    }
    const ::MountainManager* mountains = ::MountainManager::Instance;
    const GameLogic::MountainController* next = mountains ? mountains->GetNextMountain() : nullptr;
    bool marked = false;
    for (std::size_t i = 0; i < mountainIcons.size() && i < litGlows_.size(); ++i) {
        const MapMountainIcon* icon = mountainIcons[i] ? mountainIcons[i]->GetComponent<MapMountainIcon>() : nullptr;
        if (!icon) continue;
        litGlows_[i]->color = litColor;
        litGlows_[i]->gameObject().SetActive(lit.Get(icon->GetMountainIndex()));
        // The next mountain is matched by its index, not by its place in the list, so the icons
        // may stand in any order.
        if (nextMark && next && icon->GetMountainIndex() == next->GetMountainIndex()) {
            nextMark->anchoredPosition = mountainIcons[i]->GetComponent<Platform::RectTransform>()->anchoredPosition +
                                         Platform::Vec2{0, nextMarkAbove};
            marked = true;
        }
    }
    // Also hides the mark left from an earlier opening when there is no next mountain or no icon
    // for it.
    if (nextMark) nextMark->gameObject().SetActive(marked);
}

void MapScreen::UpdateMountainStatus() {
    // The title in the player's language, which may have changed since the map was made.
    if (auto* title = infoText ? infoText->gameObject().GetComponent<LocalizedText>() : nullptr)
        title->OnLanguageChanged();
    else if (infoText && !title_.empty())
        infoText->SetText(title_);
    // Both maps are read once and used for the whole pass, so the icons and the glows agree with
    // each other.
    const GameLogic::StatusMap discovered = GameLogic::DataManager::GetMountainDiscoverStatus();
    const GameLogic::StatusMap lit = GameLogic::DataManager::GetMountainLightStatus();
    for (Platform::SceneObject* object : mountainIcons) {
        MapMountainIcon* icon = object ? object->GetComponent<MapMountainIcon>() : nullptr;
        if (!icon) continue;
        // An index the saved maps lack counts as neither discovered nor lit.
        const int index = icon->GetMountainIndex();
        // A mountain the player has lit is known, whether or not its discovery was ever saved.
        icon->UpdateName(discovered.Get(index) || lit.Get(index));
        icon->SetIcon(lit.Get(index));
    }
    ShowLight(lit);
}

// A heading of 90 gives 90 + 270 = 360, the picture as drawn, pointing up; a heading of 0 gives
// 270, a quarter turn back from that.
void MapScreen::UpdateCrowStatus(Platform::Vec2 newPosition, float rotationAngle) {
    if (!crowIcon) return;
    if (UIMapper* mapper = UIMapper::Instance)
        mapper->UpdateUIPosition(crowIcon->GetComponent<Platform::RectTransform>(), newPosition);
    // Absolute: whatever the icon's parents are turned by, the icon ends up at this angle.
    crowIcon->transform().SetRotation(rotationAngle + KCrowIconTurn);
    // Read after the mapper has moved the icon, so the caption lands over the new place and not
    // the last one.
    if (const auto* crow = crowIcon->GetComponent<Platform::RectTransform>(); crow && hereText)
        hereText->anchoredPosition = crow->anchoredPosition + Platform::Vec2{0, hereAbove};
}

void MapScreen::OnButtonClick(Platform::Button& button) {
    if (const MapMountainIcon* icon = button.gameObject().GetComponent<MapMountainIcon>()) ShowMountain(*icon);
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

void MapScreen::ShowMountain(const MapMountainIcon& icon) {
    if (!infoText) return;
    using GameLogic::LanguageManager;
    const int index = icon.GetMountainIndex();
    const bool lit = GameLogic::DataManager::GetMountainLightStatus().Get(index);
    // The same rule as in UpdateMountainStatus, so the title never hides a name that the icon
    // shows.
    const bool known = lit || GameLogic::DataManager::GetMountainDiscoverStatus().Get(index);
    std::string line = known ? icon.GetName() : LanguageManager::Text(LanguageManager::KUnknownMountain);
    line += " · ";
    if (lit) {
        line += LanguageManager::Text(LanguageManager::KLitMountain);
    } else if (!known) {
        line += LanguageManager::Text(LanguageManager::KNotFoundYet);
    } else {
        const ::MountainManager* mountains = ::MountainManager::Instance;
        const GameLogic::MountainController* mountain = mountains ? mountains->GetMountainByIndex(index) : nullptr;
        const int needed = mountain ? mountain->GetLightNeeded() : 0;
        // Holding exactly the amount is enough: for a mountain that needs 8, a count of 8 says it
        // can be lit, while 7 gives the line with the 8 filled in.
        if (GameLogic::DataManager::GetUserLightCount() >= needed)
            line += LanguageManager::Text(LanguageManager::KCanLight);
        else
            line += LanguageManager::Fill(LanguageManager::KLightToOpen, std::to_string(needed));
    }
    infoText->SetText(line);
}

void MapScreen::SetInGame(bool inGame) {
    if (mapScreenClicker) mapScreenClicker->SetInGame(inGame);
}

void MapScreen::CloseMapScreen() {
    // Resumes play whether the map was opened at home or in flight.
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->HideMapInGame();
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

}  // namespace Quillfen::UI

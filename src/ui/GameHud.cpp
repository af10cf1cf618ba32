// Sections: fields and attachment; stamina binding; light counter and collect flight;
// count-down; banners.
#include "ui/GameHud.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "crow/CrowController.h"
#include "crow/GameplayManager.h"
#include "platform/core/Fields.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/LanguageManager.h"
#include "ui/CollectAnimation.h"
#include "ui/GameBannerTip.h"
#include "ui/HomeScreen.h"
#include "world/LightPointManager.h"

namespace Quillfen::UI {

using GameLogic::DataManager;
using GameLogic::LanguageManager;
using Platform::Clamp01;
using Platform::SceneObject;

// ---- Fields and attachment ------------------------------------------------------------------

void GameHud::Describe(Platform::Fields& fields) {
    fields.Reference("gameScreenCanvas", gameScreenCanvas);
    fields.Reference("powerCenter", powerCenter);
    fields.Reference("powerBar", powerBar_);
    fields.Reference("powerSlider1", powerSlider1);
    fields.Reference("powerSlider2", powerSlider2);
    fields.TemplateReference("flyingLightPointPrefab", flyingLightPointPrefab);
    fields.Reference("powerIcon", powerIcon);
    fields.Field("rotationCurve", rotationCurve);
    fields.Reference("numberText", numberText_);
    fields.Field("animationDuration", animationDuration);
    fields.Reference("lightCountText", lightCountText_);
}

const Platform::Text* GameHud::lightCountText() const { return lightCountText_.get(); }

const Platform::Text* GameHud::numberText() const { return numberText_.get(); }

void GameHud::ShowIn(const Popup<::GameBannerTip>& banner, HomeScreen* homeScreenScript) {
    gameBanner_ = &banner;
    homeScreenScript_ = Platform::Handle<HomeScreen>::Of(homeScreenScript);
}

void GameHud::Start() { ListenToThePlay(); }

// The stamina listeners do nothing from now on.
void GameHud::OnDestroy() {
    staminaListener_.Unsubscribe();
    maxStaminaListener_.Unsubscribe();
    boundCrow_ = {};
}

// What the crow and the light points report, for as long as this lives.
void GameHud::ListenToThePlay() {
    if (GameLogic::LightPointManager* lights = GameLogic::LightPointManager::Instance)
        lights->LightPointTaken.Subscribe(*this, [this](Platform::Vec3 from) { PlayCollectLightPoint(from); });
    const GameLogic::GameplayManager* gameplay = GameLogic::GameplayManager::Instance;
    GameLogic::CrowController* crow = gameplay ? gameplay->crowController.get() : nullptr;
    if (!crow) return;
    crow->StaminaLow.Subscribe(*this, [this] { ShowStaminaTip(); });
    crow->BannerTimeUp.Subscribe(*this, [this] { HideGameBannerTip(); });
    crow->MountainDiscovered.Subscribe(*this, [this](std::string_view name) { ShowMountainDiscoverTip(name); });
    crow->EnoughLightFor.Subscribe(*this, [this](std::string_view name) { ShowMountainLightTip(name); });
    crow->LightSpent.Subscribe(*this, [this](int held, int left) { PlayNumberUpdate(held, left); });
}

// ---- Stamina binding ------------------------------------------------------------------------

void GameHud::BindCrow(GameLogic::CrowController* crow) {
    if (!crow) return;
    // Every flight start binds the same crow again; one pair of listeners is enough, and pairs
    // piling up over a long session would only deliver the same values again.
    if (boundCrow_.get() == crow) return;
    boundCrow_ = Platform::Handle<GameLogic::CrowController>(*crow);
    // Nothing is pushed now: the crow writes its stamina in every physics step anyway. The
    // listeners go with the crow's properties, or with the HUD.
    staminaListener_ = crow->Stamina.Changed.Subscribe(
        [this, crow](const float& stamina) { ShowStaminaFraction(stamina / crow->MaxStamina); });
    maxStaminaListener_ = crow->MaxStamina.Changed.Subscribe(
        [this, crow](const float& maxStamina) { ShowStaminaFraction(crow->Stamina / maxStamina); });
}

void GameHud::ShowStaminaFraction(float fraction) {
    // Unclamped: the sliders keep to their range, the home screen clamps.
    UpdatePowerPlayMode(fraction);
    if (HomeScreen* home = homeScreenScript_.get()) home->UpdatePowerSlider(fraction);
}

void GameHud::UpdatePowerPlayMode(float percent) {
    if (Platform::Slider* slider = powerSlider1.get()) slider->SetValue(percent);
    if (Platform::Slider* slider = powerSlider2.get()) slider->SetValue(percent);
}

// ---- Light counter and collect flight -------------------------------------------------------

void GameHud::UpdateLightCount() {
    if (Platform::Text* count = lightCountText_.get()) count->SetText(std::to_string(DataManager::GetUserLightCount()));
}

void GameHud::PlayCollectLightPoint(Platform::Vec3 fromPosition) {
    if (SceneObject* icon = IdleCollectIcon()) {
        icon->transform().SetPosition(fromPosition);
        if (auto* flight = icon->GetComponent<CollectAnimation>())
            flight->StartArcMotion(fromPosition, gameScreenCanvas.get(), powerCenter.get());
    }
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayCollectLightFly();
}

void GameHud::ReserveCollectIcons() {
    if (!flyingLightPointPrefab) return;
    collectIcons.reserve(collectIcons.size() + KReservedCollectIcons);
    for (int i = 0; i < KReservedCollectIcons; ++i) NewCollectIcon().SetActive(false);
}

// Icons that have landed wait hidden for the next flight; a new one is made only when all fly.
SceneObject* GameHud::IdleCollectIcon() {
    for (SceneObject* icon : collectIcons)
        if (!icon->activeSelf()) {
            icon->SetActive(true);
            return icon;
        }
    if (!flyingLightPointPrefab) return nullptr;
    return &NewCollectIcon();
}

SceneObject& GameHud::NewCollectIcon() {
    SceneObject& icon = Platform::Instantiate(gameObject().scene(), *flyingLightPointPrefab, nullptr);
    if (auto* flight = icon.GetComponent<CollectAnimation>())
        flight->Landed.Subscribe(*this, [this] { CollectLightPoint(); });
    collectIcons.push_back(&icon);
    return icon;
}

void GameHud::CollectLightPoint() {
    UpdateLightCount();
    StartRoutine(RotateIcon());
}

Platform::Routine GameHud::RotateIcon() {
    // Spins started close together add up; the first to end snaps the icon back.
    for (float elapsed = 0; elapsed < rotationDuration;) {
        const float dt = Platform::Time::deltaTime();
        const float turnsPerSecond = rotationCurve.Evaluate(elapsed / rotationDuration);
        if (SceneObject* spun = powerIcon.get()) {
            Platform::Transform& icon = spun->transform();
            icon.SetLocalRotation(icon.localRotation() - turnsPerSecond * 360.0f * dt);  // clockwise
        }
        elapsed += dt;
        co_await Platform::Wait::NextFrame();
    }
    if (SceneObject* spun = powerIcon.get()) spun->transform().SetRotation(0);
}

// ---- Count-down -----------------------------------------------------------------------------

void GameHud::PlayNumberUpdate(int startValue, int endValue) {
    // The light was spent before the count-down starts: the counter shows what is held now.
    UpdateLightCount();
    // Nothing spent (a mountain that asks for no light): a count-down would only repeat the counter.
    if (startValue == endValue) return;
    StartRoutine(AnimateNumber(startValue, endValue));
    StartRoutine(ShowNumberWhileCounting());
}

void GameHud::HideNumber() { SetNumberAlpha(0); }

// The latest count-down owns the label: it shows at once, stays a moment after the count ends,
// then fades out; an earlier showing that is still running gives way.
Platform::Routine GameHud::ShowNumberWhileCounting() {
    const int showing = ++numberShowings_;
    SetNumberAlpha(1);
    for (float elapsed = 0; elapsed < animationDuration + numberHoldDuration;) {
        co_await Platform::Wait::NextFrame();
        if (showing != numberShowings_) co_return;
        elapsed += Platform::Time::deltaTime();
    }
    for (float elapsed = 0; elapsed < numberFadeDuration;) {
        co_await Platform::Wait::NextFrame();
        if (showing != numberShowings_) co_return;
        elapsed += Platform::Time::deltaTime();
        SetNumberAlpha(1 - Clamp01(elapsed / numberFadeDuration));
    }
}

void GameHud::SetNumberAlpha(float alpha) {
    if (Platform::Text* number = numberText_.get()) number->color.a = alpha;
}

Platform::Routine GameHud::AnimateNumber(int startValue, int endValue) {
    // The first value shown is already one frame into the count-down.
    for (float elapsed = 0;;) {
        if (elapsed >= animationDuration) {
            if (Platform::Text* number = numberText_.get()) number->SetText(std::to_string(endValue));
            co_return;
        }
        elapsed += Platform::Time::deltaTime();
        const float v = static_cast<float>(startValue) +
                        static_cast<float>(endValue - startValue) * Clamp01(elapsed / animationDuration);
        // The default rounding mode takes an exact half to the even neighbour.
        if (Platform::Text* number = numberText_.get()) number->SetText(std::to_string(static_cast<long>(std::nearbyint(v))));
        co_await Platform::Wait::NextFrame();
    }
}

// ---- Banners --------------------------------------------------------------------------------

void GameHud::ShowBanner(std::string_view key, std::string_view name) {
    LanguageManager::FillInto(bannerText_, key, name);
    if (gameBanner_) {
        gameBanner_->Show();
        if (::GameBannerTip* tip = gameBanner_->script()) tip->ShowTip(bannerText_);
    }
    bannerShown_ = true;
}

void GameHud::ShowMountainLightTip(std::string_view mountainName) { ShowBanner(LanguageManager::KOpenMountain, mountainName); }

void GameHud::ShowMountainDiscoverTip(std::string_view mountainName) {
    ShowBanner(LanguageManager::KDiscoverMountain, mountainName);
}

void GameHud::ShowStaminaTip() { ShowBanner(LanguageManager::KPowerNotice); }

void GameHud::HideGameBannerTip() {
    if (SceneObject* banner = gameBanner_ ? gameBanner_->object() : nullptr) {
        if (!banner->activeInHierarchy()) return;
        if (::GameBannerTip* tip = gameBanner_->script()) tip->HideTip();
    }
    bannerShown_ = false;
}

}  // namespace Quillfen::UI

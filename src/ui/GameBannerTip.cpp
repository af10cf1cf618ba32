#include "ui/GameBannerTip.h"

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "world/MountainLabelLayout.h"

void GameBannerTip::Describe(Platform::Fields& fields) {
    fields.Reference("tipText", tipText);
    fields.Field("animationDuration", animationDuration);
    fields.Field("scaleCurve", scaleCurve);
    fields.Field("alphaCurve", alphaCurve);
}

void GameBannerTip::Awake() {
    canvasGroup = &gameObject().AddComponent<Platform::CanvasGroup>();
    originalScale = transform().localScale();
    canvasGroup->alpha = 0;
    transform().SetLocalScale({0, 0, 0});
    // Banners come up in play: a longer one than before must not grow the text.
    if (tipText) tipText->ReserveText(KTipRoom);
    if (auto* labels = gameObject().scene().FindComponent<Quillfen::UI::MountainLabelLayout>())
        if (auto* picture = GetComponent<Platform::Image>()) labels->KeepClearOf(*picture);
}

void GameBannerTip::ShowTip(std::string_view newText) {
    if (tipText) tipText->SetText(newText);
    gameObject().SetActive(true);
    StartRoutine(ShowRoutine());
}

void GameBannerTip::HideTip() { StartRoutine(HideRoutine()); }

// With reduced motion the banner only fades: no growing or shrinking.
void GameBannerTip::Pose(float t) {
    const bool still = Quillfen::GameLogic::DataManager::GetReducedMotion();
    transform().SetLocalScale(still ? originalScale : originalScale * scaleCurve.Evaluate(t));
    canvasGroup->alpha = alphaCurve.Evaluate(t);
}

// Ends exactly at the authored scale and full alpha, wherever the curves end.
Platform::Routine GameBannerTip::ShowRoutine() {
    for (float elapsed = 0; elapsed < animationDuration;) {
        Pose(elapsed / animationDuration);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    transform().SetLocalScale(originalScale);
    canvasGroup->alpha = 1;
}

// Deactivating the banner at the end also ends a show that may still be running.
Platform::Routine GameBannerTip::HideRoutine() {
    for (float elapsed = 0; elapsed < animationDuration;) {
        Pose(1 - elapsed / animationDuration);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    transform().SetLocalScale({0, 0, 0});
    canvasGroup->alpha = 0;
    gameObject().SetActive(false);
}

#include "ui/GameBannerTip.h"

#include "platform/CanvasGroup.h"
#include "platform/Fields.h"
#include "platform/Text.h"

void GameBannerTip::Describe(Platform::Fields& fields) { fields.Reference("tipText", tipText); }

void GameBannerTip::Awake() {
    canvasGroup = &gameObject().AddComponent<Platform::CanvasGroup>();
    originalScale = transform().localScale();
    canvasGroup->alpha = 0;
    transform().SetLocalScale({0, 0, 0});
}

void GameBannerTip::ShowTip(std::string_view newText) {
    if (tipText) tipText->SetText(newText);
    gameObject().SetActive(true);
    transform().SetLocalScale(originalScale);
    canvasGroup->alpha = 1;
}

void GameBannerTip::HideTip() {
    transform().SetLocalScale({0, 0, 0});
    canvasGroup->alpha = 0;
    gameObject().SetActive(false);
}

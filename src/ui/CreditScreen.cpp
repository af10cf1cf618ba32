/*
 * Runs the credits as a chain: PlayScrollCredits resets position and alpha, a delayed call
 * measures the distance and starts the scroll, and the end of the scroll starts the fade. A tap
 * cuts the chain at any point and goes straight to the fade, with `closing_` holding back the
 * delayed step.
 */
#include "ui/CreditScreen.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Quillfen::GameLogic {

namespace {
constexpr float KScrollDelay = 0.7f;  // seconds from opening to the first movement
}

void CreditScreen::Describe(Platform::Fields& fields) {
    fields.Reference("scrollRect", scrollRect);
    fields.Reference("content", content);
    fields.Reference("creditScreenPopup", creditScreenPopup);
    fields.Field("fadeDuration", fadeDuration);
    fields.Field("scrollSpeed", scrollSpeed);
}

void CreditScreen::PlayScrollCredits() {
    closing_ = false;
    if (content) content->anchoredPosition = {0, 0};
    if (creditScreenPopup) creditScreenPopup->alpha = 1;
    Invoke(&CreditScreen::DelayedRunScroll, KScrollDelay);
}

void CreditScreen::OnPointerClick() {
    closing_ = true;  // a delayed scroll still pending must not start
    // Ends a running scroll or an earlier fade, so two routines never write the alpha together.
    StopAllRoutines();
    StartRoutine(FadeOut());
}

void CreditScreen::DelayedRunScroll() {
    if (closing_) return;
    const Platform::RectTransform* viewport = scrollRect ? scrollRect->ViewportRect() : nullptr;
    // Content 1500 high in a viewport of 600 scrolls to 900. Content that fits gives zero or less,
    // so the scroll loop is skipped and the fade starts at once.
    endPosY = (content ? content->size().y : 0.0f) - (viewport ? viewport->size().y : 0.0f);
    StartRoutine(ScrollCredits());
}

Platform::Routine CreditScreen::ScrollCredits() {
    while (content && content->anchoredPosition.y < endPosY) {
        content->anchoredPosition.y += scrollSpeed * Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    StartRoutine(FadeOut());
}

Platform::Routine CreditScreen::FadeOut() {
    if (!creditScreenPopup) co_return;
    // Fades from the current alpha, so a second tap at 0.5 continues from there without a jump to
    // full.
    const float start = creditScreenPopup->alpha;
    for (float time = 0; time < fadeDuration;) {
        time += Platform::Time::deltaTime();
        creditScreenPopup->alpha = start - start * Platform::Clamp01(time / fadeDuration);
        co_await Platform::Wait::NextFrame();
    }
    creditScreenPopup->alpha = 0;
    creditScreenPopup->gameObject().SetActive(false);
}

}  // namespace Quillfen::GameLogic

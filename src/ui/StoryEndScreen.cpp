#include "ui/StoryEndScreen.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIManager.h"

namespace Quillfen::GameLogic {

namespace {

// The object's UI group, transparent and inert. The shipped screen's template has its groups, so
// the ending adds no component in play; one is added only to an object that has none.
Platform::CanvasGroup* PreparedGroup(Platform::SceneObject* object) {
    if (!object) return nullptr;
    Platform::CanvasGroup* group = object->GetComponent<Platform::CanvasGroup>();
    if (!group) group = &object->AddComponent<Platform::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    return group;
}

}  // namespace

void StoryEndScreen::Describe(Platform::Fields& fields) {
    fields.Reference("bg", bg);
    fields.Reference("endPage1", endPage1);
    fields.Reference("endPage2", endPage2);
    fields.Field("fadeDuration", fadeDuration);
    fields.Field("displayDuration", displayDuration);
}

void StoryEndScreen::ShowEndStory() {
    bgGroup = PreparedGroup(bg);
    page1Group = PreparedGroup(endPage1);
    page2Group = PreparedGroup(endPage2);
    // The backdrop fades in with the first page and stays until the screen is hidden.
    StartRoutine(FadeInPage(bgGroup));
    StartRoutine(SlideShow());
}

Platform::Routine StoryEndScreen::SlideShow() {
    if (endPage1) endPage1->SetActive(true);
    co_await FadeInPage(page1Group);
    co_await Platform::Wait::Seconds(displayDuration);
    co_await FadeOutPage(page1Group);
    if (endPage2) endPage2->SetActive(true);
    co_await FadeInPage(page2Group);
    co_await Platform::Wait::Seconds(displayDuration);
    co_await FadeOutPage(page2Group);
    // Hiding this screen ends the routine at its next wait; the home screen comes first.
    if (UIManager* ui = UIManager::Instance) {
        ui->HideGameEnd();
        ui->ShowHomeScreen(ShowHomeCase::Start);
    }
}

// The time advances before the alpha is written: the first frame already shows a little.
Platform::Routine StoryEndScreen::FadeInPage(Platform::CanvasGroup* page) {
    if (!page) co_return;
    for (float elapsed = 0; elapsed < fadeDuration;) {
        elapsed += Platform::Time::deltaTime();
        page->alpha = Platform::Clamp01(elapsed / fadeDuration);
        co_await Platform::Wait::NextFrame();
    }
    page->interactable = true;
    page->blocksRaycasts = true;
}

// The page's object stays shown, at alpha 0.
Platform::Routine StoryEndScreen::FadeOutPage(Platform::CanvasGroup* page) {
    if (!page) co_return;
    for (float elapsed = 0; elapsed < fadeDuration;) {
        elapsed += Platform::Time::deltaTime();
        page->alpha = 1 - Platform::Clamp01(elapsed / fadeDuration);
        co_await Platform::Wait::NextFrame();
    }
    page->interactable = false;
    page->blocksRaycasts = false;
}

}  // namespace Quillfen::GameLogic

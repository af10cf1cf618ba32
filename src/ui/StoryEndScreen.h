#pragma once
// The ending after the last mountain is lit: a backdrop fades in while two pages fade in, stay
// and fade out one after the other; then the game returns to the home screen.
#include "platform/core/Component.h"

namespace Platform {
class CanvasGroup;
}

namespace Quillfen::GameLogic {

class StoryEndScreen : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;

    // Starts over from alpha 0 each time.
    void ShowEndStory();

private:
    Platform::Routine SlideShow();
    Platform::Routine FadeInPage(Platform::CanvasGroup* page);
    Platform::Routine FadeOutPage(Platform::CanvasGroup* page);

    Platform::SceneObject* bg = nullptr;
    Platform::SceneObject* endPage1 = nullptr;
    Platform::SceneObject* endPage2 = nullptr;
    float fadeDuration = 1;     // seconds of every fade in and out
    float displayDuration = 3;  // seconds each page stays fully shown
    Platform::CanvasGroup* bgGroup = nullptr;
    Platform::CanvasGroup* page1Group = nullptr;
    Platform::CanvasGroup* page2Group = nullptr;
};

}  // namespace Quillfen::GameLogic

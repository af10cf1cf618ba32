#pragma once
// The credits popup: the content scrolls up at a constant speed until its end is in view, then
// the popup fades out and hides itself. A tap on it starts the fade at once.
#include "platform/core/Component.h"

namespace Platform {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace Platform

namespace Quillfen::GameLogic {

class CreditScreen : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;

    // From the top each time; the scrolling starts 0.7 s later.
    void PlayScrollCredits();
    void OnPointerClick() override;

private:
    void DelayedRunScroll();
    Platform::Routine ScrollCredits();
    Platform::Routine FadeOut();

    Platform::ScrollRect* scrollRect = nullptr;  // its viewport is measured
    Platform::RectTransform* content = nullptr;
    Platform::CanvasGroup* creditScreenPopup = nullptr;
    float fadeDuration = 1;  // seconds
    float scrollSpeed = 50;  // UI units per second
    float endPosY = 0;       // the content's anchored y where scrolling ends
    bool closing_ = false;   // tapped: fading out
};

}  // namespace Quillfen::GameLogic

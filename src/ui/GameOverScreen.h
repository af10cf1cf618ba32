#pragma once
// The failure popup's look: the view darkens while the title grows in and fades in. Each showing
// plays it from the start; hiding the popup ends it.
#include "platform/core/Component.h"

namespace Platform {
class Image;
}

namespace Quillfen::UI {

class GameOverScreen : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;

    // Right after the popup is shown.
    void FadeInContent();

private:
    Platform::Routine FailureSequence();
    Platform::Routine FadeImage(Platform::Image* image, float startAlpha, float endAlpha, float duration);
    Platform::Routine ScaleAndFade(Platform::Image* image, float startScale, float endScale, float duration);

    Platform::Image* dimBg = nullptr;     // full-screen dimming
    Platform::Image* overText = nullptr;  // the failure title
    float fadeDuration = 3;               // seconds of the dimming
    float scaleDuration = 2;              // seconds of the title's grow-and-fade-in
};

}  // namespace Quillfen::UI

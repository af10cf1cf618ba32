#pragma once
// The failure popup's look: the view darkens while the title grows in and fades in, and with it
// the lines that say what happened, that the light is kept, and that a tap goes on. Each showing
// plays it from the start; hiding the popup ends it.
#include <vector>

#include "platform/core/Component.h"

namespace Platform {
class Graphic;
class Image;
class SceneObject;
}  // namespace Platform

namespace Quillfen::UI {

class GameOverScreen : public Platform::Component {
public:
    enum class Cause { Exhausted, Shadows };

    void Describe(Platform::Fields& fields) override;
    void Awake() override;

    // Before the popup is shown: which of the cause lines it shows.
    void SetCause(Cause cause);
    // Right after the popup is shown.
    void FadeInContent();

private:
    Platform::Routine FailureSequence();
    Platform::Routine FadeImage(Platform::Graphic* image, float startAlpha, float endAlpha, float duration);
    Platform::Routine ScaleAndFade(Platform::Image* image, float startScale, float endScale, float duration);

    Platform::Image* dimBg = nullptr;     // full-screen dimming
    Platform::Image* overText = nullptr;  // the failure title
    Platform::SceneObject* exhaustedLine = nullptr;  // "stamina ran out"
    Platform::SceneObject* shadowsLine = nullptr;    // "the shadows took the last health"
    std::vector<Platform::Graphic*> lines;           // fade in with the title, to their own alpha
    std::vector<float> lineAlphas_;                  // as authored
    float fadeDuration = 3;               // seconds of the dimming
    float scaleDuration = 2;              // seconds of the title's grow-and-fade-in
};

}  // namespace Quillfen::UI

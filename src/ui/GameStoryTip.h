#pragma once
// The story picture shown when the crow passes a story marker, chosen by the story's number; it
// fades in and out along its alpha curve. A fade started while another runs does not stop it.
// In the middle it would cover the crow, so on a screen wider than tall it moves to the middle of
// the half away from the joystick, and on an upright one up between the HUD and the crow. Where
// the crow or a monster would still pass under it, the picture turns see-through until they are
// clear, so nothing of play hides behind a story. The story's line ("story.N" of the language
// tables) shows on the picture's caption, when it has one.
#include <optional>

#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "progress/LanguageListener.h"

namespace Platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace Platform

namespace Quillfen::UI {

class GameStoryTip : public Platform::Component, public GameLogic::LanguageListener {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void LateUpdate() override;
    void OnLanguageChanged() override;

    // Loads "Story/narrative_NN" (a missing picture is logged and the tip shows what it had),
    // shows the tip's own object and fades it in.
    void ShowStoryTip(int storyId);
    // Fades it out; the object stays shown, at alpha 0.
    void HideTip();

private:
    void PlaceClearOfTheCrow();
    // The crow or an awake monster is under the picture, or close to it.
    bool PlayUnder() const;
    void ShowCaption();
    Platform::Routine FadeIn();
    Platform::Routine FadeOut();

    Platform::Image* storyTip = nullptr;
    Platform::Text* caption = nullptr;  // the story's line; none leaves the picture alone
    float animationDuration = 2;  // seconds of the fade-in, and of the fade-out
    Platform::Curve alphaCurve;   // group alpha over normalised time
    Platform::CanvasGroup* canvasGroup = nullptr;  // added on creation
    float seeThroughAlpha = 0.3f;  // of the picture while play passes under it
    float seeThroughMargin = 60;   // canvas units around the picture
    float seeThroughSpeed = 4;     // alpha per second
    float captionAlpha_ = 1;  // the line's own alpha
    std::optional<int> shownStory_;
    std::optional<Platform::Vec2> designedPosition_;
    float designedAlpha_ = 1;  // the picture's own alpha  // the scene's anchoredPosition, taken on first show
};

}  // namespace Quillfen::UI

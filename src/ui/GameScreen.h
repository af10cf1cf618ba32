#pragma once
// The overlay of a flight; its one control opens the map and pauses play. The map button sits on
// the side away from the joystick: at the top right, or mirrored to the top left for the
// left-handed, as the saved choice is each time the overlay shows. Until the player first touches
// the joystick, a faint thumb ring on the joystick's half shows how to steer; when the first
// mountain is lit, a lesson takes the win tip's place as it goes and stays a while: what a lit
// mountain is for, and what to do next.
#include <optional>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace Platform {
class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
}

namespace Quillfen::UI {

class GameScreen : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void OnEnable() override;
    void Start() override;

private:
    struct Placement {
        Platform::Vec2 anchorMin, anchorMax, anchoredPosition, pivot;
    };

    static void Place(Platform::RectTransform& rect, const Placement& designed, bool mirrored);
    void OpenMapPopup();
    void PlaceMapButton();
    void PlaceSteerHint();
    void OnJoystickTouched();
    void OnMountainLit();
    void ShowLightLesson();
    void HideLightLesson();
    Platform::Routine FadeLightLesson(float to);

    Platform::Button* mapButton = nullptr;
    Platform::SceneObject* steerHint = nullptr;       // optional
    Platform::SceneObject* steerHintLeft = nullptr;   // its words for the left half
    Platform::SceneObject* steerHintRight = nullptr;  // and for the right
    Platform::CanvasGroup* lightLesson = nullptr;     // optional; faded in and out by its alpha
    float lessonDelay = 3.0f;     // seconds after the lighting: as the win tip goes
    float lessonDuration = 8.0f;  // seconds it stays, its fade-in included
    float lessonFade = 0.5f;
    std::optional<Placement> designed_;  // the map button as the scene places it, right-handed
    std::optional<Placement> designedHint_;
};

}  // namespace Quillfen::UI

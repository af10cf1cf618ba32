#pragma once
// The overlay of a flight; its one control opens the map and pauses play. The map button sits on
// the side away from the joystick: at the top right, or mirrored to the top left for the
// left-handed, as the saved choice is each time the overlay shows. Until the player first touches
// the joystick, a faint thumb ring on the joystick's half shows how to steer.
#include <optional>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class Button;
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

    Platform::Button* mapButton = nullptr;
    Platform::SceneObject* steerHint = nullptr;       // optional
    Platform::SceneObject* steerHintLeft = nullptr;   // its words for the left half
    Platform::SceneObject* steerHintRight = nullptr;  // and for the right
    std::optional<Placement> designed_;  // the map button as the scene places it, right-handed
    std::optional<Placement> designedHint_;
};

}  // namespace Quillfen::UI

#pragma once
// The overlay of a flight; its one control opens the map and pauses play. The map button sits on
// the side away from the joystick: at the top right, or mirrored to the top left for the
// left-handed, as the saved choice is each time the overlay shows.
#include <optional>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class Button;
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

    void OpenMapPopup();
    void PlaceMapButton();

    Platform::Button* mapButton = nullptr;
    std::optional<Placement> designed_;  // the map button as the scene places it, right-handed
};

}  // namespace Quillfen::UI

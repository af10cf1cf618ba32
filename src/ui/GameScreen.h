#pragma once
// The overlay of a flight; its one control opens the map and pauses play.
#include "platform/Component.h"

namespace Platform {
class Button;
}

namespace Quillfen::UI {

class GameScreen : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;

private:
    void OpenMapPopup();

    Platform::Button* mapButton = nullptr;
};

}  // namespace Quillfen::UI

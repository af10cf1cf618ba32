#pragma once
// The failure popup's look: a dimmed view and a title. For now the content appears at once;
// the dimming fade and the title's grow-and-fade come with the popup's artwork.
#include "platform/Component.h"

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
    Platform::Image* dimBg = nullptr;     // full-screen dimming
    Platform::Image* overText = nullptr;  // the failure title
};

}  // namespace Quillfen::UI

#include "ui/GameOverScreen.h"

#include "platform/Fields.h"
#include "platform/Image.h"

namespace Quillfen::UI {

namespace {
constexpr float KDimAlpha = 0.75f;
}

void GameOverScreen::Describe(Platform::Fields& fields) {
    fields.Reference("dimBg", dimBg);
    fields.Reference("overText", overText);
}

void GameOverScreen::FadeInContent() {
    if (dimBg) dimBg->color.a = KDimAlpha;
    if (overText) {
        overText->color.a = 1;
        overText->transform().SetLocalScale({1, 1, 1});
    }
}

}  // namespace Quillfen::UI

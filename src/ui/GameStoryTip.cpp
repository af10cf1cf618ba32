#include "ui/GameStoryTip.h"

#include <cstdio>
#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Fields.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Quillfen::UI {

void GameStoryTip::Describe(Platform::Fields& fields) { fields.Reference("storyTip", storyTip); }

void GameStoryTip::Awake() {
    canvasGroup = &gameObject().AddComponent<Platform::CanvasGroup>();
    canvasGroup->alpha = 0;
}

void GameStoryTip::ShowStoryTip(int storyId) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", storyId);
    const std::string path = std::string("Story/narrative_") + number;
    const Platform::Resources* assets = Platform::Resources::Current();
    if (Platform::SpriteHandle picture = assets ? assets->LoadSprite(path) : nullptr) {
        if (storyTip) {
            storyTip->sprite = std::move(picture);
            storyTip->SetNativeSize();
        }
        Platform::Log::Info("成功加载 Sprite: " + path);
    } else {
        // The tip still shows, with whatever picture it had.
        Platform::Log::Warning("未找到Sprite: " + path);
    }
    gameObject().SetActive(true);
    canvasGroup->alpha = 1;
}

void GameStoryTip::HideTip() { canvasGroup->alpha = 0; }

}  // namespace Quillfen::UI

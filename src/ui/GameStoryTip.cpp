#include "ui/GameStoryTip.h"

#include <cstdio>
#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Clock.h"
#include "platform/Fields.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Quillfen::UI {

namespace {

// The id with at least two digits: 3 -> narrative_03, 123 -> narrative_123, -3 -> narrative_-03.
std::string StoryPicturePath(int storyId) {
    char number[16];
    const long magnitude = storyId < 0 ? -static_cast<long>(storyId) : storyId;
    std::snprintf(number, sizeof number, "%s%02ld", storyId < 0 ? "-" : "", magnitude);
    return std::string("Story/narrative_") + number;
}

}  // namespace

void GameStoryTip::Describe(Platform::Fields& fields) {
    fields.Reference("storyTip", storyTip);
    fields.Field("animationDuration", animationDuration);
    fields.Field("alphaCurve", alphaCurve);
}

void GameStoryTip::Awake() {
    canvasGroup = &gameObject().AddComponent<Platform::CanvasGroup>();
    canvasGroup->alpha = 0;
}

void GameStoryTip::ShowStoryTip(int storyId) {
    const std::string path = StoryPicturePath(storyId);
    const Platform::Resources* assets = Platform::Resources::Current();
    if (Platform::SpriteHandle picture = assets ? assets->LoadSprite(path) : nullptr) {
        if (storyTip) {
            storyTip->sprite = std::move(picture);
            storyTip->SetNativeSize();
        }
        Platform::Log::Info("成功加载 Sprite: " + path);
    } else {
        Platform::Log::Warning("未找到Sprite: " + path);
    }
    gameObject().SetActive(true);
    StartRoutine(FadeIn());
}

void GameStoryTip::HideTip() { StartRoutine(FadeOut()); }

Platform::Routine GameStoryTip::FadeIn() {
    for (float elapsed = 0; elapsed < animationDuration;) {
        canvasGroup->alpha = alphaCurve.Evaluate(elapsed / animationDuration);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    canvasGroup->alpha = 1;
}

Platform::Routine GameStoryTip::FadeOut() {
    for (float elapsed = 0; elapsed < animationDuration;) {
        canvasGroup->alpha = alphaCurve.Evaluate(1 - elapsed / animationDuration);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    canvasGroup->alpha = 0;
}

}  // namespace Quillfen::UI

/*
 * Shows a story's picture and line in flight and keeps play visible through them. ShowStoryTip
 * sets the picture and line, activates and places the object, then starts the fade; HideTip fades
 * it back. Two alphas work independently: the fades drive the canvas group, while LateUpdate moves
 * the colour alphas of picture and caption. The story's number is remembered so that a language
 * change can rewrite the line.
 */
#include "ui/GameStoryTip.h"

#include <cstdio>

#include "platform/base/InlineText.h"
#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/resources/Resources.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "crow/GameplayManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/LanguageManager.h"
#include "world/MonsterManager.h"
#include "world/StoryTipCircle.h"

namespace Quillfen::UI {

namespace {

constexpr std::size_t KCaptionRoom = 256;  // bytes, so that showing a line in flight allocates nothing

}  // namespace

void GameStoryTip::Describe(Platform::Fields& fields) {
    fields.Reference("storyTip", storyTip);
    fields.Reference("caption", caption);
    fields.Field("animationDuration", animationDuration);
    fields.Field("alphaCurve", alphaCurve);
    fields.Field("seeThroughAlpha", seeThroughAlpha);
    fields.Field("seeThroughMargin", seeThroughMargin);
    fields.Field("seeThroughSpeed", seeThroughSpeed);
}

void GameStoryTip::Awake() {
    canvasGroup = &gameObject().AddComponent<Platform::CanvasGroup>();
    canvasGroup->alpha = 0;
    // The authored alphas are the values LateUpdate returns to. They are taken here because it
    // later overwrites them in the colours themselves.
    if (storyTip) designedAlpha_ = storyTip->color.a;
    if (caption) {
        caption->ReserveText(KCaptionRoom);
        captionAlpha_ = caption->color.a;
    }
}

void GameStoryTip::OnLanguageChanged() { ShowCaption(); }

void GameStoryTip::ShowCaption() {
    // Before the first story there is no number to build a key from, so a language change leaves
    // the caption as it is.
    if (!caption || !shownStory_) return;
    Platform::InlineText key;
    key << "story." << *shownStory_;
    const std::string* line = GameLogic::LanguageManager::Find(key.view());
    // A key without a text empties the caption, so the previous story's line does not stay on.
    caption->SetText(line ? std::string_view(*line) : std::string_view());
}

void GameStoryTip::LateUpdate() {
    // At group alpha 0 the tip cannot be seen, so the search for the crow and monsters is skipped
    // and the colours keep their last values.
    if (!storyTip || canvasGroup->alpha <= 0) return;
    const bool under = PlayUnder();
    const float step = seeThroughSpeed * Platform::Time::deltaTime();
    // With the defaults, a picture authored at alpha 1 takes 0.7 / 4 = 0.175 s to reach 0.3.
    storyTip->color.a = Platform::MoveTowards(storyTip->color.a, under ? seeThroughAlpha : designedAlpha_, step);
    // A line over a see-through picture is only in the way: it goes until play is clear.
    if (caption) caption->color.a = Platform::MoveTowards(caption->color.a, under ? 0.0f : captionAlpha_, step);
}

// Needs storyTip, which LateUpdate checks first. Without a camera or canvas play counts as clear,
// so the picture goes to its authored alpha.
bool GameStoryTip::PlayUnder() const {
    const Platform::Camera* camera = Platform::Camera::main();
    const Platform::RectTransform* rect = storyTip->rectTransform();
    const Platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!camera || !canvas) return false;
    // The margin is in canvas units and the points are tested in screen space, hence the scale: 60
    // units at a factor of 2 become 120.
    const Platform::Rect box = rect->ScreenBounds().Grown(seeThroughMargin * canvas->ScaleFactor());
    auto under = [&](Platform::Vec3 world) { return box.Contains(camera->WorldToScreenPoint(world).xy()); };
    // One hit is enough, so the monsters are walked only when the crow is clear.
    if (const GameLogic::GameplayManager* gameplay = GameLogic::GameplayManager::Instance; gameplay && under(gameplay->GetCrowPosition()))
        return true;
    if (const GameLogic::MonsterManager* monsters = GameLogic::MonsterManager::Instance)
        for (const Platform::SceneObject* monster : monsters->Monsters())
            if (monster && monster->activeInHierarchy() && under(monster->transform().position())) return true;
    return false;
}

void GameStoryTip::ShowStoryTip(int storyId) {
    Platform::InlineText path;
    StoryTipCircle::PicturePath(storyId, path);
    const Platform::Resources* assets = Platform::Resources::Current();
    if (Platform::SpriteHandle picture = assets ? assets->LoadSprite(path) : nullptr) {
        if (storyTip) {
            storyTip->sprite = std::move(picture);
            storyTip->SetNativeSize();
        }
        Platform::Log::Info(Platform::InlineText() << "成功加载 Sprite: " << path.view());
    } else {
        Platform::Log::Warning(Platform::InlineText() << "未找到Sprite: " << path.view());
    }
    // Set whether or not the picture loaded: the line follows the new story even where the old
    // picture stays.
    shownStory_ = storyId;
    ShowCaption();
    gameObject().SetActive(true);
    PlaceClearOfTheCrow();
    // FadeIn writes to the canvas group that Awake adds, so Awake must have run by now.
    StartRoutine(FadeIn());
}

void GameStoryTip::PlaceClearOfTheCrow() {
    auto* rect = gameObject().GetComponent<Platform::RectTransform>();
    const Platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    // Taken before the first shift. Each showing adds its shift to this position; adding to the
    // current one would move the tip further every time.
    if (!designedPosition_) designedPosition_ = rect->anchoredPosition;
    const Platform::Vec2 area = canvas->SafeRect().Size();
    Platform::Vec2 shift{};
    // A safe area of 1600 by 900 moves the tip 400 sideways, to the middle of one half; 900 by
    // 1600 moves it about 267 along y. A square area counts as upright.
    if (area.x > area.y) shift.x = GameLogic::DataManager::GetJoystickOptions().leftHanded ? -area.x / 4 : area.x / 4;
    else shift.y = area.y / 6;  // upright: between the HUD at the top and the crow
    rect->anchoredPosition = *designedPosition_ + shift;
}

void GameStoryTip::HideTip() { StartRoutine(FadeOut()); }

Platform::Routine GameStoryTip::FadeIn() {
    for (float elapsed = 0; elapsed < animationDuration;) {
        canvasGroup->alpha = alphaCurve.Evaluate(elapsed / animationDuration);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    // The curve is not evaluated at its end, so full alpha is set outright.
    canvasGroup->alpha = 1;
}

Platform::Routine GameStoryTip::FadeOut() {
    for (float elapsed = 0; elapsed < animationDuration;) {
        // Reads the curve backwards: a quarter of the way through the fade-out it is evaluated at
        // 0.75.
        canvasGroup->alpha = alphaCurve.Evaluate(1 - elapsed / animationDuration);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    // Exactly 0 is also what lets LateUpdate skip its work.
    canvasGroup->alpha = 0;
}

}  // namespace Quillfen::UI

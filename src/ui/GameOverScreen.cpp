/*
 * Plays the failure popup as routines running side by side: the dimming, one fade per line and the
 * title's growth. SetCause picks the cause line, and FadeInContent starts the routine that
 * launches the rest. Awake has to run before FadeInContent, because the line fades look up the
 * alphas it recorded.
 */
#include "ui/GameOverScreen.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"

namespace Quillfen::UI {

namespace {
constexpr float KDimAlpha = 0.75f;
constexpr float KTitleStartScale = 0.2f;
}  // namespace

void GameOverScreen::Describe(Platform::Fields& fields) {
    fields.Reference("dimBg", dimBg);
    fields.Reference("overText", overText);
    fields.Reference("exhaustedLine", exhaustedLine);
    fields.Reference("shadowsLine", shadowsLine);
    fields.Reference("lines", lines);
    fields.Field("fadeDuration", fadeDuration);
    fields.Field("scaleDuration", scaleDuration);
}

void GameOverScreen::Awake() {
    lineAlphas_.clear();
    // A null line still gets an entry, so lineAlphas_[i] belongs to lines[i]. The fades overwrite
    // color.a, so the authored alpha has to be kept apart from the graphic.
    for (const Platform::Graphic* line : lines) lineAlphas_.push_back(line ? line->color.a : 1);
}

void GameOverScreen::SetCause(Cause cause) {
    if (exhaustedLine) exhaustedLine->SetActive(cause == Cause::Exhausted);
    if (shadowsLine) shadowsLine->SetActive(cause == Cause::Shadows);
}

void GameOverScreen::FadeInContent() { StartRoutine(FailureSequence()); }

Platform::Routine GameOverScreen::FailureSequence() {
    // The dimming runs on by itself and may outlast the title (it does with the defaults).
    StartRoutine(FadeImage(dimBg, 0, KDimAlpha, fadeDuration));
    for (std::size_t i = 0; i < lines.size(); ++i) StartRoutine(FadeImage(lines[i], 0, lineAlphas_[i], scaleDuration));
    co_await ScaleAndFade(overText, KTitleStartScale, 1, scaleDuration);
}

// Each step writes the value for the time so far before advancing it: the first frame shows the
// start alpha.
Platform::Routine GameOverScreen::FadeImage(Platform::Graphic* image, float startAlpha, float endAlpha,
                                            float duration) {
    if (!image) co_return;
    // Read once: a tint changed during the fade is overwritten by the one held here.
    const Platform::Color c = image->color;
    for (float elapsed = 0; elapsed < duration;) {
        image->color = {c.r, c.g, c.b, startAlpha + Platform::Clamp01(elapsed / duration) * (endAlpha - startAlpha)};
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    // The loop ends without writing the end value, so this line lands exactly on it. With a
    // duration of zero it is the only write, and the division above is not reached.
    image->color = {c.r, c.g, c.b, endAlpha};
}

// The alpha follows the same smooth step as the scale, from 0 whatever alpha the image had.
Platform::Routine GameOverScreen::ScaleAndFade(Platform::Image* image, float startScale, float endScale,
                                               float duration) {
    if (!image) co_return;
    const Platform::Color c = image->color;
    const Platform::Vec3 from{startScale, startScale, startScale};
    const Platform::Vec3 to{endScale, endScale, endScale};
    Platform::Transform& title = image->transform();
    for (float elapsed = 0; elapsed < duration;) {
        const float t = Platform::Clamp01(elapsed / duration);
        // Slow at both ends. A quarter of the way in, t = 0.25 gives s = 0.0625 * 2.5 = 0.156, so
        // the title stands at scale 0.2 + 0.8 * 0.156 = 0.325.
        const float s = t * t * (3 - 2 * t);
        title.SetLocalScale(from + (to - from) * s);
        image->color = {c.r, c.g, c.b, s};
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    title.SetLocalScale(to);
    image->color = {c.r, c.g, c.b, 1};
}

}  // namespace Quillfen::UI

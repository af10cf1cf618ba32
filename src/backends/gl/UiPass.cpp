/*
 * Draws the scene's canvases over the screen, in pixel coordinates, through the shared sprite
 * batch. For each graphic Draw first sets the scissor box, then turns an image into one quad or a
 * text into one quad per visible glyph. Text layouts are cached per label and redone only when the
 * text, style or rect changes; labels long unseen are dropped. CoversScreen is a separate
 * question, whether some image alone hides everything behind the UI, and it reuses the lists that
 * Draw walks, so the two must not overlap.
 */
#include "backends/gl/UiPass.h"

#include <array>
#include <cmath>

#include "backends/gl/GlTextures.h"
#include "backends/gl/SpriteBatch.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Gl {
namespace {

// The sweep runs only on every 60th frame, so a layout goes 601 frames after its last use at the
// earliest.
constexpr std::uint64_t KForgetAfter = 600;  // frames a label may stay unseen before its layout goes

// Counter-clockwise from the bottom-left, the order SpriteBatch::Quad expects. All four points are
// transformed, so a rotated box keeps its shape.
std::array<Vec2, 4> Corners(const Affine2& m, const Rect& r) {
    return {m.Apply(r.min), m.Apply({r.max.x, r.min.y}), m.Apply(r.max), m.Apply({r.min.x, r.max.y})};
}

bool SameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; }

// Decides whether a cached layout is still good: a field added to TextStyle must be compared here
// too, or changing it would leave the old layout on screen.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.alignment == b.alignment && a.lineSpacing == b.lineSpacing && a.wrap == b.wrap;
}

}  // namespace

bool UiPass::Init(std::string& error) {
    texts_.reserve(256);
    canvases_.reserve(16);
    graphics_.reserve(1024);
    return atlas_.Init(error);
}

// Loads the font when the first text needs it. A failure is remembered, so it is logged once and
// not tried again each frame. An explicit fontPath_ wins over the engine's resources; without
// either, the asset name itself serves as the path.
bool UiPass::EnsureFont() {
    if (font_) return true;
    if (fontFailed_) return false;
    std::string path;
    if (fontPath_) {
        path = *fontPath_;
    } else if (Engine* engine = Engine::Current()) {
        path = engine->resources().ResolvePath(KFontAsset).value_or(KFontAsset);
        if (std::optional<std::string> damage = engine->resources().ShippedFileProblem(KFontAsset)) {
            fontFailed_ = true;
            Log::Error("cannot load the UI font " + path + " (" + *damage + "); texts are not drawn");
            return false;
        }
    } else {
        path = KFontAsset;
    }
    std::string error;
    font_ = Font::Load(path, error);
    if (!font_) {
        fontFailed_ = true;
        Log::Error("cannot load the UI font (" + error + "); texts are not drawn");
    }
    return font_ != nullptr;
}

void UiPass::Draw(const Scene& scene, SpriteBatch& batch, GlTextures& textures, int width, int height) {
    stats_ = {};
    ++frame_;
    atlas_.BeginFrame();
    Canvas::CollectCanvases(scene, canvases_);
    if (canvases_.empty()) return;
    // Maps 0..width and 0..height to -1..1 with y up; at width 800, x = 400 gives 400 * 0.0025 - 1
    // = 0. The last three numbers are the translation, and the max guards against dividing by
    // zero.
    const ViewMatrix pixels = {2.0f / static_cast<float>(std::max(1, width)), 0, 0, 0, 2.0f / static_cast<float>(std::max(1, height)), 0,
                               -1, -1, 1};
    batch.Begin(pixels, atlas_.texture(), {0, 0});  // nothing in the UI is lit: the light slot is unused
    for (const Canvas* canvas : canvases_) {
        canvas->CollectGraphics(graphics_);
        ++stats_.canvases;
        for (const Graphic* graphic : graphics_) {
            // Called for unclipped graphics as well, since that is what turns off the scissor left
            // by a clipped one before.
            SetClip(batch, *graphic);
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                DrawImage(*image, batch, textures);
            else if (const auto* text = dynamic_cast<const Text*>(graphic))
                DrawText(*text, batch);
        }
    }
    // The last quads are drawn here and may still need the scissor box, so it is switched off only
    // afterwards. Clearing clipping_ keeps it in step with GL for the next frame.
    batch.End();
    if (clipping_) glDisable(GL_SCISSOR_TEST);
    clipping_ = false;
    if (frame_ % 60 == 0) ForgetUnseenTexts();
}

// One image has to do it alone: two that cover half the screen each do not count.
bool UiPass::CoversScreen(const Scene& scene, GlTextures& textures, int width, int height) {
    Canvas::CollectCanvases(scene, canvases_);
    for (const Canvas* canvas : canvases_) {
        canvas->CollectGraphics(graphics_);
        for (const Graphic* graphic : graphics_)
            if (const auto* image = dynamic_cast<const Image*>(graphic); image && IsOpaqueCover(*image, textures, width, height))
                return true;
    }
    return false;
}

// Only the plain case counts: a whole, unclipped, unrotated box of full alpha, its picture (if it
// has one) opaque in every pixel.
bool UiPass::IsOpaqueCover(const Image& image, GlTextures& textures, int width, int height) {
    const RectTransform* rect = image.rectTransform();
    ImageQuad quad;
    Rect clip;
    if (!rect || image.type != ImageType::Simple || !image.GetDrawQuad(quad) || image.GetScreenClip(clip)) return false;
    if (image.DrawColor().a < 1.0f) return false;
    // Without a sprite the box is plain colour, so the alpha test above is enough.
    if (const Sprite* sprite = image.sprite.get()) {
        const GLuint texture = textures.Get(sprite->texturePath);
        if (!texture || !textures.IsOpaque(texture)) return false;
    }
    const std::array<Vec2, 4> c = Corners(rect->ScreenMatrix(), quad.local);  // counter-clockwise from bottom-left
    // Exact comparison: the slightest tilt fails. The box may reach past the screen, so on 800 x
    // 600 one from (-10, 0) to (810, 600) covers it.
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
    return upright && c[0].x <= 0 && c[0].y <= 0 && c[2].x >= static_cast<float>(width) &&
           c[2].y >= static_cast<float>(height);
}

// Scissor boxes are whole pixels: the mask's box is rounded outwards by less than a pixel.
void UiPass::SetClip(SpriteBatch& batch, const Graphic& graphic) {
    Rect clip;
    const bool clipped = graphic.GetScreenClip(clip);
    // An unchanged clip returns early, so neighbours under the same mask can share a draw call.
    if (clipped == clipping_ && (!clipped || SameRect(clip, clip_))) return;
    // The quads collected so far belong to the old clip and must be drawn before the scissor
    // changes.
    batch.Flush();
    clipping_ = clipped;
    clip_ = clip;
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // A box from 10.3 to 20.2 becomes 10 to 21, so 11 pixels wide.
    const int x0 = static_cast<int>(std::floor(clip.min.x)), y0 = static_cast<int>(std::floor(clip.min.y));
    const int x1 = static_cast<int>(std::ceil(clip.max.x)), y1 = static_cast<int>(std::ceil(clip.max.y));
    glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes; an inside-out box becomes an empty one, which lets nothing
    // through.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void UiPass::DrawImage(const Image& image, SpriteBatch& batch, GlTextures& textures) {
    const RectTransform* rect = image.rectTransform();
    ImageQuad quad;
    if (!rect || !image.GetDrawQuad(quad)) return;
    const Color color = image.DrawColor();
    if (color.a <= 0) return;
    GLuint texture = atlas_.texture();
    // A box without a sprite samples a single white point of the glyph atlas, so it can share a
    // draw call with the texts around it.
    float u0 = atlas_.whiteUv().x, u1 = u0, vBottom = atlas_.whiteUv().y, vTop = vBottom;
    if (const Sprite* sprite = image.sprite.get()) {
        texture = textures.Get(sprite->texturePath);
        if (!texture) return;
        // The quad's uv is a fraction of the sprite's own part of the texture: 0.2 between 0.25
        // and 0.75 gives 0.35.
        u0 = Lerp(sprite->U0(), sprite->U1(), quad.uv.min.x);
        u1 = Lerp(sprite->U0(), sprite->U1(), quad.uv.max.x);
        vBottom = Lerp(sprite->VBottom(), sprite->VTop(), quad.uv.min.y);
        vTop = Lerp(sprite->VBottom(), sprite->VTop(), quad.uv.max.y);
    }
    batch.Quad(texture, Corners(rect->ScreenMatrix(), quad.local), u0, vBottom, u1, vTop, color, false);
    ++stats_.graphics;
}

void UiPass::DrawText(const Text& text, SpriteBatch& batch) {
    const RectTransform* rectTransform = text.rectTransform();
    // The font comes last in the test, so empty labels never cause it to load.
    if (!rectTransform || text.text().empty() || !EnsureFont()) return;
    const Rect rect = rectTransform->rect();
    const TextStyle style{text.fontSize(), text.alignment(), text.lineSpacing(), text.wrap()};
    // The key is just the label's address. Should another label turn up at the same one, the
    // comparison below catches any difference and lays the text out again.
    CachedText& cached = texts_[&text];
    if (cached.seen == 0 || cached.text != text.text() || !SameStyle(cached.style, style) || !SameRect(cached.rect, rect)) {
        cached.text.assign(text.text());
        cached.style = style;
        cached.rect = rect;
        cached.layout.Lay(*font_, cached.text, style, rect);
    }
    // Marked before the alpha test, so a label faded to nothing keeps its layout.
    cached.seen = frame_;
    const Color color = text.DrawColor();
    if (color.a <= 0) return;

    // Glyphs are rasterised at the size they show at, so one atlas texel is one screen pixel.
    const Affine2 m = rectTransform->ScreenMatrix();
    // The square root of the area scale: doubling both axes gives a determinant of 4 and so 2, and
    // rotation changes nothing.
    const float screenScale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    const int pixelSize = static_cast<int>(std::lround(style.fontSize * screenScale));
    if (pixelSize < 1) return;
    // Sizes past KMaxPixelSize are capped here, which makes unitsPerTexel larger and stretches the
    // glyph to the size wanted.
    const float rasterScale = static_cast<float>(std::min(pixelSize, GlyphAtlas::KMaxPixelSize)) /
                              static_cast<float>(std::max(1, font_->lineHeight()));
    // Both scales start from font units: 0.032 rect units over 0.064 texels makes 0.5 rect units
    // per texel.
    const float unitsPerTexel = cached.layout.scale() / rasterScale;
    // Upright text lands on whole pixels, so it stays sharp.
    const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    for (const LaidGlyph& g : cached.layout.glyphs()) {
        const int index = g.glyph == TextLayout::KMissingGlyph ? GlyphAtlas::KFallback : g.glyph;
        const GlyphAtlas::Glyph* glyph = atlas_.Find(*font_, index, pixelSize);
        // Glyphs without a picture are passed over; the others stay put, as their pens come from
        // the layout.
        if (!glyph || glyph->box.width() <= 0 || glyph->box.height() <= 0) continue;
        // The glyph's box has y running down while the rect's runs up, so y1 gives the bottom
        // edge: y0 = -20 and y1 = 5 at 0.5 units reach from 2.5 below the pen to 10 above.
        const Rect box{{g.pen.x + static_cast<float>(glyph->box.x0) * unitsPerTexel, g.pen.y - static_cast<float>(glyph->box.y1) * unitsPerTexel},
                       {g.pen.x + static_cast<float>(glyph->box.x1) * unitsPerTexel, g.pen.y - static_cast<float>(glyph->box.y0) * unitsPerTexel}};
        std::array<Vec2, 4> corners = Corners(m, box);
        if (upright) {
            // Only the bottom-left corner is rounded and the size is kept; rounding each corner by
            // itself could make the glyph a pixel wider or narrower.
            const Vec2 size = corners[2] - corners[0];
            const Vec2 at{std::round(corners[0].x), std::round(corners[0].y)};
            corners = {at, Vec2{at.x + size.x, at.y}, at + size, Vec2{at.x, at.y + size.y}};
        }
        batch.Quad(atlas_.texture(), corners, glyph->uv.min.x, glyph->uv.max.y, glyph->uv.max.x, glyph->uv.min.y, color, false);
        ++stats_.glyphs;
    }
    ++stats_.graphics;
}

// Looks only at the stored frame number and never follows the key, so it does not matter whether
// the label still exists.
void UiPass::ForgetUnseenTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Adding on the left avoids subtracting 600 from a small unsigned frame count, which would
        // wrap round. Erase hands back the next entry, so the iterator moves on by itself only
        // when nothing was removed.
        if (it->second.seen + KForgetAfter < frame_)
            it = texts_.erase(it);
        else
            ++it;
    }
}

}  // namespace Platform::Gl

#pragma once
// The UI over the world: every active root canvas in draw order and, inside each, its graphics
// in hierarchy order, mapped from canvas units to screen pixels by their rect transforms.
// Images are sprites or plain boxes (filled part way when asked), texts come from the glyph
// atlas, all tinted by their colour and faded by their groups; masks clip by scissor. Plain
// boxes and text share the atlas texture, so they batch together. Text layouts are kept per
// label and redone only when the label or its rect changes: once every label and glyph on
// screen has been seen, a frame allocates nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/gl/Font.h"
#include "backends/gl/GlyphAtlas.h"
#include "backends/gl/TextLayout.h"
#include "platform/render/Renderer.h"

namespace Platform {
class Canvas;
class Graphic;
class Image;
class Scene;
class Text;
}  // namespace Platform

namespace Platform::Gl {

class GlTextures;
class SpriteBatch;

using UiStats = Platform::UiStats;

class UiPass {
public:
    static constexpr const char* KFontAsset = "Fonts/DuskCrowKai-subset.ttf";

    bool Init(std::string& error);
    // The font file; without one the pass finds KFontAsset under the current engine's assets.
    void SetFontFile(std::string path) { fontPath_ = std::move(path); }

    // Into the screen of `width` x `height` pixels, after the world.
    void Draw(const Scene& scene, SpriteBatch& batch, GlTextures& textures, int width, int height);
    // An opaque image of the UI covers the whole `width` x `height` view: nothing under the UI
    // can be seen, so the world need not be drawn.
    bool CoversScreen(const Scene& scene, GlTextures& textures, int width, int height);
    const UiStats& stats() const { return stats_; }

private:
    struct CachedText {
        std::string text;
        TextStyle style;
        Rect rect{};
        TextLayout layout;
        std::uint64_t seen = 0;  // the frame it was last drawn in
    };
    bool EnsureFont();
    void SetClip(SpriteBatch& batch, const Graphic& graphic);
    void DrawImage(const Image& image, SpriteBatch& batch, GlTextures& textures);
    static bool IsOpaqueCover(const Image& image, GlTextures& textures, int width, int height);
    void DrawText(const Text& text, SpriteBatch& batch);
    void ForgetUnseenTexts();

    GlyphAtlas atlas_;
    std::unique_ptr<Font> font_;
    std::optional<std::string> fontPath_;
    bool fontFailed_ = false;
    std::unordered_map<const Text*, CachedText> texts_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    bool clipping_ = false;
    Rect clip_{};
    std::uint64_t frame_ = 0;
    UiStats stats_;
};

}  // namespace Platform::Gl

#pragma once
// One fixed-size texture that holds every glyph the UI draws, each rasterised on first use at
// the pixel size it is drawn at, plus a white patch so that plain boxes share the glyphs' draw
// calls. Glyphs are packed in shelves. When the atlas is full the glyphs that do not fit show
// as nothing for that frame, and the next BeginFrame starts the atlas afresh. Big enough for
// every character the game has at a few sizes, so that only a screen of huge text refills it.
// Texels are luminance and alpha both set to the coverage: sampled, that is premultiplied
// white, as the sprite batch expects, at two bytes a texel.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES2/gl2.h>

#include "backends/gl/Font.h"
#include "platform/base/Math.h"

namespace Platform::Gl {

class GlyphAtlas {
public:
    static constexpr int KSize = 2048;          // texels a side: 8 MB
    static constexpr int KMaxPixelSize = 256;   // bigger text is drawn scaled up from this
    static constexpr int KFallback = -1;        // the glyph index of the box shown for a missing glyph

    struct Glyph {
        GlyphBox box;       // pixels from the pen, y down; empty for a space
        Rect uv;            // min is the box's top-left texel corner, v down
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool Init(std::string& error);
    void BeginFrame();

    // `glyph` of `font` (or KFallback) at `pixelSize` pixels from baseline to baseline; nullptr
    // while the atlas is full.
    const Glyph* Find(const Font& font, int glyph, int pixelSize);

    GLuint texture() const { return texture_; }
    Vec2 whiteUv() const { return whiteUv_; }  // a texel of the white patch
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    int resets() const { return resets_; }

private:
    void Clear();
    // Room for `width` x `height` texels plus a border; false when the atlas is full.
    bool Allocate(int width, int height, int& x, int& y);
    void Upload(int x, int y, int width, int height, const unsigned char* coverage);

    GLuint texture_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<unsigned char> coverage_, texels_;  // scratch, grown to the biggest glyph
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    int resets_ = 0;
    bool toldFull_ = false;
    Vec2 whiteUv_{};
};

}  // namespace Platform::Gl

/*
 * Rasterises glyphs on demand and packs them into one texture, row by row. Find looks a glyph up
 * by index and pixel size; on a miss it has Allocate reserve a place, fills a coverage buffer and
 * has Upload copy it to the texture. When Allocate fails, full_ blocks new glyphs until BeginFrame
 * clears the atlas, so BeginFrame has to run before a frame's first Find.
 */
#include "backends/gl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "backends/gl/GlTextures.h"
#include "platform/base/Log.h"

namespace Platform::Gl {
namespace {

constexpr int KBorder = 1;     // empty texels around each glyph, so filtering never bleeds
constexpr int KWhiteSize = 4;  // texels a side of the white patch

// The glyph fills the upper 32 bits and the size the lower. KFallback, being -1, becomes all ones
// in the upper half and so cannot match a real, non-negative index.
std::uint64_t Key(int glyph, int pixelSize) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph)) << 32 | static_cast<std::uint32_t>(pixelSize);
}

// A hollow box about as big as a capital letter, for characters the font does not have.
GlyphBox FallbackBox(int pixelSize) {
    // At 20 pixels this gives a box 8 wide and 12 high, from (1, -12) to (9, 0): y runs down, so
    // it stands on the baseline. The minimums keep it hollow at tiny sizes.
    const int width = std::max(3, pixelSize * 2 / 5), height = std::max(4, pixelSize * 3 / 5);
    return {std::max(1, pixelSize / 20), -height, std::max(1, pixelSize / 20) + width, 0};
}

void DrawFallback(const GlyphBox& box, int pixelSize, unsigned char* out) {
    const int w = box.width(), h = box.height(), line = std::max(1, pixelSize / 16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[y * w + x] = (x < line || y < line || x >= w - line || y >= h - line) ? 255 : 0;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Init(std::string& error) {
    glGenTextures(1, &texture_);
    if (!texture_) {
        error = "no texture for the glyph atlas";
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, KSize, KSize, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, nullptr);
    UseLinearClampedSampling();
    glyphs_.reserve(2048);
    Clear();
    // Clear counts itself as a reset; the first fill is not one.
    resets_ = 0;
    return true;
}

// Forgets every glyph but leaves the old texels in the texture. Pointers returned by Find become
// invalid here. The white patch is allocated first, so it always lands at (1, 1) and whiteUv_ is
// its centre, 3 / 2048 on both axes.
void GlyphAtlas::Clear() {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    ++resets_;
    int x = 0, y = 0;
    Allocate(KWhiteSize, KWhiteSize, x, y);
    const std::vector<unsigned char> white(KWhiteSize * KWhiteSize, 255);
    Upload(x, y, KWhiteSize, KWhiteSize, white.data());
    whiteUv_ = {(static_cast<float>(x) + KWhiteSize * 0.5f) / KSize, (static_cast<float>(y) + KWhiteSize * 0.5f) / KSize};
}

void GlyphAtlas::BeginFrame() {
    // The atlas is cleared only between frames, so coordinates handed out during a frame keep
    // pointing at the right texels until it is over.
    if (!full_) return;
    if (!toldFull_) Log::Info("the glyph atlas was full; it starts again with this frame's glyphs (said once)");
    toldFull_ = true;
    Clear();
}

bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
    const int w = width + 2 * KBorder, h = height + 2 * KBorder;
    if (w > KSize || h > KSize) return false;
    // A glyph that does not fit the rest of the shelf opens a new one below the tallest glyph so
    // far. At shelfX_ = 2040, a glyph 10 wide needs 12 texels, and 2052 exceeds 2048.
    if (shelfX_ + w > KSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > KSize) return false;
    x = shelfX_ + KBorder;
    y = shelfY_ + KBorder;
    shelfX_ += w;
    // The open shelf may still grow taller, because nothing has been placed below it yet.
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// The border is written with the glyph, so texels left over from before a reset never show.
void GlyphAtlas::Upload(int x, int y, int width, int height, const unsigned char* coverage) {
    const int w = width + 2 * KBorder, h = height + 2 * KBorder;
    texels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 2, 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const unsigned char c = coverage[row * width + column];
            unsigned char* texel = &texels_[(static_cast<std::size_t>(row + KBorder) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(column + KBorder)) * 2];
            texel[0] = texel[1] = c;
        }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A row is w * 2 bytes, not a multiple of 4 when w is odd; GL's default alignment of 4 would
    // then skew the glyph.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x - KBorder, y - KBorder, w, h, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels_.data());
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, int glyph, int pixelSize) {
    // Clamped before the key is made, so sizes 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, 1, KMaxPixelSize);
    const std::uint64_t key = Key(glyph, pixelSize);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
    // Glyphs already in the atlas are still found while it is full; only new ones are refused.
    if (full_) return nullptr;

    const float scale = static_cast<float>(pixelSize) / static_cast<float>(std::max(1, font.lineHeight()));
    Glyph made;
    made.box = glyph == KFallback ? FallbackBox(pixelSize) : font.Box(glyph, scale);
    const int width = made.box.width(), height = made.box.height();
    // A glyph without area, such as a space, takes no texels but is still stored, so it is
    // measured only once.
    if (width > 0 && height > 0) {
        int x = 0, y = 0;
        if (!Allocate(width, height, x, y)) {
            full_ = true;
            return nullptr;
        }
        coverage_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        if (glyph == KFallback)
            DrawFallback(made.box, pixelSize, coverage_.data());
        else
            font.Rasterise(glyph, scale, coverage_.data(), width);
        Upload(x, y, width, height, coverage_.data());
        made.uv = {{static_cast<float>(x) / KSize, static_cast<float>(y) / KSize},
                   {static_cast<float>(x + width) / KSize, static_cast<float>(y + height) / KSize}};
    }
    // An unordered_map keeps its elements in place when it rehashes, so the pointer stays good
    // until Clear.
    return &glyphs_.emplace(key, made).first->second;
}

}  // namespace Platform::Gl

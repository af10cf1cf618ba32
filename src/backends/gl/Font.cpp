/*
 * Parses a TrueType font held in memory and answers glyph questions by handing them to
 * stb_truetype. Load reads a file and passes its bytes to FromBytes, which lets stb check them
 * before a Font is built, so an existing Font has a parsed face. The queries then only read that
 * parsed state, and the vertical metrics are fetched once at construction.
 */
#include "backends/gl/Font.h"

#include "platform/base/FileBytes.h"

// The one translation unit that holds stb_truetype's code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Platform::Gl {

// Defined here so that stb's types stay out of the header, which only declares the struct.
struct Font::Info {
    stbtt_fontinfo font;
};

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    const Platform::FileBytes file = Platform::ReadFileBytes(path);
    if (!file.bytes) {
        error = path + ": cannot read the font";
        return nullptr;
    }
    std::unique_ptr<Font> font = FromBytes(std::vector<unsigned char>(file.bytes->begin(), file.bytes->end()), error);
    // Puts the path before the parser's reason, giving "path: not a TrueType font".
    if (!font) error = path + ": " + error;
    return font;
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string& error) {
    auto info = std::make_unique<Info>();
    // Picks the first face: 0 for a plain font file, a later offset in a font collection, and -1
    // for unknown data. Empty input gets -1 without stb reading a byte.
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info->font, bytes.data(), offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    // The font keeps pointing into the bytes; moving the vector keeps its buffer.
    return std::unique_ptr<Font>(new Font(std::move(bytes), std::move(info)));
}

Font::Font(std::vector<unsigned char> bytes, std::unique_ptr<Info> info) : bytes_(std::move(bytes)), info_(std::move(info)) {
    stbtt_GetFontVMetrics(&info_->font, &ascent_, &descent_, &lineGap_);
}

// Defaulted here because destroying the unique_ptr needs Info's full definition.
Font::~Font() = default;

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

int Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    return advance;
}

int Font::Kerning(int leftGlyph, int rightGlyph) const {
    return stbtt_GetGlyphKernAdvance(&info_->font, leftGlyph, rightGlyph);
}

GlyphBox Font::Box(int glyph, float scale) const {
    GlyphBox box;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

void Font::Rasterise(int glyph, float scale, unsigned char* out, int stride) const {
    // The same scale gives the same box as Box does, so a caller can size `out` from Box first. It
    // needs height rows of `stride` bytes, with `stride` no less than the width.
    const GlyphBox box = Box(glyph, scale);
    stbtt_MakeGlyphBitmap(&info_->font, out, box.width(), box.height(), stride, scale, scale, glyph);
}

}  // namespace Platform::Gl

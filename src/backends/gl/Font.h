#pragma once
// A TrueType font read with stb_truetype: which glyph shows a character, how far the pen moves,
// and the glyph's coverage bitmap at a given size. Needs no GL context, so text can be laid out
// and measured anywhere. Metrics are in font units; a scale turns them into pixels or canvas units.
#include <memory>
#include <string>
#include <vector>

namespace Platform::Gl {

// A glyph's bitmap box at some scale, in pixels from the pen on the baseline, y down (as stb
// rasterises): x0, y0 top-left, x1, y1 bottom-right.
struct GlyphBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

class Font {
public:
    // Nothing, with the reason in `error`, when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // 0 (the font's "missing" glyph) when the font has no glyph for the character.
    int GlyphIndex(char32_t codepoint) const;
    bool Has(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

    int ascent() const { return ascent_; }    // font units above the baseline
    int descent() const { return descent_; }  // font units below it, negative
    int lineGap() const { return lineGap_; }
    // From one baseline to the next with no extra spacing.
    int lineHeight() const { return ascent_ - descent_ + lineGap_; }

    int Advance(int glyph) const;                  // font units
    int Kerning(int leftGlyph, int rightGlyph) const;  // font units, added to the left glyph's advance

    // `scale` is pixels per font unit.
    GlyphBox Box(int glyph, float scale) const;
    // Coverage 0..255 into `out`, `stride` bytes a row, the box's size.
    void Rasterise(int glyph, float scale, unsigned char* out, int stride) const;

private:
    struct Info;
    Font(std::vector<unsigned char> bytes, std::unique_ptr<Info> info);

    std::vector<unsigned char> bytes_;  // stb reads the font in place
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace Platform::Gl

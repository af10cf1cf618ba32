#pragma once
// Places a UTF-8 label's glyphs in its rect: lines broken at "\n" and, when wrapping, at the
// rect's width (between words, or between any two CJK characters, never before a closing mark
// such as "，" nor after an opening one; a word longer than a line is cut). The font size is
// in the rect's own units, the distance from one baseline to the next at line spacing 1.
// Trailing spaces hang past the line's end and do not count towards its width. Vectors are
// kept between layouts, so laying out a text no longer than before allocates nothing.
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Text.h"

namespace Platform::Gl {

class Font;

struct TextStyle {
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
};

// A glyph on its line: `pen` is where its origin sits on the baseline, in the rect's units.
struct LaidGlyph {
    char32_t codepoint;
    int glyph;  // KMissingGlyph when the font has none for the character
    Vec2 pen;
    float advance;  // the rect's units
};

struct TextLine {
    int first = 0, count = 0;  // into glyphs()
    float width = 0;           // without trailing spaces
    float baseline = 0;        // y of the baseline
};

class TextLayout {
public:
    static constexpr int KMissingGlyph = -1;
    static constexpr char32_t KReplacement = 0xFFFD;  // what a malformed byte sequence reads as

    void Lay(const Font& font, std::string_view text, const TextStyle& style, Rect rect);

    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    float scale() const { return scale_; }  // the rect's units per font unit
    // The box every line's ink advance spans, top of the first line to the bottom of the last.
    Rect bounds() const { return bounds_; }

    // The character at `at`, which moves past it; KReplacement for a malformed sequence (one byte
    // is skipped). `at` must be before the end.
    static char32_t NextCodepoint(std::string_view text, std::size_t& at);
    // How far a glyph the font lacks moves the pen, font units: it is drawn as a box.
    static int MissingAdvance(const Font& font);

private:
    void BreakAndPlace(float maxWidth);
    void Align(const Font& font, const TextStyle& style, Rect rect);

    std::vector<LaidGlyph> glyphs_;
    std::vector<TextLine> lines_;
    float scale_ = 0;
    Rect bounds_{};
};

}  // namespace Platform::Gl

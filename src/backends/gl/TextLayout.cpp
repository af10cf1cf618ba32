/*
 * Turns UTF-8 text into glyphs with pen positions inside a rect. Lay decodes the text paragraph by
 * paragraph, scales each advance from font units to the rect's units and hands the paragraph to
 * BreakAndPlace, which cuts it into lines. Pens count from their own line's start until Align, run
 * once at the end, moves them to their final place. The y axis points up, so later lines have
 * smaller baselines.
 */
#include "backends/gl/TextLayout.h"

#include <algorithm>

#include "backends/gl/Font.h"

namespace Platform::Gl {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The ranges are broad on purpose of line breaking: they take in kana, Hangul and fullwidth forms
// besides the ideographs.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Marks that close a phrase stay with what they close; marks that open one stay with what follows.
bool MayNotStartLine(char32_t c) { return IsOneOf(c, U"，。、！？：；）》」』】〕〉”’…—·ー,.!?:;)]}%"); }
bool MayNotEndLine(char32_t c) { return IsOneOf(c, U"（《「『【〔〈“‘([{"); }

// A break never comes before a space, so spaces stay at the end of the line they follow: "ab cd"
// may break only before "c". The mark rules are tested first and win over the CJK rule.
bool MayBreakBefore(char32_t previous, char32_t current) {
    if (IsSpace(current) || MayNotStartLine(current) || MayNotEndLine(previous)) return false;
    return IsSpace(previous) || IsCjk(previous) || IsCjk(current);
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Each lead byte gives its low bits and each further byte six more: E4 BD A0 builds 0x4, 0x13D,
// then 0x4F60. Any failure moves on by one byte only, so reading picks up again at the next valid
// character.
char32_t TextLayout::NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;  // below this the sequence is overlong
    if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07, least = 0x10000;
    // Length 0 is a stray continuation byte or an impossible lead. The size test keeps the loop
    // below from reading past a sequence cut short by the end of the text.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return KReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if (!IsContinuation(byte)) {
            ++at;
            return KReplacement;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // Refuses overlong forms (C0 80 would give 0, below 0x80), values past Unicode's end and
    // surrogate halves.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return KReplacement;
    }
    at += static_cast<std::size_t>(length);
    return value;
}

// Half the font's height from descent to ascent. Descent is negative below the baseline, so 800
// and -200 give 500.
int TextLayout::MissingAdvance(const Font& font) { return (font.ascent() - font.descent()) / 2; }

void TextLayout::Lay(const Font& font, std::string_view text, const TextStyle& style, Rect rect) {
    glyphs_.clear();
    lines_.clear();
    scale_ = font.lineHeight() > 0 ? style.fontSize / static_cast<float>(font.lineHeight()) : 0.0f;
    // 0 stands for no limit, so a wrapping text in a rect of zero width is not broken either.
    const float maxWidth = style.wrap ? rect.Size().x : 0.0f;

    std::size_t at = 0;
    while (true) {
        // One paragraph: up to the next "\n" or the end.
        const auto paragraphStart = static_cast<int>(glyphs_.size());
        // Only "\n" clears this, so a text ending in one goes round again and gets an empty last
        // line. An empty text still yields one line, which Align relies on.
        bool ended = true;
        while (at < text.size()) {
            char32_t c = NextCodepoint(text, at);
            if (c == U'\n') {
                ended = false;
                break;
            }
            if (c == U'\r') continue;
            if (c == U'\t') c = U' ';
            if (c < 0x20 || c == 0x7F) continue;
            const int glyph = font.GlyphIndex(c);
            LaidGlyph laid{c, glyph ? glyph : KMissingGlyph, {}, 0};
            laid.advance = static_cast<float>(glyph ? font.Advance(glyph) : MissingAdvance(font)) * scale_;
            // Kerning goes into the advance of the glyph before, which shifts the pen of the one
            // after. The first glyph of a paragraph has no partner.
            if (static_cast<int>(glyphs_.size()) > paragraphStart) {
                LaidGlyph& before = glyphs_.back();
                if (before.glyph != KMissingGlyph && laid.glyph != KMissingGlyph)
                    before.advance += static_cast<float>(font.Kerning(before.glyph, laid.glyph)) * scale_;
            }
            glyphs_.push_back(laid);
        }
        // The whole paragraph goes in as one line; BreakAndPlace takes it off again and puts the
        // real lines in its place.
        lines_.push_back({paragraphStart, static_cast<int>(glyphs_.size()) - paragraphStart, 0, 0});
        BreakAndPlace(maxWidth);
        if (ended) break;
    }
    Align(font, style, rect);
}

// Breaks the last line (a whole paragraph) into lines no wider than `maxWidth` (0: no limit)
// and gives each glyph its pen x from its line's start.
void TextLayout::BreakAndPlace(float maxWidth) {
    const int start = lines_.back().first, end = start + lines_.back().count;
    lines_.pop_back();
    int lineStart = start, lastBreak = -1;
    float x = 0;
    for (int i = start; i < end; ++i) {
        LaidGlyph& g = glyphs_[static_cast<std::size_t>(i)];
        if (i > lineStart && MayBreakBefore(glyphs_[static_cast<std::size_t>(i) - 1].codepoint, g.codepoint)) lastBreak = i;
        g.pen.x = x;
        x += g.advance;
        // A glyph that runs over starts a new line at the last chance to break, else right here.
        while (maxWidth > 0 && !IsSpace(g.codepoint) && x > maxWidth * 1.0001f && i > lineStart) {
            // With a limit of 50 and advances of 10, "ab cdef" runs over at "e": the break falls
            // before "c", whose pen was 30, so c, d, e move to 0, 10, 20 and x becomes 30. If the
            // moved part is still too wide, the next turn cuts right before glyph i. A single
            // glyph wider than the limit keeps a line to itself.
            const int breakAt = lastBreak > lineStart ? lastBreak : i;
            lines_.push_back({lineStart, breakAt - lineStart, 0, 0});
            const float shift = glyphs_[static_cast<std::size_t>(breakAt)].pen.x;
            for (int j = breakAt; j <= i; ++j) glyphs_[static_cast<std::size_t>(j)].pen.x -= shift;
            x -= shift;
            lineStart = breakAt;
            lastBreak = -1;
        }
    }
    lines_.push_back({lineStart, end - lineStart, 0, 0});
}

void TextLayout::Align(const Font& font, const TextStyle& style, Rect rect) {
    const float ascent = static_cast<float>(font.ascent()) * scale_;
    const float descent = static_cast<float>(-font.descent()) * scale_;
    const float lineHeight = style.fontSize * style.lineSpacing;
    const float blockHeight = ascent + descent + static_cast<float>(lines_.size() - 1) * lineHeight;
    // The value counts along rows of three: 5 is column 2, row 1, so right and middle.
    const int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
    const float top = row == 0 ? rect.max.y : row == 1 ? rect.Center().y + blockHeight * 0.5f : rect.min.y + blockHeight;

    // Starts inside out in x, so that the first line sets both sides.
    bounds_ = {{rect.max.x, top - blockHeight}, {rect.min.x, top}};
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        TextLine& line = lines_[n];
        line.width = 0;
        // Walks back from the last glyph to the last one that is not a space. A line of nothing
        // but spaces keeps width 0.
        for (int i = line.first + line.count; i-- > line.first;) {
            const LaidGlyph& g = glyphs_[static_cast<std::size_t>(i)];
            if (!IsSpace(g.codepoint)) {
                line.width = g.pen.x + g.advance;
                break;
            }
        }
        line.baseline = top - ascent - static_cast<float>(n) * lineHeight;
        const float left = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - line.width * 0.5f : rect.max.x - line.width;
        for (int i = line.first; i < line.first + line.count; ++i) {
            LaidGlyph& g = glyphs_[static_cast<std::size_t>(i)];
            // Adds to the line-relative x, so a second run over the same glyphs would shift them
            // twice.
            g.pen = {g.pen.x + left, line.baseline};
        }
        bounds_.min.x = std::min(bounds_.min.x, left);
        bounds_.max.x = std::max(bounds_.max.x, left + line.width);
    }
}

}  // namespace Platform::Gl

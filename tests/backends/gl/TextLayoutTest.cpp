// Text layout with the game's own font, no window needed.
#include "backends/gl/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/gl/Font.h"

namespace Platform::Gl {
namespace {

// The tests share one pattern: Lay fills the layout, then lines(), glyphs() and bounds() are read.
// Each Lay replaces the previous result, so one layout serves several cases in a row. A font that
// fails to load ends the test in SetUp, before a body can use the null pointer.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = Font::Load(std::string(DUSKCROW_ASSET_DIR) + "/Fonts/DuskCrowKai-subset.ttf", error);
        ASSERT_NE(font, nullptr) << error;
    }

    // Each line as UTF-32, to compare with what is expected.
    std::vector<std::u32string> Lines() const {
        std::vector<std::u32string> out;
        // A line holds no text of its own: first and count mark its range in the glyph array that
        // all lines share.
        for (const TextLine& line : layout.lines()) {
            std::u32string text;
            for (int i = line.first; i < line.first + line.count; ++i) text += layout.glyphs()[static_cast<std::size_t>(i)].codepoint;
            out.push_back(text);
        }
        return out;
    }

    // Font units are scaled so that the font's line height, not its em, becomes fontSize. A line
    // of size 20 is therefore 20 high, which the height checks below rely on.
    float Advance(char32_t c, float fontSize) const {
        return static_cast<float>(font->Advance(font->GlyphIndex(c))) * fontSize / static_cast<float>(font->lineHeight());
    }

    std::unique_ptr<Font> font;
    TextLayout layout;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheRect) {
    const Rect rect{{100, 50}, {500, 250}};
    const float size = 40;
    const float ascent = static_cast<float>(font->ascent()) * size / static_cast<float>(font->lineHeight());
    const float width = Advance(U'光', size) + Advance(U'粒', size);
    const float block = size;  // one line: ascent plus descent
    struct Case {
        TextAnchor anchor;
        float left, baseline;
    };
    // The y axis points up, and a baseline lies one ascent below the top of the block. With a
    // block 40 high, that top is at 250 for the upper anchors, at 150 + 20 = 170 for the middle
    // ones and at 50 + 40 = 90 for the lower one.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 250 - ascent},
        {TextAnchor::UpperCenter, 300 - width / 2, 250 - ascent},
        {TextAnchor::UpperRight, 500 - width, 250 - ascent},
        {TextAnchor::MiddleLeft, 100, 150 + block / 2 - ascent},
        {TextAnchor::MiddleCenter, 300 - width / 2, 150 + block / 2 - ascent},
        {TextAnchor::LowerRight, 500 - width, 50 + block - ascent},
    };
    for (const Case& c : cases) {
        layout.Lay(*font, "光粒", {size, c.anchor, 1, true}, rect);
        ASSERT_EQ(layout.lines().size(), 1u);
        const std::vector<LaidGlyph>& glyphs = layout.glyphs();
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_NEAR(glyphs[0].pen.x, c.left, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(glyphs[1].pen.x, c.left + Advance(U'光', size), 1e-3f);
        EXPECT_NEAR(glyphs[0].pen.y, c.baseline, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(layout.lines()[0].width, width, 1e-3f);
    }
    // Half-way down the font's line, not the font's own middle: the block is centred, ink aside.
    layout.Lay(*font, "光粒", {size, TextAnchor::MiddleCenter, 1, true}, rect);
    EXPECT_NEAR(layout.bounds().Center().y, 150, 1e-3f);
}

TEST_F(TextLayoutTest, NewlinesStartLinesOneLineSpacingApart) {
    // Three line breaks make four lines: the doubled one leaves an empty line in the middle, and
    // the last one leaves an empty line at the end. Baselines are 20 x 1.5 = 30 apart.
    layout.Lay(*font, "发现\n\n可点亮\n", {20, TextAnchor::UpperLeft, 1.5f, false}, {{0, 0}, {10, 100}});
    EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"发现", U"", U"可点亮", U""}));
    const std::vector<TextLine>& lines = layout.lines();
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_NEAR(lines[i - 1].baseline - lines[i].baseline, 30, 1e-3f);
    EXPECT_EQ(layout.glyphs().size(), 5u) << "no glyph for a line break";
    EXPECT_GT(lines[2].width, 10) << "without wrapping a line runs past the rect";
    // Spacing counts only between baselines: three steps of 30 plus one line's own 20 make 110,
    // with nothing extra under the last line.
    EXPECT_NEAR(layout.bounds().Size().y, 20 + 3 * 30, 1e-3f);
}

TEST_F(TextLayoutTest, WrappingBreaksBetweenCjkCharactersButKeepsMarksWithTheirText) {
    // One em here is the advance of a full-width character, so a width in ems says how many of
    // them fit on a line.
    const float size = 30, em = Advance(U'精', size);
    ASSERT_NEAR(Advance(U'，', size), em, 1e-3f) << "the cases below assume full-width marks";
    struct Case {
        const char* text;
        float widthInEms;
        std::vector<std::u32string> lines;
    };
    // In the first case four characters fit in 4.5 ems, and the break would fall right before the
    // comma. It moves back by one, leaving three characters on the first line. At 5.5 ems the
    // comma fits as the fifth character and nothing moves.
    const Case cases[] = {
        // "，" may not start a line: "足" goes down with it.
        {"精力不足，尽快返回残阳", 4.5f, {U"精力不", U"足，尽快", U"返回残阳"}},
        {"精力不足，尽快返回残阳", 5.5f, {U"精力不足，", U"尽快返回残", U"阳"}},
        // "..." stays with the character before it.
        {"精力恢复中...", 5.1f, {U"精力恢复", U"中..."}},
        {"可点亮", 1.0f, {U"可", U"点", U"亮"}},
        {"可点亮", 0.5f, {U"可", U"点", U"亮"}},  // narrower than one character: one a line
    };
    for (const Case& c : cases) {
        const float width = c.widthInEms * em;
        layout.Lay(*font, c.text, {size, TextAnchor::UpperLeft, 1, true}, {{0, 0}, {width, 500}});
        EXPECT_EQ(Lines(), c.lines) << c.text << " in " << c.widthInEms << " ems";
        for (const TextLine& line : layout.lines()) {
            // A line of one character may be wider than the rect, as at 0.5 ems, because each line
            // must take at least one character. The small factor absorbs float rounding where the
            // text fills the width exactly.
            if (line.count > 1) {
                EXPECT_LE(line.width, width * 1.0001f) << c.text;
            }
        }
    }
}

TEST_F(TextLayoutTest, WrappingKeepsLatinWordsWholeUnlessOneIsLongerThanALine) {
    const float size = 20;
    // Adds up plain advances, so these expectations hold only while the layout applies no kerning
    // between Latin letters.
    auto widthOf = [&](std::u32string_view text) {
        float w = 0;
        for (const char32_t c : text) w += Advance(c, size);
        return w;
    };
    // The width ends inside "stick", so breaking between letters would leave "st" on the first
    // line; the test shows that the whole word moves down instead.
    const float line = widthOf(U"hold the st");
    layout.Lay(*font, "hold the stick", {size, TextAnchor::UpperLeft, 1, true}, {{0, 0}, {line, 100}});
    EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"hold the ", U"stick"}));
    EXPECT_NEAR(layout.lines()[0].width, widthOf(U"hold the"), 1e-3f) << "the space hangs past the end";
    // "hold the " fills glyphs 0 to 8, the hanging space included, so glyph 9 is the "s" of
    // "stick".
    EXPECT_NEAR(layout.glyphs()[9].pen.x, 0, 1e-4f) << "the next line starts at the rect's left";

    layout.Lay(*font, "hold the stick", {size, TextAnchor::UpperRight, 1, true}, {{0, 0}, {line, 100}});
    EXPECT_NEAR(layout.glyphs()[0].pen.x, line - widthOf(U"hold the"), 1e-3f) << "right-aligned without the hanging space";

    // No break opportunity exists within the word and it is wider than the line, so it is cut
    // wherever the next letter no longer fits.
    layout.Lay(*font, "mountaintop", {size, TextAnchor::UpperLeft, 1, true}, {{0, 0}, {widthOf(U"mount"), 100}});
    EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"mount", U"ainto", U"p"}));

    layout.Lay(*font, "hold the stick", {size, TextAnchor::UpperLeft, 1, false}, {{0, 0}, {line, 100}});
    EXPECT_EQ(layout.lines().size(), 1u) << "no wrapping asked";
    // Mixed: a break between a Latin word and a CJK character.
    layout.Lay(*font, "OK发现", {size, TextAnchor::UpperLeft, 1, true}, {{0, 0}, {widthOf(U"OK发"), 100}});
    EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"OK发", U"现"}));
}

TEST_F(TextLayoutTest, MissingCharactersAndBrokenBytesStillTakeRoom) {
    // The literal is split before B because B is a hex digit and would otherwise be read as part
    // of the \xFF escape. The bytes decode to four characters: A, U+D55C from three bytes, a
    // replacement for 0xFF, and B.
    layout.Lay(*font, "A\xED\x95\x9C\xFF" "B", {40, TextAnchor::UpperLeft, 1, false}, {{0, 0}, {400, 100}});
    const std::vector<LaidGlyph>& glyphs = layout.glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].codepoint, U'\uD55C');  // a Hangul syllable the subset does not have
    EXPECT_EQ(glyphs[1].glyph, TextLayout::KMissingGlyph);
    EXPECT_EQ(glyphs[2].codepoint, TextLayout::KReplacement);
    EXPECT_EQ(glyphs[2].glyph, TextLayout::KMissingGlyph);
    EXPECT_NE(glyphs[3].glyph, TextLayout::KMissingGlyph);
    EXPECT_GT(glyphs[2].advance, 5) << "a missing glyph shows as a box that takes room";
    EXPECT_GT(glyphs[3].pen.x, glyphs[2].pen.x);

    // Empty text still yields one line without glyphs, so code that reads the first line needs no
    // special case for it.
    layout.Lay(*font, "", {40, TextAnchor::MiddleCenter, 1, true}, {{0, 0}, {400, 100}});
    EXPECT_TRUE(layout.glyphs().empty());
    EXPECT_EQ(layout.lines().size(), 1u);
}

TEST_F(TextLayoutTest, Utf8DecodingReplacesMalformedSequencesByteByByte) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // A bad sequence costs one U+FFFD for each of its bytes, so the three surrogate bytes give
    // three. A lead byte does not swallow what follows it: after 0xE7 the "a" is decoded as
    // itself.
    const Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE7\xB2\xBE", U"精"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xE7\xB2", U"\uFFFD\uFFFD"},          // cut short at the end
        {"\xE7" "a", U"\uFFFDa"},               // cut short by a new character
        {"\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        // The loop ends only because NextCodepoint moves forward on malformed input too.
        for (std::size_t at = 0; at < c.bytes.size();) decoded += TextLayout::NextCodepoint(c.bytes, at);
        EXPECT_EQ(decoded, c.expected) << testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace Platform::Gl

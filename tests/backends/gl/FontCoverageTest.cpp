// The committed font subset against what the game shows: the printable ASCII characters, the
// list in tools/font_chars.txt, and every non-ASCII character in the game's sources and assets.
// A miss means a text would show boxes: rerun tools/make_font_subset.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "backends/gl/Font.h"
#include "backends/gl/TextLayout.h"

namespace Platform::Gl {
namespace {

namespace fs = std::filesystem;

// The project root is derived as the parent of the asset folder, so src and tools must lie beside
// that folder. The macro must not end in a slash: parent_path would then strip only the slash and
// give the asset folder itself.
const fs::path KAssets = DUSKCROW_ASSET_DIR;
const fs::path KSourceRoot = KAssets.parent_path();

// A file that cannot be opened gives an empty string, not an error, so the tests guard with counts
// of what they read.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// NextCodepoint moves the position forward itself, hence the loop without a step. Dropping control
// characters keeps out the carriage return that a binary read leaves at the end of a CRLF line. A
// malformed byte decodes to U+FFFD, which passes the non-ASCII filter and is then looked up in the
// font.
void AddCharacters(std::string_view text, bool nonAsciiOnly, std::set<char32_t>& out) {
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = TextLayout::NextCodepoint(text, at);
        if (c >= 0x20 && (!nonAsciiOnly || c > 0x7F)) out.insert(c);
    }
}

// Turns a code point back into UTF-8 so that a failure prints readable text. 精 (U+7CBE) takes the
// three-byte branch: 0xE0 | 7, 0x80 | 0x32, 0x80 | 0x3E, giving E7 B2 BE.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// An empty result means full coverage; otherwise the absent characters come in code point order,
// ready to paste into the list.
std::string Missing(const Font& font, const std::set<char32_t>& wanted) {
    std::string missing;
    for (const char32_t c : wanted)
        if (!font.Has(c)) missing += Utf8(c);
    return missing;
}

class FontCoverageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = Font::Load((KAssets / "Fonts" / "DuskCrowKai-subset.ttf").string(), error);
        ASSERT_NE(font, nullptr) << error;
    }
    std::unique_ptr<Font> font;
};

TEST_F(FontCoverageTest, TheSubsetHasEveryListedCharacterAndNoMore) {
    std::set<char32_t> wanted;
    for (char32_t c = 0x20; c < 0x7F; ++c) wanted.insert(c);
    std::istringstream list(ReadFile(KSourceRoot / "tools" / "font_chars.txt"));
    int listed = 0;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') {
            AddCharacters(line, false, wanted);
            ++listed;
        }
    // An unreadable list leaves the count at 0, so the test stops here with the cause named.
    ASSERT_GT(listed, 3) << "tools/font_chars.txt lists nearly nothing";
    // These samples are checked against the list, not the font, to tell a shortened list from a
    // stale font.
    for (const char* text : {"可点亮", "发现", "精力不足，尽快返回残阳", "精力已满", "精力恢复中..."})
        for (std::size_t at = 0; at < std::string_view(text).size();)
            EXPECT_TRUE(wanted.count(TextLayout::NextCodepoint(text, at))) << "the list lost a character of " << text;
    EXPECT_EQ(Missing(*font, wanted), "");

    // A subset, not the whole font: a common character the game never shows is not in it.
    EXPECT_FALSE(font->Has(U'猫'));
}

TEST_F(FontCoverageTest, EveryCharacterInTheGamesFilesIsInTheSubset) {
    std::set<char32_t> found;
    int files = 0;
    for (const auto& [folder, extensions] : {std::pair{KSourceRoot / "src", std::set<std::string>{".cpp", ".h"}},
                                             std::pair{KAssets, std::set<std::string>{".json"}}})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && extensions.count(entry.path().extension().string())) {
                AddCharacters(ReadFile(entry.path()), true, found);
                ++files;
            }
    // A wrong root or extension filter would leave nothing to look for, and the font check below
    // would pass without testing anything.
    ASSERT_GT(files, 20);
    ASSERT_FALSE(found.empty()) << "the game's texts are in its files";
    EXPECT_EQ(Missing(*font, found), "") << "run tools/make_font_subset.py to add these to the font";
}

}  // namespace
}  // namespace Platform::Gl

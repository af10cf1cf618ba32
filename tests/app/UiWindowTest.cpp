// The UI pass in the real window under a virtual X display (xvfb-run): the check scene
// assets/scenes/ui_check.json, drawn at 1280 x 720, read back pixel by pixel. Its canvases have
// a reference of 640 x 360, so every canvas unit is two pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "app/WindowShot.h"
#include "platform/base/Math.h"
#include "platform/resources/ImageFile.h"

namespace {

namespace fs = std::filesystem;
using Platform::DecodedImage;
using namespace WindowShot;

// `alpha` of `top` over `below`.
Rgb Over(Rgb top, float alpha, Rgb below) {
    auto mix = [alpha](int t, int b) { return static_cast<int>(std::lround(static_cast<float>(t) * alpha + static_cast<float>(b) * (1 - alpha))); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b)};
}

class UiWindowTest : public WindowShotTest {
protected:
    UiWindowTest() : WindowShotTest("duskcrow-ui-", 400) {}
};

TEST_F(UiWindowTest, TheCheckSceneShowsImagesSliderFillTextAndFadedGroups) {
    const std::string assets = DUSKCROW_ASSET_DIR;
    const DecodedImage image = Shoot("--scene " + assets + "/scenes/ui_check.json --frames 3");
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // Picture rows run down from the top; the canvas's y runs up from the bottom.
    auto at = [&](int x, int yUp) { return PixelAt(image, x, 719 - yUp); };
    const Rgb clear{23, 18, 36}, panel{0x30, 0x50, 0xA0}, white{255, 255, 255};

    std::string why;
    std::optional<DecodedImage> moon = Platform::ImageFile::Load(assets + "/Art/moon.png", why);
    ASSERT_TRUE(moon.has_value()) << why;
    const std::size_t centre = (static_cast<std::size_t>(moon->height / 2) * static_cast<std::size_t>(moon->width) +
                                static_cast<std::size_t>(moon->width / 2)) * 4;
    const Rgb moonCentre = Over({moon->rgba[centre], moon->rgba[centre + 1], moon->rgba[centre + 2]},
                                static_cast<float>(moon->rgba[centre + 3]) / 255, panel);

    struct Case {
        const char* what;
        int x, yUp;
        Rgb expected;
    };
    const Case cases[] = {
        {"a plain-colour image", 100, 620, panel},
        {"a sprite image on it, stretched to its rect", 240, 540, moonCentre},
        {"a later canvas's image covers an earlier canvas", 400, 640, {0xFF, 0x20, 0x20}},
        {"... also where nothing is below it", 500, 640, {0xFF, 0x20, 0x20}},
        {"the slider's fill up to its value of 0.5", 60, 300, {0xE0, 0xA0, 0x20}},
        {"... up to half the track", 232, 300, {0xE0, 0xA0, 0x20}},
        {"the track beyond the value", 248, 300, {0x40, 0x40, 0x40}},
        {"the track's far end", 430, 300, {0x40, 0x40, 0x40}},
        {"a group at alpha 0.5 fades its image by half", 740, 500, Over(white, 0.5f, clear)},
        {"a group inside it fades by half again", 860, 500, Over(white, 0.25f, clear)},
        {"a filled image shows its first quarter", 1020, 500, {0xC0, 0x20, 0x40}},
        {"... and not the rest", 1100, 500, clear},
        {"an image inside a mask shows inside it", 200, 140, {0x20, 0xC0, 0xC0}},
        {"... and not beyond its right edge", 300, 140, clear},
        {"... nor its left", 20, 140, clear},
        {"nothing where no element is", 600, 100, clear},
    };
    for (const Case& c : cases) {
        const Rgb p = at(c.x, c.yUp);
        EXPECT_TRUE(Near(p, c.expected, 4)) << c.what << " at " << c.x << ", " << c.yUp << ": got " << p.r << ", " << p.g
                                            << ", " << p.b << ", expected " << c.expected.r << ", " << c.expected.g << ", "
                                            << c.expected.b;
    }

    // The label "精力恢复中..." in #40FF60, centred in its rect from (680, 200) to (1240, 280).
    const Rgb ink{0x40, 0xFF, 0x60};
    int inside = 0, outside = 0, left = 1280, right = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            if (!Near(at(x, y), ink, 40)) continue;
            if (x >= 680 && x < 1240 && y >= 200 && y < 280) {
                ++inside;
                left = std::min(left, x);
                right = std::max(right, x);
            } else {
                ++outside;
            }
        }
    EXPECT_GT(inside, 400) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "the text stays in its rect";
    // Six glyphs and three dots about 28 units high: some 300 pixels wide, about centred.
    EXPECT_GT(right - left, 200);
    EXPECT_LT(right - left, 400);
    EXPECT_NEAR((left + right) / 2, 960, 30);

    // A character the font does not have ("\u732B", escaped in the scene so that the font tool
    // does not add it) shows as a hollow box in its rect from (40, 20) to (240, 68).
    const Rgb boxInk{0xFF, 0x80, 0xFF};
    int boxInside = 0, boxOutside = 0;
    Platform::Rect box{{1280, 720}, {0, 0}};
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            if (!Near(at(x, y), boxInk, 8)) continue;
            if (x >= 40 && x < 240 && y >= 20 && y < 68) {
                ++boxInside;
                box.min = {std::min(box.min.x, static_cast<float>(x)), std::min(box.min.y, static_cast<float>(y))};
                box.max = {std::max(box.max.x, static_cast<float>(x)), std::max(box.max.y, static_cast<float>(y))};
            } else {
                ++boxOutside;
            }
        }
    EXPECT_GT(boxInside, 40) << "the missing character shows";
    EXPECT_EQ(boxOutside, 0);
    EXPECT_GT(box.Size().x, 8);
    EXPECT_GT(box.Size().y, 12);
    const Platform::Vec2 middle = box.Center();
    EXPECT_TRUE(Near(at(static_cast<int>(middle.x), static_cast<int>(middle.y)), clear, 4)) << "the box is hollow";

    // Plain boxes and glyphs share one texture, so only the moon's texture and the mask's scissor
    // box break the batch: the panel; the moon; the slider and the label; the masked image; the
    // groups, the filled image and the second canvas.
    std::smatch calls;
    ASSERT_TRUE(std::regex_search(output, calls, std::regex("last frame: (\\d+) draw calls"))) << output;
    EXPECT_LE(std::stoi(calls[1]), 5) << output;
}

// More glyph texels than the atlas holds, every frame: every character the game has, at four big
// sizes. The atlas starts afresh each frame; a small label drawn before the big ones keeps
// showing, and the overflow is told once, not every frame.
TEST_F(UiWindowTest, AnOverflowingGlyphAtlasStartsAfreshAndKeepsTheFirstLabels) {
    std::ifstream list(fs::path(DUSKCROW_ASSET_DIR).parent_path() / "tools" / "font_chars.txt");
    std::string everything;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') everything += line;
    ASSERT_GT(everything.size(), 300u);
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "UI", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}, {"type": "RectTransform"}],
       "children": [
         {"name": "Small", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [40, 600], "sizeDelta": [300, 80]},
            {"type": "Text", "text": "发现", "fontSize": 60, "color": "#40FF60"}]},
         {"name": "Huge", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -200]},
            {"type": "Text", "fontSize": 300, "color": "#FF80FF"}]}]}]})");
    nlohmann::json& labels = scene["objects"][1]["children"];
    labels[1]["components"][1]["text"] = everything;
    for (const int size : {240, 220, 200}) {
        labels.push_back(labels[1]);
        labels.back()["components"][1]["fontSize"] = size;
    }
    const fs::path file = dir / "overflow.json";
    std::ofstream(file) << scene.dump();

    const DecodedImage image = Shoot("--scene " + file.string() + " --frames 4");
    ASSERT_EQ(image.width, 1280);
    int small = 0, huge = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Rgb p = PixelAt(image, x, y);
            if (Near(p, {0x40, 0xFF, 0x60}, 40) && x >= 40 && x < 340 && y >= 40 && y < 120) ++small;
            if (Near(p, {0xFF, 0x80, 0xFF}, 40)) ++huge;
        }
    EXPECT_GT(small, 300) << "the first label's glyphs are made again after every fresh start";
    EXPECT_GT(huge, 5000) << "the huge label shows as far as the atlas holds it";
    const std::string told = "the glyph atlas was full";
    const std::size_t first = output.find(told);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(told, first + 1), std::string::npos) << "told more than once:\n" << output;
}

}  // namespace

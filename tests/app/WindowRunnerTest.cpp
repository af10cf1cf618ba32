// The real window and renderer, drawn under a virtual X display (xvfb-run) and read back from
// the screenshot they write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/HeadlessRunner.h"
#include "app/RunnerRun.h"
#include "app/WindowShot.h"
#include "platform/base/Log.h"
#include "platform/resources/ImageFile.h"

namespace {

namespace fs = std::filesystem;
using Platform::DecodedImage;
using namespace WindowShot;

class WindowRunnerTest : public WindowShotTest {
protected:
    WindowRunnerTest() : WindowShotTest("duskcrow-window-", 0) {}

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(WindowRunnerTest, TheSandboxShowsTheCrowWhereItFlies) {
    const std::string scene = std::string(DUSKCROW_ASSET_DIR) + "/scenes/sandbox.json";
    const std::string script = Write("climb.json", R"([{"t": 0.2, "joystick": "press"}, {"t": 0.2, "joystick": [0.9, 0.3]},
                                                       {"t": 1.2, "joystick": "release"}])");
    const std::string flags = "--scene " + scene + " --script " + script + " --frames 90";

    // The same frames headless: where the crow and the camera are after them.
    Quillfen::App::RunnerOptions options;
    options.headless = true;
    options.frames = 90;
    options.scene = scene;
    options.script = script;
    options.dataDir = (dir / "data").string();
    options.dumpState = true;
    std::ostringstream headless;
    ASSERT_EQ(Quillfen::App::RunHeadless(options, headless), 0);
    const auto state = DuskCrowTest::DumpOf(headless.str());
    const float crowX = state["crow"]["position"][0], crowY = state["crow"]["position"][1];
    const float eyeX = state["camera"]["position"][0], eyeY = state["camera"]["position"][1];
    const float size = state["camera"]["size"];

    const DecodedImage image = Shoot(flags);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_NE(output.find("ran 90 frames"), std::string::npos) << output;

    // Not blank: many colours, and far from one flat fill.
    std::vector<bool> seen(1 << 15);
    int colours = 0;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const Rgb p = PixelAt(image, x, y);
            const int key = (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3);
            if (!seen[static_cast<std::size_t>(key)]) ++colours, seen[static_cast<std::size_t>(key)] = true;
        }
    EXPECT_GT(colours, 100);

    // The crow's projected place: the camera's view is 2 x size high, origin at the bottom-left.
    const float aspect = 1280.0f / 720.0f;
    const int px = static_cast<int>(std::lround(((crowX - eyeX) / (size * aspect) + 1) * 0.5f * 1280));
    const int py = 720 - static_cast<int>(std::lround(((crowY - eyeY) / size + 1) * 0.5f * 720));
    ASSERT_TRUE(px > 60 && px < 1220 && py > 60 && py < 660) << "the crow left the view: " << px << ", " << py;

    const Rgb beak{0xf2, 0xb3, 0x3d}, body{0x2b, 0x21, 0x40};
    int beakNear = 0, bodyNear = 0, beakElsewhere = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = PixelAt(image, x, y);
            const bool near = std::abs(x - px) <= 60 && std::abs(y - py) <= 60;
            if (Near(p, beak, 24)) (near ? beakNear : beakElsewhere)++;
            if (near && Near(p, body, 6)) ++bodyNear;
        }
    EXPECT_GE(beakNear, 8) << "no beak around " << px << ", " << py;
    EXPECT_GE(bodyNear, 200) << "no crow body around " << px << ", " << py;
    EXPECT_LT(beakElsewhere, beakNear) << "the crow's beak colour is all over the picture";
}

// A scene made for the check: solid squares whose overlaps tell the drawing order, the dusk and
// the lights apart. The camera sees 2 units of height: 360 pixels a unit.
TEST_F(WindowRunnerTest, SortingOrderSceneOrderLightsAndParticles) {
    std::vector<unsigned char> white(16 * 16 * 4, 255);
    fs::create_directories(dir / "assets" / "Art");
    ASSERT_TRUE(Platform::ImageFile::SavePng((dir / "assets" / "Art" / "white.png").string(), 16, 16, white.data()));
    // 16 pixels at 100 a unit, scaled by 2: squares 0.32 units (115 pixels) wide.
    auto square = [](const char* name, float x, float y, const char* color, int order, bool lit) {
        return std::string(R"({"name": ")") + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", " +
               std::to_string(y) + R"(], "scale": [2, 2]}, "components": [{"type": "SpriteRenderer", "sprite": "Art/white", "color": ")" +
               color + R"(", "sortingOrder": )" + std::to_string(order) + R"(, "lit": )" + (lit ? "true" : "false") + "}]}";
    };
    const std::string scene = Write("assets/scenes/check.json",
        std::string(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 1}]},
        {"name": "Dusk", "components": [{"type": "Light2D", "lightType": "Global", "color": [0.5, 0.5, 0.5]}]},
        {"name": "Lamp", "transform": {"position": [-1.4, 0.6]},
         "components": [{"type": "Light2D", "color": [1, 1, 1], "intensity": 0.5, "innerRadius": 0.3, "outerRadius": 0.4}]},
        {"name": "Sparks", "transform": {"position": [0, -0.6]},
         "components": [{"type": "ParticleEffect", "rate": 0, "burst": 1, "speed": 0, "lifetime": 100, "startSize": 0.3,
                         "endSize": 0.3, "startColor": "#FF00FF", "endColor": "#FF00FF"}]},
        )") + square("Front", -0.9f, 0, "#0000FF", 1, false) + ",\n" + square("Back", -1.1f, 0, "#FF0000", 0, false) + ",\n" +
            square("First", 0.5f, 0, "#00FF00", 5, false) + ",\n" + square("Second", 0.7f, 0, "#FFFF00", 5, false) + ",\n" +
            square("Dim", 1.3f, 0.6f, "#FFFFFF", 0, true) + ",\n" + square("Bright", 1.3f, -0.6f, "#FFFFFF", 0, false) + ",\n" +
            square("Lit", -1.4f, 0.6f, "#FFFFFF", 0, true) + ",\n" + square("Edge", 1.8f, 0, "#FFFFFF", 0, false) + ",\n" +
            square("Away", 9, 0, "#FFFFFF", 0, false) + ",\n" + square("Below", 0, -5, "#FFFFFF", 0, false) + "]}");
    const DecodedImage image = Shoot("--assets " + (dir / "assets").string() + " --scene " + scene + " --frames 2");
    ASSERT_EQ(image.width, 1280);

    auto at = [&](float x, float y) {
        const int px = static_cast<int>(std::lround((x / (16.0f / 9.0f) + 1) * 640));
        const int py = 720 - static_cast<int>(std::lround((y + 1) * 360));
        return PixelAt(image, px, py);
    };
    struct Case {
        const char* what;
        float x, y;
        Rgb expected;
    };
    const Case cases[] = {
        {"a higher sorting order is drawn over a later object", -1.0f, 0, {0, 0, 255}},
        {"the lower order shows where nothing covers it", -1.22f, 0, {255, 0, 0}},
        {"within one order, the later object is on top", 0.6f, 0, {255, 255, 0}},
        {"the earlier one shows beside it", 0.4f, 0, {0, 255, 0}},
        {"a lit sprite takes the dusk's ambient colour", 1.3f, 0.6f, {128, 128, 128}},
        {"an unlit sprite keeps its colour", 1.3f, -0.6f, {255, 255, 255}},
        {"a point light adds to the ambient", -1.4f, 0.6f, {255, 255, 255}},
        {"a particle is drawn where it was born", 0, -0.6f, {255, 0, 255}},
    };
    for (const Case& c : cases) {
        const Rgb p = at(c.x, c.y);
        EXPECT_TRUE(Near(p, c.expected, 8)) << c.what << ": got " << p.r << ", " << p.g << ", " << p.b;
    }
    // The square over the view's edge is drawn; the two wholly outside it are not.
    EXPECT_NE(output.find("8 sprites, 1 particles, 2 lights"), std::string::npos) << output;
}

// A page over the whole view hides the world; the world is drawn only when something of it can show.
TEST_F(WindowRunnerTest, TheWorldUnderAnOpaqueFullScreenPageIsNotDrawn) {
    std::vector<unsigned char> white(16 * 16 * 4, 255);
    fs::create_directories(dir / "assets" / "Art");
    ASSERT_TRUE(Platform::ImageFile::SavePng((dir / "assets" / "Art" / "white.png").string(), 16, 16, white.data()));
    struct Case {
        const char* what;
        const char* page;  // the page's RectTransform and Image fields
        bool worldDrawn;
    };
    const Case cases[] = {
        {"an opaque page over the whole view", R"("anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#204060")", false},
        {"a page that is not quite opaque", R"("anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#20406080")", true},
        {"an opaque page that leaves a strip", R"("anchorMax": [1, 1], "sizeDelta": [0, -20]}, {"type": "Image", "color": "#204060")", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string scene = Write("assets/scenes/page.json", std::string(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "orthographicSize": 1}]},
            {"name": "Square", "transform": {"scale": [2, 2]},
             "components": [{"type": "SpriteRenderer", "sprite": "Art/white", "lit": false}]},
            {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}, {"type": "RectTransform"}],
             "children": [{"name": "Page", "components": [{"type": "RectTransform", "anchorMin": [0, 0], )") +
                                                                   c.page + "}]}]}]}");
        const DecodedImage image = Shoot("--assets " + (dir / "assets").string() + " --scene " + scene + " --frames 2");
        ASSERT_EQ(image.width, 1280);
        EXPECT_EQ(output.find("0 sprites") == std::string::npos, c.worldDrawn) << output;
        if (!c.worldDrawn) {
            EXPECT_TRUE(Near(PixelAt(image, 640, 360), {0x20, 0x40, 0x60}, 2));
        }
    }
}

// Saves that fail are said once on screen, over the game, and play goes on.
TEST_F(WindowRunnerTest, AGameThatCannotSaveSaysSoOnScreen) {
    fs::remove_all(dir / "data");
    fs::create_symlink(dir / "gone" / "data", dir / "data");  // reads find nothing, no folder can be made
    const DecodedImage image = Shoot("--frames 30", 1);
    ASSERT_EQ(image.width, 1280);
    EXPECT_NE(output.find("could not save to"), std::string::npos) << output;
    EXPECT_NE(output.find("[error] the progress of this run could not be saved"), std::string::npos) << output;
    // The strip across the top, with its light text somewhere along its middle.
    EXPECT_TRUE(Near(PixelAt(image, 20, 20), {105, 19, 25}, 12));
    int brightest = 0;
    for (int x = 0; x < 1280; ++x) brightest = std::max(brightest, PixelAt(image, x, 28).g);
    EXPECT_GT(brightest, 150) << "the line of text";
    EXPECT_FALSE(Near(PixelAt(image, 20, 100), {105, 19, 25}, 12)) << "only a strip";
}

// A gamepad alone, from the intro into a flight and onto the map: the focus frame, in the labels'
// ink, stands around the map's close button and nowhere on the button itself.
TEST_F(WindowRunnerTest, TheGamepadsFocusFrameSurroundsTheFocusedButton) {
    const std::string script = Write("pad.json", R"([{"t": 0.5, "pad": "south"}, {"t": 1.0, "pad": "south"},
                                                     {"t": 2.6, "pad": "menu"}])");
    const DecodedImage image = Shoot("--script " + script + " --frames 170");
    ASSERT_EQ(image.width, 1280);
    // The close button: 130 x 88 around (1196, 60) from the top-left; the frame's line lies 6 to
    // 10 pixels outside it.
    const Rgb ink{255, 233, 176};
    for (const auto& [x, y] : {std::pair{1123, 60}, {1269, 60}, {1196, 8}, {1196, 112}})
        EXPECT_TRUE(Near(PixelAt(image, x, y), ink, 12)) << "frame at " << x << ", " << y;
    EXPECT_FALSE(Near(PixelAt(image, 1140, 60), ink, 12)) << "inside the frame is the button";
}

}  // namespace

/*
 * Checks how a sprite path becomes a sprite: from a picture of its own, from a region of a sheet
 * listed in its folder's sheets.json, or not at all. SetUp writes a small asset tree to disk for
 * each test and TearDown deletes it. The first two tests build Resources on that root directly and
 * compare handles and log lines, so the order of loads matters to the counts. The last two go
 * through an Engine built from the same root, first for the current Resources and then for scene
 * text that names sprites.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ImageFile.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// An asset root with Art/crow_0.png (6 x 4 pixels), a file that only claims to be a PNG, and a
// picture beside the root that no sprite path may reach.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter = 0;
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps tests within one process apart, so no test deletes or reads another's files.
        dir = fs::temp_directory_path() / ("duskcrow-sprite-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        root = dir / "assets";
        fs::create_directories(root / "Art");
        WritePng(root / "Art" / "crow_0.png", 6, 4);
        WritePng(dir / "secret.png", 2, 2);
        std::ofstream(root / "Art" / "fake.png") << "not an image";
        settings.assetRoot = root.string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static void WritePng(const fs::path& path, int width, int height) {
        // Four bytes for each pixel, so the 6 x 4 picture takes 96 bytes, all of them 200.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 200);
        // A failed ASSERT returns from this helper only; the caller carries on and reports its own
        // failures as well.
        ASSERT_TRUE(ImageFile::SavePng(path.string(), width, height, pixels.data()));
    }

    // TearDown removes dir and everything below it, so whatever a test writes has to stay inside
    // it.
    fs::path dir, root;
    EngineSettings settings;
};

TEST_F(SpriteTest, LoadsWholePicturesByPathInsideTheRootOnly) {
    const Resources assets(root.string());
    const SpriteHandle crow = assets.LoadSprite("Art/crow_0");
    ASSERT_NE(crow, nullptr);
    EXPECT_EQ(crow->name, "Art/crow_0");
    EXPECT_EQ(crow->texturePath, (root / "Art" / "crow_0.png").string());
    EXPECT_EQ(crow->textureWidth, 6);
    EXPECT_EQ(crow->textureHeight, 4);
    EXPECT_EQ(crow->region, (PixelRect{0, 0, 6, 4}));
    // A hundred pixels make one world unit, so 6 x 4 pixels give 0.06 x 0.04. WorldMin is minus
    // half of that, which puts the origin at the picture's centre.
    EXPECT_EQ(crow->WorldSize(), (Vec2{0.06f, 0.04f}));
    EXPECT_EQ(crow->WorldMin(), (Vec2{-0.03f, -0.02f}));
    EXPECT_EQ(assets.LoadSprite("Art/crow_0"), crow) << "one sprite per path";

    // Paths carry no extension and must name a file. Both climbing paths lead to secret.png, which
    // does exist, so null there shows that the path was refused and not merely that nothing was
    // found.
    for (const char* path : {"Art/missing", "Art/crow_0.png", "../secret", "Art/../../secret", "/tmp/secret", "", "Art"})
        EXPECT_EQ(assets.LoadSprite(path), nullptr) << "'" << path << "'";

    // A file that is there but is no picture is refused, logged once, and draws nothing.
    LogCapture log;
    // An unusable picture still gives a handle, with an empty texturePath, whereas a missing one
    // gives null.
    const SpriteHandle fake = assets.LoadSprite("Art/fake");
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->texturePath, "");
    EXPECT_EQ(assets.LoadSprite("Art/fake"), fake);
    // An ASSERT, because the next check reads element 0.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("cannot use the picture " + (root / "Art" / "fake.png").string() + ": "),
              std::string::npos)
        << log.Lines()[0].text;
}

TEST_F(SpriteTest, PicturesWithoutAFileOfTheirOwnComeFromTheirFoldersSheet) {
    WritePng(root / "Art" / "pack.png", 16, 8);
    // An entry is [sheet, x, y, width, height] on a 16 x 8 sheet. "edge" ends at 10 + 6 = 16 and
    // just fits, "past" ends at 12 + 6 = 18, "odd" has three values instead of five, and "crow_0"
    // competes with a real file.
    std::ofstream(root / "Art" / "sheets.json") << R"({
        "wing": ["pack", 2, 1, 6, 4], "crow_0": ["pack", 0, 0, 1, 1], "edge": ["pack", 10, 0, 6, 8],
        "past": ["pack", 12, 0, 6, 8], "nosheet": ["gone", 0, 0, 1, 1], "self": ["self", 0, 0, 1, 1],
        "odd": ["pack", 0, 0, 2], "negative": ["pack", -1, 0, 2, 2]})";
    LogCapture log;
    // Holds the capture by reference and reads its lines at each call, so it also finds messages
    // logged later. Only warnings count.
    const auto logged = [&log](std::string_view part) {
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
        return false;
    };
    const Resources assets(root.string());

    const SpriteHandle wing = assets.LoadSprite("Art/wing");
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->name, "Art/wing");
    EXPECT_EQ(wing->texturePath, (root / "Art" / "pack.png").string()) << "drawn from the sheet's texture";
    EXPECT_EQ(wing->region, (PixelRect{2, 1, 6, 4}));
    // The texture size is that of the whole sheet, while the world size below comes from the 6 x 4
    // region.
    EXPECT_EQ(wing->textureWidth, 16);
    EXPECT_EQ(wing->WorldSize(), (Vec2{0.06f, 0.04f}));
    EXPECT_EQ(assets.LoadSprite("Art/wing"), wing);
    ASSERT_NE(assets.LoadSprite("Art/edge"), nullptr) << "a region may touch the sheet's edge";
    EXPECT_EQ(assets.LoadSprite("Art/crow_0")->region, (PixelRect{0, 0, 6, 4})) << "a picture's own file comes first";
    EXPECT_EQ(log.Lines().size(), 1u) << "only the malformed entry, once, as the list is read";

    // A region the sheet cannot give draws nothing, at the region's size, and says why once.
    struct Refusal {
        const char* path;
        std::string reason;
    };
    const std::string pack = (root / "Art" / "pack.png").string();
    // "self" names a sheet with its own name, but there is no self.png, so the entry cannot stand
    // in for the sheet file.
    for (const Refusal& r : {Refusal{"Art/past", pack + ": the region of 'Art/past' lies outside it"},
                             Refusal{"Art/negative", pack + ": the region of 'Art/negative' lies outside it"},
                             Refusal{"Art/nosheet", (root / "Art" / "gone.png").string() + ": the sheet is missing"},
                             Refusal{"Art/self", (root / "Art" / "self.png").string() + ": the sheet is missing"}}) {
        const SpriteHandle refused = assets.LoadSprite(r.path);
        ASSERT_NE(refused, nullptr) << r.path;
        EXPECT_EQ(refused->texturePath, "") << r.path;
        EXPECT_TRUE(logged("cannot use the picture " + r.reason)) << r.path;
    }
    // The refused region keeps its listed 6 x 8 pixels.
    EXPECT_EQ(assets.LoadSprite("Art/past")->WorldSize(), (Vec2{0.06f, 0.08f}));
    for (const char* path : {"Art/odd", "Art/unlisted"}) EXPECT_EQ(assets.LoadSprite(path), nullptr) << path;
    EXPECT_TRUE(logged("Art/sheets.json gives 'odd' no [sheet, x, y, width, height]"));
    // One line for the malformed entry and four for the refusals. Loading 'Art/past' again,
    // 'Art/odd' and the unlisted path adds none.
    EXPECT_EQ(log.Lines().size(), 5u) << "each refusal once";

    // A sheet that cannot be used is said once; each of its regions draws nothing.
    std::ofstream(root / "Art" / "cut.png") << "\x89PNG";
    // The temporary stream closes at the end of the statement, so the new list is on disk before
    // the next Resources is built.
    std::ofstream(root / "Art" / "sheets.json", std::ios::trunc) << R"({"a": ["cut", 0, 0, 2, 2], "b": ["cut", 2, 0, 2, 2]})";
    const Resources damaged(root.string());
    const std::size_t before = log.Lines().size();
    for (const char* path : {"Art/a", "Art/b", "Art/a"}) {
        ASSERT_NE(damaged.LoadSprite(path), nullptr) << path;
        EXPECT_EQ(damaged.LoadSprite(path)->texturePath, "") << path;
    }
    // Six loads over two regions add a single line, because the complaint is about the sheet they
    // share.
    EXPECT_EQ(log.Lines().size(), before + 1);
    EXPECT_TRUE(logged("cannot use the picture " + (root / "Art" / "cut.png").string()));

    std::ofstream(root / "Art" / "sheets.json", std::ios::trunc) << "[1, 2";
    const Resources broken(root.string());
    EXPECT_EQ(broken.LoadSprite("Art/wing"), nullptr);
    EXPECT_EQ(broken.LoadSprite("Art/edge"), nullptr);
    // The text "[1, 2" has five characters, so the error lies at column 6, just past its end.
    EXPECT_TRUE(logged("Art/sheets.json is not valid JSON (line 1, column 6: "));
    // A broken list costs only the sprites that depend on it; a picture with its own file still
    // loads.
    EXPECT_NE(broken.LoadSprite("Art/crow_0"), nullptr);
}

TEST_F(SpriteTest, TheEngineInstallsItsAssetRootWhileItRuns) {
    EXPECT_EQ(Resources::Current(), nullptr);
    {
        // The inner block ends the engine's life before the last check, which expects its
        // Resources to be gone from Current.
        Engine engine(settings);
        ASSERT_EQ(Resources::Current(), &engine.resources());
        EXPECT_NE(Resources::Current()->LoadSprite("Art/crow_0"), nullptr);
    }
    EXPECT_EQ(Resources::Current(), nullptr);
}

TEST_F(SpriteTest, SceneFilesNameSpritesAndPointListsAndSayWhatIsWrong) {
    Engine engine(settings);
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    const LoadResult loaded = LoadSceneFromText(engine.scene(), registry, R"({"objects": [
        {"name": "Crow", "components": [
          {"type": "SpriteRenderer", "sprite": "Art/crow_0", "sortingOrder": 3, "flipX": true},
          {"type": "Animator", "idleFrames": ["Art/crow_0"], "activeFrames": ["Art/crow_0", "Art/crow_0"]},
          {"type": "Collider2D", "shape": "Polygon", "points": [[0, 0], [1, 0], [0.5, 2]]}]},
        {"name": "Blank", "components": [{"type": "SpriteRenderer", "sprite": null}]}]})",
                                                   "sprites.json");
    // The message after << is evaluated only on failure, so error is not dereferenced when the
    // load succeeds.
    ASSERT_TRUE(loaded.ok()) << loaded.error->ToString();
    const SpriteHandle crow = engine.resources().LoadSprite("Art/crow_0");
    SceneObject& object = *engine.scene().Find("Crow");
    // The same handle as a direct load gives, so scene files and code share one sprite per path.
    EXPECT_EQ(object.GetComponent<SpriteRenderer>()->sprite, crow);
    EXPECT_EQ(object.GetComponent<Animator>()->activeFrames, (std::vector<SpriteHandle>{crow, crow}));
    EXPECT_EQ(object.GetComponent<Collider2D>()->points(), (std::vector<Vec2>{{0, 0}, {1, 0}, {0.5f, 2}}));
    // At height 1 this triangle spans x from 0.25 to 0.75, so 0.5 lies inside.
    EXPECT_TRUE(object.GetComponent<Collider2D>()->OverlapPoint({0.5f, 1}));
    EXPECT_EQ(engine.scene().Find("Blank")->GetComponent<SpriteRenderer>()->sprite, nullptr);

    struct Case {
        std::string component, message;
    };
    // Each message starts with the path to the offending value, with indexes from 0: the null
    // second frame is activeFrames/1. Null is allowed for a renderer's sprite but not within a
    // list of frames.
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "sprite": "Art/x"})", "/objects/0/components/0/sprite: no sprite at 'Art/x'"},
        {R"({"type": "SpriteRenderer", "sprite": "../secret"})",
         "/objects/0/components/0/sprite: bad sprite path '../secret': the path must not climb out with '..'"},
        {R"({"type": "SpriteRenderer", "sprite": 5})", "/objects/0/components/0/sprite: expected a sprite path or null, got a number"},
        {R"({"type": "Animator", "activeFrames": ["Art/crow_0", null]})",
         "/objects/0/components/0/activeFrames/1: expected a sprite path, got null"},
        {R"({"type": "Animator", "idleFrames": "Art/crow_0"})",
         "/objects/0/components/0/idleFrames: expected an array of sprite paths, got a string"},
        {R"({"type": "Collider2D", "points": [[0, 0], [1]]})", "/objects/0/components/0/points/1: expected [x, y], got an array of 1"},
        {R"({"type": "Collider2D", "points": [0, 0, 1, 0]})", "/objects/0/components/0/points/0: expected [x, y], got a number"},
    };
    for (const Case& c : cases) {
        // A new engine for each case gives it an empty scene, so nothing from an earlier failed
        // load can affect it.
        Engine fresh(settings);
        const LoadResult result = LoadSceneFromText(
            fresh.scene(), registry, R"({"objects": [{"name": "A", "components": [)" + c.component + "]}]}", "bad.json");
        ASSERT_FALSE(result.ok()) << c.component;
        EXPECT_EQ(result.error->ToString(), "bad.json: " + c.message);
    }
}

}  // namespace
}  // namespace Platform

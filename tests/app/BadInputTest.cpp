// Inputs that once crashed, hung or exhausted the game, each with what it must get instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "game/GameComponents.h"
#include "progress/DataManager.h"
#include "world/LightPointManager.h"
#include "platform/audio/AudioFile.h"
#include "platform/base/Log.h"
#include "platform/base/LogExcerpt.h"
#include "platform/core/Fields.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ConfigAsset.h"
#include "platform/data/SceneLoader.h"
#include "platform/FreshFolder.h"
#include "platform/engine/Engine.h"
#include "platform/resources/AssetManifest.h"
#include "platform/resources/ImageFile.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

const std::string KFixtures = std::string(DUSKCROW_TEST_FIXTURES) + "/bad-input/";

// Bytes are read in binary mode, so no line ending is altered on the way to a decoder. A file that
// cannot be opened gives an empty string with no failure here; a test notices only when the reason
// it wants does not come back.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each reader returns the reason it refused the input with, or "" when it took it.
std::string Picture(const std::string& bytes) {
    std::string why;
    return ImageFile::Decode(bytes, why) ? "" : why;
}
// The reason is filled in by the decoder and matters only when it returns false. The format is
// passed in by the case, not worked out from the bytes.
std::string Sound(const std::string& bytes, AudioFormat format) {
    std::string why;
    return AudioFile::Decode(bytes, format, why) ? "" : why;
}
std::string Store(const std::string& text) {
    // The capture has to exist before the store is built, because the result of this function is
    // the last line logged while the store took in its text.
    LogCapture log;
    auto storage = std::make_unique<MemoryPreferenceStorage>(text);
    // Taken before the move below: the storage object stays where it is on the heap and the store
    // then owns it, so this reference holds for as long as `store` lives.
    MemoryPreferenceStorage& kept = *storage;
    PreferenceStore store(std::move(storage));
    // Set aside whole, and play goes on from the defaults.
    if (kept.asideTexts() != std::vector<std::string>{text} || store.HasKey("current_light_count")) return "";
    // A store that set the text aside without logging anything also gives "", so a silent refusal
    // fails a case just as an accepted text does.
    return log.Lines().empty() ? "" : log.Lines().back().text;
}
// The registry is empty, so no component type is known here. Use this reader for text that fails
// before any component matters, and GameScene for values inside components.
std::string Scene(const std::string& text) {
    Engine engine;
    const ComponentRegistry registry;
    const LoadResult result = LoadSceneFromText(engine.scene(), registry, text, "bad.json");
    return result.ok() ? "" : result.error->ToString();
}
// With the game's components and its checks of what a scene may cost.
std::string GameScene(const std::string& text) {
    // Scene() loads without a validator. A case that depends on a check of the scene as a whole
    // has to go through a SceneLoader with the check added before the load, as here.
    Engine engine;
    ComponentRegistry registry;
    Quillfen::GameLogic::RegisterGameComponents(registry);
    SceneLoader loader(registry);
    loader.AddValidator(&Quillfen::GameLogic::LightPointManager::CheckScene);
    const LoadResult result = loader.LoadFromText(engine.scene(), text, "bad.json");
    return result.ok() ? "" : result.error->ToString();
}
std::string Script(const std::string& text) { return Quillfen::App::ParseInputScript(text).error; }
// The value read is thrown away; the callback gives the reader a field to fill, and the test looks
// only at the error. The file is named relative to the fixture folder, which is why the expected
// message begins with the bare file name.
std::string Config(const std::string& fileName) {
    const Resources folder(KFixtures);
    std::optional<LoadError> error = ReadConfigFields(folder, fileName, "CrowData", [](Fields& fields) {
        float stamina = 0;
        fields.Field("StaminaPerLightPoint", stamina);
    });
    return error ? error->ToString() : "";
}

// Builds valid JSON, so that depth is the one thing to refuse. Each object adds two levels, its
// braces and its "children" array, inside the two outer ones: Nested(2) is {"objects": [{"name":
// "a", "children": [{"name": "a", "children": []}]}]}, 6 levels deep, and Nested(20000) is 40002
// levels deep.
std::string Nested(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "a", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Each case reads its input only when the loop reaches it, and its reason need only be part of the
// message. An input that is accepted gives "", in which no reason can be found, so acceptance
// fails the case too. A crash or an endless read would stop the whole test program instead of
// failing one case.
TEST(BadInputTest, EachKnownBadInputIsRefusedWithItsReason) {
    struct Case {
        std::string name;
        std::function<std::string()> read;
        std::string reason;
    };
    // The cases below capture this by reference, which holds because they are run in this same
    // function.
    auto file = [](const char* name) { return ReadAll(KFixtures + name); };
    // The fixtures claim far more than they hold: 4294967295 is the most a WAV's 32-bit size can
    // say, while 2646 bytes follow. Both numbers are in the expected text, which shows that the
    // claim was compared with the bytes present. The two deep inputs are built in memory, as they
    // are only repetition.
    const Case cases[] = {
        {"an Ogg comment count larger than its header", [&] { return Sound(file("comment-count.ogg"), AudioFormat::Ogg); },
         "the comment header claims 1073741825 comments"},
        {"a damaged Ogg page", [&] { return Sound(file("flipped-byte.ogg"), AudioFormat::Ogg); }, "checksum is wrong"},
        {"a WAV claiming 4 GiB of data", [&] { return Sound(file("data-4gib.wav"), AudioFormat::Wav); },
         "the data chunk claims 4294967295 bytes, but only 2646 follow"},
        {"a PNG data chunk claiming 2 GiB", [&] { return Picture(file("idat-2gib.png")); }, "claims 2147483632 bytes, but only"},
        {"a PNG cut short", [&] { return Picture(file("cut-short.png")); }, "IDAT chunk at byte"},
        {"1e999 in the store", [&] { return Store(file("prefs-1e999.json")); },
         "line 1, column 65: number overflow parsing '1e999'"},
        {"the store nested 60,000 deep",
         [] { return Store(R"({"ints": )" + std::string(60000, '[') + std::string(60000, ']') + "}"); },
         "nested deeper than 64 levels"},
        {"1e999 in a script", [&] { return Script(file("script-1e999.json")); }, "line 1, column 8: number overflow"},
        {"1e999 in a config asset", [] { return Config("config-1e999.json"); },
         "config-1e999.json: line 1, column 26: not valid JSON: number overflow"},
        {"1e999 in a scene", [&] { return Scene(file("scene-1e999.json")); },
         "bad.json: line 1, column 61: number overflow parsing '1e999'"},
        {"a scene 20,000 objects deep", [] { return Scene(Nested(20000)); }, "nested deeper than 256 levels"},
        {"a particle rate of 1e30 (its first frame never ended)", [&] { return GameScene(file("scene-rate-1e30.json")); },
         "bad.json: /objects/0/components/0/rate: rate must be between 0 and 10000, got 1e+30"},
        {"a zone of 1e9 light points (set aside all memory)", [&] { return GameScene(file("scene-zone-1e9.json")); },
         "bad.json: /objects/0/components/1/MaxLightPoints: MaxLightPoints must be between 0 and 1000, got 1000000000"},
    };
    for (const Case& c : cases) {
        const std::string reason = c.read();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << "\nwanted: " << c.reason << "\ngot:    " << reason;
    }
}

// Scene values that would cost unbounded time or memory stop the load with the file, the field
// and the bound, as other bad values do.
TEST(BadInputTest, SceneValuesThatCostUnboundedTimeOrMemoryStopTheLoad) {
    // `component` is spliced in right after "type": and so starts with the type's value and may go
    // on with further fields: "ParticleEffect", "rate": 1e30 becomes {"type": "ParticleEffect",
    // "rate": 1e30}.
    struct Case {
        std::string component, location, reason;
    };
    // Each scene of the table has one object with one component, so the faulty field always sits
    // under index 0 of both lists.
    const std::string c = "/objects/0/components/0/";
    // The bounds are tried from both sides: -1 and -5 fall below 0, and the others lie above the
    // upper limit. 2147483647 still fits a 32-bit int, so it has to be refused by the range and
    // not by the number's type.
    const Case cases[] = {
        {R"("ParticleEffect", "rate": 1e30)", c + "rate", "rate must be between 0 and 10000, got 1e+30"},
        {R"("ParticleEffect", "rate": -1)", c + "rate", "rate must be between 0 and 10000, got -1"},
        {R"("ParticleEffect", "burst": 1000000000)", c + "burst", "burst must be between 0 and 256, got 1000000000"},
        {R"("ParticleEffect", "maxParticles": 100000)", c + "maxParticles", "maxParticles must be between 0 and 256"},
        {R"("ZoneController", "MaxLightPoints": 1000000)", c + "MaxLightPoints",
         "MaxLightPoints must be between 0 and 1000, got 1000000"},
        {R"("ZoneController", "MaxLightPoints": -5)", c + "MaxLightPoints", "MaxLightPoints must be between 0 and 1000"},
        {R"("ZoneController", "EachWaveSpawnCount": 2147483647)", c + "EachWaveSpawnCount",
         "EachWaveSpawnCount must be between 0 and 1000, got 2147483647"},
    };
    ComponentRegistry registry;
    Quillfen::GameLogic::RegisterGameComponents(registry);
    // Every load gets an engine of its own, so nothing from one case can count towards the next.
    // The result is returned by value and is still good after that engine is gone.
    const auto load = [&registry](const std::string& text) {
        Engine engine;
        // Keeps whatever the load logs out of the test's output; the checks use the returned error
        // instead.
        LogCapture quiet;
        const LoadResult result = LoadSceneFromText(engine.scene(), registry, text, "bounds.json");
        // A refused scene must leave no object behind, not even those that came before the bad
        // value. This is an EXPECT because a fatal assertion cannot be used in a lambda that
        // returns a value. The text is cut to 200 characters since the crowded scene below runs to
        // about 280,000.
        EXPECT_EQ(engine.scene().ObjectCount(), 0u) << text.substr(0, 200);
        return result;
    };
    for (const Case& one : cases) {
        const LoadResult result = load(R"({"objects": [{"name": "a", "components": [{"type": )" + one.component + "}]}]}");
        // Fatal, because the lines below read through `error`, which a scene that loaded does not
        // have.
        ASSERT_FALSE(result.ok()) << one.component;
        EXPECT_EQ(result.error->file, "bounds.json");
        EXPECT_EQ(result.error->location, one.location) << one.component;
        EXPECT_NE(result.error->reason.find(one.reason), std::string::npos)
            << one.component << "\nwanted: " << one.reason << "\ngot:    " << result.error->reason;
    }

    // Each object costs memory and work every frame: a scene has a most, templates included.
    std::string many = R"({"templates": {"T": {"children": [{"name": "t"}]}}, "objects": [)";
    // Each object ends in a comma, and the last comma is then overwritten with the bracket that
    // closes the list. The closing brace is added at the call.
    for (int i = 0; i < 20000; ++i) many += R"({"name": "o"},)";
    many.back() = ']';
    const LoadResult crowded = load(many + "}");
    ASSERT_FALSE(crowded.ok());
    // The template T and its child count as 2, so the objects at index 0 to 19997 bring the total
    // to exactly 20000, which is allowed. The one at index 19998 is the 20001st and is where the
    // load stops.
    EXPECT_EQ(crowded.error->location, "/objects/19998");
    EXPECT_EQ(crowded.error->reason, "a scene may have at most 20000 objects, templates included");

    // The zones together size the light point pool.
    std::string zones = R"({"objects": [)";
    // Each zone asks for 1000, which is within the bound on a single zone. Only the sum, 11 times
    // 1000, goes over 10000, so the field ranges cannot catch this scene.
    for (int i = 0; i < 11; ++i) zones += R"({"name": "z", "components": [{"type": "ZoneController", "MaxLightPoints": 1000}]},)";
    zones.back() = ']';
    Engine engine;
    // The `load` helper above adds no validator, so this check of the whole scene needs its own
    // loader.
    SceneLoader loader(registry);
    loader.AddValidator(&Quillfen::GameLogic::LightPointManager::CheckScene);
    const LoadResult pooled = loader.LoadFromText(engine.scene(), zones + "}", "bounds.json");
    ASSERT_FALSE(pooled.ok());
    // Compared in full: the message goes straight from the file to the reason with no location,
    // since no single zone is at fault.
    EXPECT_EQ(pooled.error->ToString(),
              "bounds.json: the light point zones hold up to 11000 points at once; a scene may hold at most 10000");
}

// A long key or value shows in a log line by its start and its full length.
TEST(BadInputTest, NoValueOrKeyFloodsTheLog) {
    const std::string big(100000, 'k');
    const std::string note = "(100000 bytes)";
    struct Case {
        std::string name;
        std::function<void()> run;
    };
    // Store, Scene and Script return their message, and Store and the other readers may capture
    // the log while they run. Those cases therefore log the returned text themselves, which puts
    // it into the capture of the loop below. The status string case logs from inside the game
    // code.
    const Case cases[] = {
        {"a store key of the wrong type", [&] { Log::Warning(Store(R"({"ints": {")" + big + R"(": "x"}})")); }},
        {"a status string", [&] {
             // The engine has to stay alive until the call below, which is given no store and must
             // find the one just written.
             Engine engine;
             engine.prefs().SetString("mountain_light_status_key", big);
             Quillfen::GameLogic::DataManager::GetMountainLightStatus();
         }},
        {"an unknown field of a scene", [&] { Log::Error(Scene(R"({"objects": [{"name": "a", ")" + big + R"(": 1}]})")); }},
        {"an unknown key of a script", [&] { Log::Error(Script(R"([{"t": 0, ")" + big + R"(": 1}])")); }},
        {"a line that quotes a whole file", [&] { Log::Warning("the file says " + std::string(1 << 20, 'f')); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line that told the length in an earlier case cannot
        // pass a later one.
        LogCapture log;
        c.run();
        ASSERT_FALSE(log.Lines().empty()) << c.name;
        for (const LogLine& line : log.Lines()) {
            // Holds for every line, whatever its source: the values are 100000 bytes or more, so a
            // line that quoted one whole would be far over this.
            EXPECT_LT(line.text.size(), 4200u) << c.name;
            // A line this long has been cut or comes close to it, so it must also say how many
            // bytes there were.
            if (line.text.size() > 1000) {
                EXPECT_NE(line.text.find("bytes)"), std::string::npos) << c.name;
            }
        }
        // One line with the full length is enough. The last case counts the whole line and not
        // just the value: "the file says " is 14 bytes, and 14 + 1048576 = 1048590.
        bool noted = false;
        for (const LogLine& line : log.Lines()) noted |= line.text.find(note) != std::string::npos || line.text.find("(1048590 bytes)") != std::string::npos;
        EXPECT_TRUE(noted) << c.name << ": the full length is told\n" << log.Lines().back().text.substr(0, 400);
    }
    // Cut between characters: 85 whole ones of three bytes fit in 256.
    std::string light;
    // 300 characters of three bytes make the 900 bytes told at the end. An 86th character in the
    // excerpt would end at byte 258, past the limit, and cutting at byte 256 would split it.
    for (int i = 0; i < 300; ++i) light += "光";
    std::string start;
    for (int i = 0; i < 85; ++i) start += "光";
    EXPECT_EQ(LogQuoted(light), "'" + start + "…' (900 bytes)");
    // A value that fits is quoted as it is, with no ellipsis and no byte count.
    EXPECT_EQ(LogQuoted("short"), "'short'");
}

// The undamaged files are checked first, which shows that the manifest fits the assets; only then
// does a complaint about a copy prove that the damage was seen.
TEST(BadInputTest, TheShippedManifestMatchesTheAssetsAndRefusesADamagedCopy) {
    const AssetManifest& shipped = AssetManifest::Shipped();
    ASSERT_NE(shipped.Find("Art/map_sun.png"), nullptr);
    const Resources assets(DUSKCROW_ASSET_DIR);
    for (const char* path : {"Art/map_sun.png", "Audio/music_game.ogg", "Audio/ui_click.wav"})
        EXPECT_EQ(assets.ShippedFileProblem(path), std::nullopt) << path;

    const fs::path copy = DuskCrowTest::FreshFolder("duskcrow-damaged-assets");
    fs::create_directories(copy / "Art");
    const std::string sun = ReadAll(std::string(DUSKCROW_ASSET_DIR) + "/Art/map_sun.png");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it. One byte is missing, the smallest change of length there can be.
    std::ofstream(copy / "Art" / "map_sun.png", std::ios::binary) << sun.substr(0, sun.size() - 1);
    std::string flipped = ReadAll(std::string(DUSKCROW_ASSET_DIR) + "/Art/moon.png");
    // One bit changes in the middle and the length stays the same, so comparing sizes cannot find
    // this damage; only the contents can.
    flipped[flipped.size() / 2] ^= 1;
    std::ofstream(copy / "Art" / "moon.png", std::ios::binary) << flipped;
    const std::string sheet = ReadAll(std::string(DUSKCROW_ASSET_DIR) + "/Art/crow_sheet.png");
    std::ofstream(copy / "Art" / "crow_sheet.png", std::ios::binary) << sheet.substr(0, sheet.size() / 2);
    // Copied whole, so that crow_glide and crow_rest can still be looked up as regions of the
    // sheet cut in half above.
    fs::copy_file(std::string(DUSKCROW_ASSET_DIR) + "/Art/sheets.json", copy / "Art" / "sheets.json");

    Resources damaged(copy.string());
    damaged.UseManifest(&shipped);
    LogCapture log;
    // The game goes on without them: sprites with no texture, the sheet's regions too.
    for (const char* path : {"Art/map_sun", "Art/moon", "Art/crow_glide", "Art/crow_rest"}) {
        const SpriteHandle sprite = damaged.LoadSprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->texturePath, "") << path;
    }
    // Four sprites but three pictures: both crow sprites come from crow_sheet.png, which is
    // reported the first time only. The lines come in the order of the loads, and the indexes
    // below rely on both facts.
    ASSERT_EQ(log.Lines().size(), 3u) << "each picture once";
    EXPECT_NE(log.Lines()[0].text.find("map_sun.png: the file has " + std::to_string(sun.size() - 1) + " bytes, the shipped one " +
                                       std::to_string(sun.size())),
              std::string::npos)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[1].text.find("moon.png: the file's contents differ"), std::string::npos) << log.Lines()[1].text;
    EXPECT_NE(log.Lines()[2].text.find("crow_sheet.png: the file has"), std::string::npos) << log.Lines()[2].text;
    fs::remove_all(copy);
}

// Covers no input at all, input shorter than one 64-byte block, and a million bytes, which fill
// exactly 15625 blocks and leave the padding a block of its own.
TEST(BadInputTest, Sha256MatchesTheStandardVectors) {
    EXPECT_EQ(AssetManifest::Sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(AssetManifest::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(AssetManifest::Sha256(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace

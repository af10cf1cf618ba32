// The language tables and the choice of language: both files give the same texts, a file that
// lacks one shows the Chinese text there, the device's languages pick the first language, and the
// player's saved choice wins over them.
#include "progress/LanguageManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"
#include "progress/DataManager.h"
#include "progress/LanguageTable.h"

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Quillfen::GameLogic::DataManager;
using Quillfen::GameLogic::Language;
using Quillfen::GameLogic::LanguageForDevice;
using Quillfen::GameLogic::LanguageManager;
using Quillfen::GameLogic::LanguageTable;

// Binary mode hands the bytes to the parser unchanged. A file that can't be opened gives an empty
// string and no error here, so the callers' checks have to catch it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds one for each line of exactly this level; more severe lines are not included.
int Count(const LogCapture& log, LogLevel level) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.level == level;
    return count;
}

TEST(LanguageTableTest, TheShippedFilesHaveTheSameKeysAndReadCleanly) {
    LogCapture log;
    const std::string folder = std::string(DUSKCROW_ASSET_DIR) + "/lang/";
    const LanguageTable chinese = LanguageTable::Read(ReadFile(folder + "zh.json"), "lang/zh.json", nullptr);
    // Read without the fallback, so a key only Chinese has is not papered over.
    const LanguageTable english = LanguageTable::Read(ReadFile(folder + "en.json"), "lang/en.json", nullptr);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // Guards the comparison below, which two empty tables would also pass.
    ASSERT_GT(chinese.Keys().size(), 50u);
    EXPECT_EQ(chinese.Keys(), english.Keys());
    // What the program holds is what the files say.
    EXPECT_EQ(LanguageManager::Keys(Language::Chinese), chinese.Keys());
    EXPECT_EQ(LanguageManager::Text(Language::English, "mountain.sunset_peak"), "Sunset Peak");
    EXPECT_EQ(LanguageManager::Text(Language::Chinese, "mountain.sunset_peak"), "残阳峰");
}

TEST(LanguageTableTest, ATextMissingFromALanguageIsTheChineseOneAndIsLoggedOnce) {
    LogCapture log;
    const LanguageTable chinese =
        LanguageTable::Read(R"({"home.start": "开始", "home.map": "地图", "map.close": "关闭"})", "zh.json", nullptr);
    // Two ways for a text to be missing: "home.map" is there but holds a number, and "map.close"
    // is absent. Both take the Chinese text from the fallback table.
    const LanguageTable english =
        LanguageTable::Read(R"({"home.start": "Fly", "home.map": 7})", "en.json", &chinese);
    EXPECT_EQ(*english.Find("home.start"), "Fly");
    EXPECT_EQ(*english.Find("home.map"), "地图") << "a text that is no string counts as missing";
    EXPECT_EQ(*english.Find("map.close"), "关闭");
    EXPECT_EQ(english.Find("no.such"), nullptr);
    // Both warnings come from reading the table. The lookups above, including the one for a key in
    // neither table, added no lines.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, R"(en.json: no text for "home.map"; the game shows "地图" there)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, R"(en.json: no text for "map.close"; the game shows "关闭" there)"));

    // A file that is no table at all leaves every text Chinese, with one error saying where.
    const LanguageTable broken = LanguageTable::Read(R"({"home.start": "Fly",)", "en.json", &chinese);
    EXPECT_EQ(*broken.Find("home.start"), "开始");
    EXPECT_EQ(Count(log, LogLevel::Error), 1);
    // Valid JSON that isn't an object also counts as no table; without a fallback nothing is left
    // to fill it, so it has no keys.
    EXPECT_TRUE(LanguageTable::Read("[1, 2]", "en.json", nullptr).Keys().empty());
}

TEST(LanguageManagerTest, TheDevicesListPicksTheFirstOfOurLanguagesAndNoneMeansChinese) {
    struct Case {
        const char* languages;
        Language expected;
    };
    // The list is searched from the left for the first Chinese or English entry, ignoring letter
    // case, region and encoding: "fr-FR, zh-CN" skips French and gives Chinese. The language part
    // must match as a whole, so "zhx" is foreign. A list of only foreign languages gives English,
    // while one that names no language, such as "", " , ", "C" or "POSIX", gives Chinese.
    for (const Case& c : {Case{"", Language::Chinese}, Case{"zh-CN", Language::Chinese}, Case{"zh", Language::Chinese},
                          Case{"ZH-hant-TW", Language::Chinese}, Case{"zh_CN.UTF-8", Language::Chinese},
                          Case{"en-US", Language::English}, Case{"en_GB.UTF-8", Language::English},
                          Case{"en-GB,zh-CN", Language::English}, Case{"zh-TW,en-US", Language::Chinese},
                          Case{"fr-FR", Language::English}, Case{"fr-FR,de", Language::English},
                          Case{"fr-FR, zh-CN", Language::Chinese}, Case{"de_DE.UTF-8", Language::English},
                          Case{"zhx", Language::English}, Case{"C", Language::Chinese},
                          Case{"C.UTF-8", Language::Chinese}, Case{"POSIX", Language::Chinese},
                          Case{" , ", Language::Chinese}})
        EXPECT_EQ(LanguageForDevice(c.languages), c.expected) << '"' << c.languages << '"';
}

TEST(LanguageManagerTest, ThePlayersSavedChoiceWinsOverTheDeviceAndIsFlushedAtOnce) {
    struct Case {
        const char* device;
        const char* saved;  // nullptr: no choice saved
        Language expected;
    };
    // A saved value counts only if it is exactly a known code. "klingon" and the upper-case "EN"
    // are ignored and the device decides, which gives English for "en-US" and Chinese for an empty
    // list.
    for (const Case& c : {Case{"", nullptr, Language::Chinese}, Case{"en-US", nullptr, Language::English},
                          Case{"en-US", "zh", Language::Chinese}, Case{"zh-CN", "en", Language::English},
                          Case{"en-US", "klingon", Language::English}, Case{"", "EN", Language::Chinese}}) {
        Platform::EngineSettings settings;
        settings.deviceLanguages = c.device;
        // A new engine for each case starts with its own preferences, so a choice saved in one
        // case can't leak into the next.
        Platform::Engine engine(settings);
        if (c.saved) engine.prefs().SetString("language_key", c.saved);
        EXPECT_EQ(LanguageManager::Current(), c.expected) << c.device << " / " << (c.saved ? c.saved : "none");
    }

    auto memory = std::make_unique<Platform::MemoryPreferenceStorage>();
    // The reference is taken before ownership moves into the store and then the engine. Moving the
    // pointer leaves the object where it is, so the reference holds while the engine lives.
    Platform::MemoryPreferenceStorage& storage = *memory;
    Platform::EngineSettings settings;
    // The device asks for Chinese, so the English seen below can come only from the choice just
    // saved.
    settings.deviceLanguages = "zh-CN";
    Platform::Engine engine(settings, std::make_unique<Platform::PreferenceStore>(std::move(memory)));
    LanguageManager::SetLanguage(Language::English);
    EXPECT_EQ(LanguageManager::Current(), Language::English);
    EXPECT_EQ(LanguageManager::Text("home.map"), "Map");
    EXPECT_EQ(LanguageManager::Fill("banner.discovered", "Starfall Cliff"), "You found Starfall Cliff");
    // The test never asks for a save itself, so any text here was flushed by SetLanguage. The
    // check must stop the test when it fails, because the next line dereferences the text.
    ASSERT_TRUE(storage.text());
    EXPECT_EQ(nlohmann::json::parse(*storage.text())["strings"]["language_key"], "en") << *storage.text();
    LanguageManager::SetLanguage(Language::Chinese);
    EXPECT_EQ(LanguageManager::Fill("banner.discovered", "星落崖"), "发现星落崖");
    EXPECT_EQ(DataManager::GetLanguage(), Language::Chinese);
}

TEST(LanguageManagerTest, AKeyNoTableHasShowsAsItselfAndIsLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(LanguageManager::Text(Language::English, "no.such.text"), "no.such.text");
    EXPECT_EQ(LanguageManager::Text(Language::Chinese, "no.such.text"), "no.such.text");
    // Two lookups in two languages leave a single error, so the report is made once per key and
    // not once per language.
    EXPECT_EQ(Count(log, LogLevel::Error), 1);
    // Unlike Text, which falls back to the key, Find returns null, so a caller can tell that the
    // text is missing.
    EXPECT_EQ(LanguageManager::Find("no.such.text"), nullptr);
}

}  // namespace

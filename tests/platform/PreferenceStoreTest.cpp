/*
 * Checks a store of ints, floats and strings that is kept in memory and written to its storage as
 * one JSON text when a save is asked for. The store reads its storage while it is constructed, so
 * a test sets up reading failures before that and looks at the storage and the captured log
 * afterwards. Text that cannot be used is set aside and never lost, a failed save keeps the values
 * in memory, and a value that could not be written out is refused when it is set.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/MemoryPreferenceStorage.h"

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::MemoryPreferenceStorage;
using Platform::PreferenceStore;
using nlohmann::json;

// A store over memory that the test can still look into.
struct Fixture {
    // Not owned: the store owns the storage, so this pointer is good only as long as the store
    // below lives.
    MemoryPreferenceStorage* storage;
    std::unique_ptr<PreferenceStore> store;
};

// No text at all means a storage in which nothing was ever saved; an empty text is something saved
// that cannot be parsed, and is treated as such. A failure message that is empty leaves that
// failure off.
Fixture Make(std::optional<std::string> text, const std::string& unreadable = {}, const std::string& asideFailure = {}) {
    auto storage = text ? std::make_unique<MemoryPreferenceStorage>(*text) : std::make_unique<MemoryPreferenceStorage>();
    MemoryPreferenceStorage* raw = storage.get();
    // Both failures are set before the store exists, because its constructor is what reads the
    // storage and sets text aside.
    if (!unreadable.empty()) raw->MakeUnreadable(unreadable);
    if (!asideFailure.empty()) raw->FailSetAside(asideFailure);
    // The raw pointer stays good after the move, which hands over ownership without moving the
    // storage object itself.
    return {raw, std::make_unique<PreferenceStore>(std::move(storage))};
}

std::vector<std::string> Lines(const LogCapture& log, LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.level == level) lines.push_back(line.text);
    return lines;
}

// Compares bits because == calls -0.0f and 0.0f equal, and a lost sign would go unseen.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// All three sections are present even when the store holds nothing.
const json KEmptyStore = json::parse(R"({"floats": {}, "ints": {}, "strings": {}})");

TEST(PreferenceStoreTest, ReadingAKeyAsAnotherTypeYieldsTheDefault) {
    PreferenceStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "text");

    for (const char* key : {"i", "f", "s", "absent"}) {
        SCOPED_TRACE(key);
        const std::string k = key;
        // Each key gives its value only to the getter of its own type; the other two getters
        // return the default passed in, while HasKey answers for any type.
        EXPECT_EQ(store.GetInt(key, -1), k == "i" ? 7 : -1);
        EXPECT_EQ(store.GetFloat(key, -1.0f), k == "f" ? 0.5f : -1.0f);
        EXPECT_EQ(store.GetString(key, "default"), k == "s" ? "text" : "default");
        EXPECT_EQ(store.HasKey(key), k != "absent");
    }
}

TEST(PreferenceStoreTest, AKeyHoldsOneTypeAtATime) {
    PreferenceStore store;
    store.SetInt("k", 1);
    store.SetFloat("k", 2.5f);
    store.SetString("k", "three");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    // The whole content is compared, so an int or float left behind under the same key would show.
    EXPECT_EQ(store.ToJson(), json::parse(R"({"floats": {}, "ints": {}, "strings": {"k": "three"}})"));

    store.SetInt("other", 4);
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("other"), 4);
    store.DeleteAll();
    EXPECT_EQ(store.ToJson(), KEmptyStore);
}

// New keys take entries made up front while there are any, and the entries of deleted keys are
// taken again: past both, keys, long keys and long texts still keep what was set.
TEST(PreferenceStoreTest, ManyKeysComeAndGoWithTheirValues) {
    PreferenceStore store;
    const std::string longText(1000, 'x');
    // Keys grow with i, from 5 characters for key 0 to 65 for key 59, so both short and long ones
    // are covered.
    const auto key = [](int i) { return "key " + std::to_string(i) + std::string(static_cast<std::size_t>(i), 'k'); };
    // In the second round the odd keys are overwritten and the deleted even ones are made anew.
    // Values include the round, so a stale one from the first cannot pass.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 60; ++i) {
            if (i % 3 == 0) store.SetInt(key(i), i + round);
            if (i % 3 == 1) store.SetFloat(key(i), static_cast<float>(i + round) / 2);
            // Key 59 is a string, as 59 % 3 is 2, and odd, so the long text survives the deletion
            // and is set again in round two.
            if (i % 3 == 2) store.SetString(key(i), i == 59 ? longText : std::to_string(i + round));
        }
        for (int i = 0; i < 60; ++i) {
            if (i % 3 == 0) {
                EXPECT_EQ(store.GetInt(key(i), -1), i + round);
            } else if (i % 3 == 1) {
                EXPECT_EQ(store.GetFloat(key(i), -1), static_cast<float>(i + round) / 2);
            } else {
                EXPECT_EQ(store.GetString(key(i)), i == 59 ? longText : std::to_string(i + round));
            }
        }
        for (int i = 0; i < 60; i += 2) store.DeleteKey(key(i));
        for (int i = 0; i < 60; ++i) EXPECT_EQ(store.HasKey(key(i)), i % 2 == 1) << i;
    }
}

TEST(PreferenceStoreTest, SavesItsWholeContentInKeyOrderOnlyWhenAsked) {
    auto [storage, store] = Make(std::nullopt);
    store->SetInt("b", 2);
    store->SetInt("a", -1);
    store->SetFloat("music", 0.5f);
    store->SetString("s", "x");
    // Setting values touches only memory; the storage still has no text.
    EXPECT_EQ(storage->saveCount(), 0);
    EXPECT_FALSE(storage->text().has_value());

    ASSERT_TRUE(store->Save());
    EXPECT_EQ(storage->saveCount(), 1);
    EXPECT_EQ(json::parse(*storage->text()).dump(), R"({"floats":{"music":0.5},"ints":{"a":-1,"b":2},"strings":{"s":"x"}})");
    EXPECT_EQ(store->ToJson().dump(), json::parse(*storage->text()).dump());
}

TEST(PreferenceStoreTest, SavesAskedForWhileHeldAreMadeOnceAtTheRelease) {
    auto [storage, store] = Make(std::nullopt);
    store->HoldSaves();
    store->SetInt("current_light_count", 5);
    // While saves are held this only notes that one is wanted and returns true; whether the write
    // works is known at the release.
    EXPECT_TRUE(store->Save());
    store->SetString("mountain_light_status_key", "1:True");
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(storage->saveCount(), 0) << "nothing reaches the storage while held";
    EXPECT_TRUE(store->ReleaseSaves());
    ASSERT_EQ(storage->saveCount(), 1);
    EXPECT_EQ(json::parse(*storage->text()).dump(),
              R"({"floats":{},"ints":{"current_light_count":5},"strings":{"mountain_light_status_key":"1:True"}})");

    // A hold nothing saved in saves nothing; after a release a save goes at once again.
    store->HoldSaves();
    // With no save asked for during the hold there is nothing to write, which counts as success.
    EXPECT_TRUE(store->ReleaseSaves());
    EXPECT_EQ(storage->saveCount(), 1);
    store->Save();
    EXPECT_EQ(storage->saveCount(), 2);

    // A held save that fails says so at the release.
    LogCapture log;
    storage->FailSaves("disk full");
    store->HoldSaves();
    store->Save();
    // Save had no failure to report inside the hold, so the release is the caller's one chance to
    // learn of it.
    EXPECT_FALSE(store->ReleaseSaves());
    EXPECT_EQ(Lines(log, LogLevel::Error).size(), 1u);
}

TEST(PreferenceStoreTest, SavedValuesComeBackExactly) {
    LogCapture log;
    auto [storage, store] = Make(std::nullopt);
    // The ends of the int range, where a detour through a narrower or a rounding number type would
    // change the value.
    const int ints[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
    const float floats[] = {0.7f, -0.0f, 1e-38f, std::numeric_limits<float>::max(), 1.0f / 3.0f};
    // The last text has a quote, a backslash, a line break and, at its end, a zero byte. The zero
    // is appended as a character because a plain C string would stop there.
    const std::string strings[] = {"", "1:True,3:True,2:True", "可点亮 🐦", std::string("quote\" back\\ nl\n nul", 20) + '\0'};
    for (int i = 0; i < 4; ++i) store->SetInt("int" + std::to_string(i), ints[i]);
    for (int i = 0; i < 5; ++i) store->SetFloat("float" + std::to_string(i), floats[i]);
    for (int i = 0; i < 4; ++i) store->SetString("string" + std::to_string(i), strings[i]);
    ASSERT_TRUE(store->Save());

    // A second store over the saved text, so the values have to come through the JSON and not from
    // the first store's memory.
    auto reloaded = Make(*storage->text());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reloaded.store->GetInt("int" + std::to_string(i)), ints[i]);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(SameBits(reloaded.store->GetFloat("float" + std::to_string(i)), floats[i])) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reloaded.store->GetString("string" + std::to_string(i)), strings[i]);
    // An empty log shows that the reloaded text was taken whole, with nothing skipped or set
    // aside.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferenceStoreTest, UnusableTextIsSetAsideAndTheStoreStartsFromDefaults) {
    const std::string truncated = R"({"ints": {"current_light_count": 12}, "strings": {"mountain_light_status_key": "1:Tr)";
    // 1e999 is beyond even a double, so the whole text fails to parse. A number that fits a double
    // but not a float costs only its own entry, as another test shows with 1e300.
    const std::string tooLarge = R"({"floats": {"music_volume": 1e999}})";
    // The brackets match, so depth is the difficulty here: 60000 levels must end as unusable text
    // and not as a stack overflow.
    const std::string deep = R"({"ints": )" + std::string(60000, '[') + std::string(60000, ']') + "}";
    for (const std::string& text : {std::string(), std::string("not json"), truncated, std::string("[1, 2]"),
                                   std::string("null"), std::string("\"just text\""), tooLarge, deep}) {
        SCOPED_TRACE(text.substr(0, 80));
        // Declared before the store is made, so that it also catches the warnings logged by the
        // constructor.
        LogCapture log;
        auto [storage, store] = Make(text);

        EXPECT_EQ(storage->asideTexts(), std::vector<std::string>{text});
        EXPECT_EQ(store->ToJson(), KEmptyStore);
        // Nothing is written back while there are only defaults; the storage gets new text with
        // the first save asked for.
        EXPECT_EQ(storage->saveCount(), 0);
        const auto warnings = Lines(log, LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("moved it to memory.unreadable-1"), std::string::npos) << warnings[0];

        store->SetInt("current_light_count", 3);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(json::parse(*storage->text())["ints"]["current_light_count"], 3);
        // The later save writes new text but sets nothing more aside, so the original is kept once
        // and unchanged.
        EXPECT_EQ(storage->asideTexts(), std::vector<std::string>{text});
    }
}

TEST(PreferenceStoreTest, StorageThatCannotBeReadIsSetAsideWithItsReason) {
    LogCapture log;
    // The text itself is good JSON. Only the read error makes it unusable, so its key must not
    // appear, but the text must be kept.
    auto [storage, store] = Make(std::string(R"({"ints": {"a": 1}})"), "Input/output error");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(storage->asideTexts(), std::vector<std::string>{R"({"ints": {"a": 1}})"});
    const auto warnings = Lines(log, LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Input/output error"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("memory.unreadable-1"), std::string::npos) << warnings[0];
}

TEST(PreferenceStoreTest, ValuesThatDoNotFitAreSkippedWhileTheOriginalIsKeptAside) {
    // Each entry tries one rule. 2147483648 is one past the largest int, while -2147483648 is the
    // smallest and fits. A whole number is accepted as a float, but a boolean is not, and 1e300 is
    // past the largest float. The key in both ints and strings stays an int, since a key has one
    // type.
    const std::string text = R"({
        "ints": {"good": 1, "low": -2147483648, "text": "x", "big": 2147483648, "frac": 1.5, "dup": 1},
        "floats": {"vol": 0.25, "whole": 1, "flag": true, "huge": 1e300},
        "strings": {"name": "ok", "num": 5, "dup": "y"},
        "bools": {"b": true}
    })";
    LogCapture log;
    auto [storage, store] = Make(text);

    const json survivors = json::parse(R"({
        "ints": {"good": 1, "low": -2147483648, "dup": 1},
        "floats": {"vol": 0.25, "whole": 1.0},
        "strings": {"name": "ok"}
    })");
    EXPECT_EQ(store->ToJson(), survivors);
    EXPECT_EQ(storage->asideTexts(), std::vector<std::string>{text});
    // Written back at once, so the next run finds the survivors even if nothing else is saved.
    EXPECT_EQ(storage->saveCount(), 1);
    EXPECT_EQ(json::parse(*storage->text()), survivors);

    const auto warnings = Lines(log, LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The names are searched for with their quotes, so that a short one such as text cannot match
    // an ordinary word of the message.
    for (const char* skipped : {"\"text\"", "\"big\"", "\"frac\"", "\"flag\"", "\"huge\"", "\"num\"", "\"dup\"", "\"bools\""})
        EXPECT_NE(warnings[0].find(skipped), std::string::npos) << skipped << " in " << warnings[0];
    EXPECT_NE(warnings[0].find("memory.unreadable-1"), std::string::npos) << warnings[0];
}

TEST(PreferenceStoreTest, UnreadableTextThatCannotBeMovedAsideIsNeverOverwritten) {
    LogCapture log;
    auto [storage, store] = Make(std::string("garbage"), {}, "Read-only file system");
    const auto warnings = Lines(log, LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Read-only file system"), std::string::npos) << warnings[0];

    store->SetInt("a", 1);
    // The old text is still the only copy, so saving over it would destroy it. The store refuses
    // to save but goes on working in memory.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(storage->text(), "garbage");
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST(PreferenceStoreTest, AFailedSaveIsLoggedAndKeepsTheValues) {
    LogCapture log;
    auto [storage, store] = Make(std::nullopt);
    storage->FailSaves("No space left on device");
    store->SetInt("a", 5);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save()) << "a full disk is said once, not once a flush";
    // Waiting also reports failure as long as the last save has not succeeded.
    EXPECT_FALSE(store->WaitForWrites());
    const auto errors = Lines(log, LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No space left on device"), std::string::npos) << errors[0];
    EXPECT_EQ(store->GetInt("a"), 5);

    storage->FailSaves("");
    // Nothing was set again since the failures, so this save succeeds with the value kept in
    // memory all along.
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->WaitForWrites());
    EXPECT_EQ(json::parse(*storage->text())["ints"]["a"], 5);
}

TEST(PreferenceStoreTest, RefusesValuesThatCouldNotBeWrittenOut) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas captures anything.
        void (*set)(PreferenceStore&);
    };
    // JSON has no NaN or infinity and its text must be valid UTF-8, for keys as well as values.
    // Refusing at the setter keeps one bad value from spoiling a later save of everything else.
    const Case cases[] = {
        {"NaN", [](PreferenceStore& s) { s.SetFloat("k", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinity", [](PreferenceStore& s) { s.SetFloat("k", -std::numeric_limits<float>::infinity()); }},
        {"stray byte", [](PreferenceStore& s) { s.SetString("k", "ok\xff"); }},
        {"overlong", [](PreferenceStore& s) { s.SetString("k", "\xc0\xaf"); }},
        {"surrogate", [](PreferenceStore& s) { s.SetString("k", "\xed\xa0\x80"); }},
        {"cut short", [](PreferenceStore& s) { s.SetString("k", "\xe5\x8f"); }},
        {"key", [](PreferenceStore& s) { s.SetInt("k\xff", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto [storage, store] = Make(std::nullopt);
        store->SetInt("k", 9);
        c.set(*store);
        // An accepted float or string would have replaced the int under this key, so reading 9
        // shows that the refused call changed nothing.
        EXPECT_EQ(store->GetInt("k"), 9);
        EXPECT_EQ(Lines(log, LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(json::parse(*storage->text()), json::parse(R"({"floats": {}, "ints": {"k": 9}, "strings": {}})"));
    }
}

TEST(PreferenceStoreTest, CurrentForgetsAStoreThatIsDestroyed) {
    auto store = std::make_unique<PreferenceStore>();
    // Current is a plain pointer that does not keep the store alive, which is why the store's
    // destruction has to clear it.
    PreferenceStore::SetCurrent(store.get());
    EXPECT_EQ(PreferenceStore::Current(), store.get());
    store.reset();
    // Without that clearing, the pointer would still hold the freed store's address.
    EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

}  // namespace

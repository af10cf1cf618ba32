/*
 * Checks how StatusMap turns text into ordered index and boolean pairs, and how DataManager's
 * static calls read and write player values through the current PreferenceStore. The fixture makes
 * a store over in-memory storage and installs it as the current one, so DataManager reaches it
 * without being passed anything. Tests then compare two views: the live store, which changes at
 * once, and the JSON text of the last flush, which changes only on a save. A log capture runs
 * alongside, because the status calls report the raw text they read and write.
 */
#include "progress/DataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"
#include "progress/StatusMap.h"

namespace {

using nlohmann::json;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::MemoryPreferenceStorage;
using Platform::PreferenceStore;
using Quillfen::GameLogic::DataManager;
using Quillfen::GameLogic::StatusMap;
using Entries = std::vector<std::pair<int, bool>>;

// Copies the pairs in iteration order, so a comparison with Entries fails on a wrong order as well
// as on a wrong value.
Entries EntriesOf(const StatusMap& map) { return Entries(map.begin(), map.end()); }

class DataManagerTest : public ::testing::Test {
protected:
    // The raw pointer must be taken before the move: afterwards the store owns the storage and
    // `memory` is null. The pointer stays good for as long as `store` lives.
    DataManagerTest() {
        auto memory = std::make_unique<MemoryPreferenceStorage>();
        storage = memory.get();
        store = std::make_unique<PreferenceStore>(std::move(memory));
        PreferenceStore::SetCurrent(store.get());
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // store still exists and no later test finds a dangling one.
    ~DataManagerTest() override { PreferenceStore::SetCurrent(nullptr); }

    // What the last flush wrote.
    json Saved() const { return storage->text() ? json::parse(*storage->text()) : json(); }

    // Keeps the order of logging but drops the other levels, so the lists compared below say
    // nothing about warnings or errors.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Info) lines.push_back(line.text);
        return lines;
    }

    // Declared first, so capturing starts before the store is built and ends after it is
    // destroyed.
    LogCapture log;
    // Not owned; it points into `store` and gives the tests the flushed text and the number of
    // saves.
    MemoryPreferenceStorage* storage = nullptr;
    std::unique_ptr<PreferenceStore> store;
};

TEST(StatusMapTest, ParsesWhatItCanAndFormatsCanonically) {
    // The limits themselves must parse, while 2147483648 and -2147483649, one step outside, must
    // be dropped rather than wrapped or clamped.
    constexpr int KMax = std::numeric_limits<int>::max(), KMin = std::numeric_limits<int>::min();
    struct Case {
        const char* text;
        Entries entries;
        const char* formatted;
    };
    // A bad piece is skipped without spoiling its neighbours: of "3:yes,4:True:5, 2 : true" only
    // index 2 survives, since spaces around a part and letter case don't matter. Spaces inside a
    // number do, so "- 1" and "1 2" are dropped. For a repeated index the last value wins but the
    // first position stays: "3:True,1:True,3:False" gives 3:False, then 1:True.
    const Case cases[] = {
        {"", {}, ""},
        {"garbage", {}, ""},
        {",,,", {}, ""},
        {"1:True,,x:True,3:yes,4:True:5, 2 : true", {{1, true}, {2, true}}, "1:True,2:True"},
        {"1:False,1:True", {{1, true}}, "1:True"},
        {"3:True,1:True,3:False", {{3, false}, {1, true}}, "3:False,1:True"},
        {"-5:FALSE,+7:tRuE,007:True", {{-5, false}, {7, true}}, "-5:False,7:True"},
        {"\t3\n:\rFalse\v", {{3, false}}, "3:False"},
        {"2147483647:True,-2147483648:True,2147483648:True,-2147483649:True,99999999999999999999:True",
         {{KMax, true}, {KMin, true}}, "2147483647:True,-2147483648:True"},
        {"+-1:True,- 1:True,1 2:True,:True,1:,+:True,1:tru,1:True ", {{1, true}}, "1:True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StatusMap map = StatusMap::Parse(c.text);
        EXPECT_EQ(EntriesOf(map), c.entries);
        // Formatting writes plain numbers and capitalised booleans whatever the input looked like,
        // so "+7:tRuE" comes back as "7:True".
        EXPECT_EQ(map.Format(), c.formatted);
    }
    // A NUL inside the text is a character like any other: the piece is not a boolean.
    EXPECT_EQ(StatusMap::Parse(std::string_view("1:True\0", 7)).Count(), 0u);
}

// Get answers false both for an index stored as false and for one that was never set. Only
// Contains tells them apart, as with 5 (stored) and 4 (absent) here.
TEST(StatusMapTest, AnUpdatedIndexKeepsItsPlace) {
    StatusMap map;
    map.Set(3, true);
    map.Set(5, false);
    map.Set(3, false);
    map.Set(-1, true);
    EXPECT_EQ(EntriesOf(map), (Entries{{3, false}, {5, false}, {-1, true}}));
    EXPECT_FALSE(map.Get(5));
    EXPECT_TRUE(map.Contains(5));
    EXPECT_FALSE(map.Get(4));
    EXPECT_FALSE(map.Contains(4));
    EXPECT_TRUE(map.Get(-1));
}

TEST(StatusMapTest, ALongMapKeepsEveryEntryInOrderPastWhatFitsInline) {
    // 40 indices counting down; every third is written false at once and true again at the end,
    // so repeats are placed both before and after the map leaves its inline room.
    std::string text;
    Entries model;
    for (int i = 40; i > 0; --i) {
        text += std::to_string(i) + ":True,";
        // The model first holds the state after the immediate repeats: 39 reads
        // "39:True,39:False," in the text and so starts as false.
        model.emplace_back(i, i % 3 != 0);
        if (i % 3 == 0) text += std::to_string(i) + ":False,";
    }
    // Starting at 39 and stepping by 3 visits exactly the multiples of 3 down to 3. These late
    // repeats must change the values in place; a map that moved them to the end would no longer
    // match the model's countdown.
    for (int i = 39; i > 0; i -= 3) text += std::to_string(i) + ":True,";
    for (Entries::value_type& entry : model)
        if (entry.first % 3 == 0) entry.second = true;
    const StatusMap parsed = StatusMap::Parse(text);
    EXPECT_EQ(EntriesOf(parsed), model);

    // The same map made through Set: the first pass inserts the opposite values, so the second
    // pass has to overwrite each entry without adding or moving one.
    StatusMap built;
    for (const auto& [index, value] : model) built.Set(index, !value);
    for (const auto& [index, value] : model) built.Set(index, value);
    EXPECT_EQ(built, parsed);
    const StatusMap copy = parsed;
    EXPECT_EQ(EntriesOf(copy), model);
    EXPECT_EQ(StatusMap::Parse(parsed.Format()), parsed);
    // Index 41 is not among 1 to 40, so this copy has one entry more than `parsed` and agrees with
    // it on the rest. Equality must notice the extra entry.
    StatusMap shorter = parsed;
    shorter.Set(41, true);
    EXPECT_FALSE(shorter == parsed);
}

TEST_F(DataManagerTest, AFreshStoreGivesTheDefaults) {
    EXPECT_EQ(DataManager::GetCurrentMountain(), 1);
    EXPECT_EQ(DataManager::GetUserLightCount(), 0);
    EXPECT_EQ(DataManager::GetMusicSetting(), 0.7f);
    EXPECT_EQ(DataManager::GetSoundSetting(), 1.0f);
    EXPECT_TRUE(DataManager::GetShakeToggle());
    EXPECT_TRUE(DataManager::IsNewUser());
    EXPECT_EQ(DataManager::GetMountainLightStatus().Count(), 0u);
    EXPECT_EQ(DataManager::GetMountainDiscoverStatus().Count(), 0u);
    // Reading a status logs its key and raw text even when nothing is stored, which leaves the
    // part after the colon empty. Reading also never saves, as the next check shows.
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"mountain_light_status_key:", "mountain_discover_status_key:"}));
    EXPECT_EQ(storage->saveCount(), 0);
}

TEST_F(DataManagerTest, EachWriteStoresItsKeyAndTypeAndFlushesUnlessItIsAVolume) {
    struct Case {
        const char* name;
        std::function<void()> write;
        const char* stored;  // the whole store afterwards
        bool flushes;
    };
    const Case cases[] = {
        {"SetCurrentMountain", [] { DataManager::SetCurrentMountain(4); }, R"({"ints": {"current_mountain_key": 4}})", true},
        {"UpdateLightCount", [] { DataManager::UpdateLightCount(9); }, R"({"ints": {"current_light_count": 9}})", true},
        {"CollectLightCount", [] { EXPECT_EQ(DataManager::CollectLightCount(), 1); },
         R"({"ints": {"current_light_count": 1}})", true},
        {"MarkUserLogin", [] { DataManager::MarkUserLogin(); }, R"({"ints": {"user_login_key": 1}})", true},
        {"SaveShakeToggle off", [] { DataManager::SaveShakeToggle(false); }, R"({"ints": {"shake_toggle_key": 0}})", true},
        {"SaveShakeToggle on", [] { DataManager::SaveShakeToggle(true); }, R"({"ints": {"shake_toggle_key": 1}})", true},
        {"UpdateMountainLightStatus", [] { DataManager::UpdateMountainLightStatus(2, true); },
         R"({"strings": {"mountain_light_status_key": "2:True"}})", true},
        {"UpdateMountainDiscoverStatus", [] { DataManager::UpdateMountainDiscoverStatus(-3, false); },
         R"({"strings": {"mountain_discover_status_key": "-3:False"}})", true},
        {"UpdateMusicSetting", [] { DataManager::UpdateMusicSetting(0.25f); }, R"({"floats": {"music_volume_key": 0.25}})", false},
        {"UpdateSoundSetting", [] { DataManager::UpdateSoundSetting(1.5f); }, R"({"floats": {"sound_volume_key": 1.5}})", false},
        {"SavePreferences", [] { DataManager::SavePreferences(); }, "{}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save count is read after the store is emptied, so only a flush made by the write
        // under test is counted.
        store->DeleteAll();
        const int savesBefore = storage->saveCount();
        c.write();
        // The store lists its three sections even when they are empty. update() replaces a whole
        // section by name, so a case needs to spell out only the section it touches, and "{}"
        // means nothing is stored.
        json expected = json::parse(R"({"ints": {}, "floats": {}, "strings": {}})");
        expected.update(json::parse(c.stored));
        EXPECT_EQ(store->ToJson(), expected);
        EXPECT_EQ(storage->saveCount() - savesBefore, c.flushes ? 1 : 0);
        // After a volume write the storage still holds text from before it, so the flushed copy is
        // compared only where a flush is due.
        if (c.flushes) {
            EXPECT_EQ(Saved(), expected);
        }
    }
}

TEST_F(DataManagerTest, ReadsTheStoredValuesAsTheGameMeansThem) {
    // The toggle is on only for exactly 1, so 2 reads as off, although a missing key reads as on.
    // The login key works differently: 5 already counts as logged in, and only 0 or no key means a
    // new user.
    store->SetInt("shake_toggle_key", 2);
    store->SetInt("user_login_key", 5);
    store->SetFloat("music_volume_key", 1.25f);  // stored unchanged, never clamped
    store->SetFloat("sound_volume_key", 0.0f);
    store->SetInt("current_mountain_key", -7);
    store->SetInt("current_light_count", 12);
    EXPECT_FALSE(DataManager::GetShakeToggle());
    EXPECT_FALSE(DataManager::IsNewUser());
    EXPECT_EQ(DataManager::GetMusicSetting(), 1.25f);
    EXPECT_EQ(DataManager::GetSoundSetting(), 0.0f);
    EXPECT_EQ(DataManager::GetCurrentMountain(), -7);
    EXPECT_EQ(DataManager::GetUserLightCount(), 12);

    store->SetInt("shake_toggle_key", 0);
    store->SetInt("user_login_key", 0);
    EXPECT_FALSE(DataManager::GetShakeToggle());
    EXPECT_TRUE(DataManager::IsNewUser());

    // Nothing is cached: a different running store is seen at once.
    PreferenceStore other;
    other.SetInt("current_light_count", 40);
    PreferenceStore::SetCurrent(&other);
    EXPECT_EQ(DataManager::GetUserLightCount(), 40);
    // The increment reads and writes the store that is current at the call: 40 becomes 41 there,
    // while the fixture's store keeps its 12.
    EXPECT_EQ(DataManager::CollectLightCount(), 41);
    EXPECT_EQ(other.GetInt("current_light_count"), 41);
    EXPECT_EQ(store->GetInt("current_light_count"), 12);
}

TEST_F(DataManagerTest, StatusUpdatesKeepTheOrderAndLogEveryReadAndWrite) {
    store->SetString("mountain_discover_status_key", "3:True");
    DataManager::UpdateMountainDiscoverStatus(5, true);
    // This sets a value that is already there. The text stays the same, yet the update still
    // reads, logs, writes and flushes.
    DataManager::UpdateMountainDiscoverStatus(3, true);
    EXPECT_EQ(Saved()["strings"]["mountain_discover_status_key"], "3:True,5:True");
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "mountain_discover_status_key:3:True",
                               "save status:mountain_discover_status_key:3:True,5:True",
                               "mountain_discover_status_key:3:True,5:True",
                               "save status:mountain_discover_status_key:3:True,5:True",
                           }));

    for (int index : {1, 3, 2}) DataManager::UpdateMountainLightStatus(index, true);
    EXPECT_EQ(Saved()["strings"]["mountain_light_status_key"], "1:True,3:True,2:True");
    EXPECT_EQ(EntriesOf(DataManager::GetMountainLightStatus()), (Entries{{1, true}, {3, true}, {2, true}}));
    // Two discover updates and three light updates make five saves; neither the SetString at the
    // start nor the read just above adds one.
    EXPECT_EQ(storage->saveCount(), 5);
}

TEST_F(DataManagerTest, MalformedStatusTextIsLoggedRawAndDisappearsAtTheNextWrite) {
    store->SetString("mountain_light_status_key", "1:True,,x:True,3:yes,4:True:5, 2 : true");
    EXPECT_EQ(EntriesOf(DataManager::GetMountainLightStatus()), (Entries{{1, true}, {2, true}}));
    store->SetString("mountain_discover_status_key", "garbage");
    EXPECT_EQ(DataManager::GetMountainDiscoverStatus().Count(), 0u);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"mountain_light_status_key:1:True,,x:True,3:yes,4:True:5, 2 : true",
                                                     "mountain_discover_status_key:garbage"}));

    // An update parses the stored text, changes the map and writes the formatted result back, so
    // the pieces that didn't parse are lost here and not when they are read.
    DataManager::UpdateMountainLightStatus(4, true);
    EXPECT_EQ(store->GetString("mountain_light_status_key"), "1:True,2:True,4:True");
}

TEST_F(DataManagerTest, CollectingLightCountsUpFromWhatIsStored) {
    EXPECT_EQ(DataManager::CollectLightCount(), 1);
    EXPECT_EQ(DataManager::CollectLightCount(), 2);
    EXPECT_EQ(Saved()["ints"]["current_light_count"], 2);
    // Writing 0 resets the count for the next collection, which gives 1 and not 3, so no running
    // total is kept beside the store.
    DataManager::UpdateLightCount(0);
    EXPECT_EQ(DataManager::CollectLightCount(), 1);
    EXPECT_EQ(Saved()["ints"]["current_light_count"], 1);
}

TEST_F(DataManagerTest, WithoutARunningStoreReadsGiveDefaultsAndWritesAreReported) {
    store->SetInt("current_mountain_key", 6);
    // The fixture's store stays alive with its 6 but is no longer the current one, so a read that
    // still reached it would give 6 instead of the default 1.
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(DataManager::GetCurrentMountain(), 1);
    EXPECT_EQ(DataManager::GetMusicSetting(), 0.7f);
    EXPECT_EQ(DataManager::GetMountainLightStatus().Count(), 0u);
    DataManager::SetCurrentMountain(3);
    DataManager::UpdateMountainLightStatus(1, true);
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    // One error for each of the two writes. The status update also reads before it writes, and
    // that read adds no error of its own.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(store->GetInt("current_mountain_key"), 6);
}

TEST_F(DataManagerTest, JoystickOptionsAndReducedMotionKeepTheirKeysAndRefuseStrangeValues) {
    using Platform::PointerJoystick;
    EXPECT_EQ(DataManager::GetJoystickOptions(), PointerJoystick::Options{});
    EXPECT_FALSE(DataManager::GetJoystickOptions().fixed) << "floating unless the player fixes it";
    EXPECT_FALSE(DataManager::GetReducedMotion());

    const PointerJoystick::Options chosen{true, PointerJoystick::Size::Large, PointerJoystick::DeadZone::Small, true};
    DataManager::SaveJoystickOptions(chosen);
    DataManager::SaveReducedMotion(true);
    // Pins the numbers behind the saved choices: Large is 2, the Small dead zone is 1 and the
    // flags are 1. Renumbering the enums would change what existing saves mean.
    EXPECT_EQ(Saved()["ints"], json::parse(R"({"joystick_dead_zone_key": 1, "joystick_fixed_key": 1,
        "joystick_left_handed_key": 1, "joystick_size_key": 2, "reduced_motion_key": 1})"));
    EXPECT_EQ(DataManager::GetJoystickOptions(), chosen);
    EXPECT_TRUE(DataManager::GetReducedMotion());

    // The store accepts any integer, so the check happens on reading: size 3 comes back as Medium
    // and dead zone -1 as Small, instead of being cast to an enum value that doesn't exist.
    store->SetInt("joystick_size_key", 3);
    store->SetInt("joystick_dead_zone_key", -1);
    EXPECT_EQ(DataManager::GetJoystickOptions().size, PointerJoystick::Size::Medium);
    EXPECT_EQ(DataManager::GetJoystickOptions().deadZone, PointerJoystick::DeadZone::Small);
}

}  // namespace

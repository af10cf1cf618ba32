/*
 * Checks the short text codes that carry a player's progress from one device to another. Encode
 * turns a Progress into dash-separated letters or gives a reason why it cannot; Decode turns typed
 * text back into a Progress or reports a problem with its reason. The first tests use these two
 * directly and damage codes in controlled ways. The last ones go through DataManager and a current
 * preference store, where an accepted code replaces the progress and a refused one leaves the
 * store as it was.
 */
#include "progress/SaveCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"
#include "progress/DataManager.h"

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::MemoryPreferenceStorage;
using Platform::PreferenceStore;
using Quillfen::GameLogic::DataManager;
using Quillfen::GameLogic::SaveCode;
using Quillfen::GameLogic::StatusMap;
using Problem = SaveCode::Problem;

// 32 symbols without I, L, O and U. A symbol's position is its value, so each letter holds five
// bits.
constexpr std::string_view KAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The lists given here are ascending, the order in which decoding returns the entries, so a
// decoded map can be compared with its source.
StatusMap Lit(std::initializer_list<int> indices) {
    StatusMap map;
    for (int index : indices) map.Set(index, true);
    return map;
}

// Mountains 1 and 3 lit, 1 to 4 discovered, the player at mountain 3 with 27 lights and already
// logged in.
SaveCode::Progress MidGame() { return {Lit({1, 3}), Lit({1, 2, 3, 4}), 3, 27, true}; }

std::string Encoded(const SaveCode::Progress& progress) {
    std::string reason;
    // EXPECT is used because ASSERT cannot leave a function that returns a value; a failure goes
    // on with an empty code.
    const std::optional<std::string> code = SaveCode::Encode(progress, &reason);
    EXPECT_TRUE(code) << reason;
    return code.value_or("");
}

std::string WithoutDashes(std::string code) {
    std::erase(code, '-');
    return code;
}

// The same code with its last letter chosen so the check passes again: how a tool (or a newer
// game) would write a code whose content we want to control.
std::string Resealed(std::string letters) {
    for (char check : KAlphabet) {
        letters.back() = check;
        // Any other refusal counts as sealed: callers want a code that passes the check and is
        // then turned down for its content.
        if (SaveCode::Decode(letters).reason.find("check letter") == std::string::npos) return letters;
    }
    ADD_FAILURE() << "no check letter seals " << letters;
    return letters;
}

TEST(SaveCodeTest, RoundTripsEveryProgressACodeCanHold) {
    // The default Progress has to be encodable, and since a current mountain of 0 is refused, it
    // cannot start at 0. The last row fills every field to its upper limit.
    const SaveCode::Progress cases[] = {
        {},                                     // a new player
        MidGame(),
        {Lit({}), Lit({7}), 7, 0, true},
        {Lit({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}),
         Lit({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), 20, SaveCode::KMaxLightCount,
         true},
    };
    for (const SaveCode::Progress& progress : cases) {
        const std::string code = Encoded(progress);
        SCOPED_TRACE(code);
        ASSERT_EQ(code.size(), 19u);  // sixteen letters in four groups
        EXPECT_EQ(code[4], '-');
        // Typed in lower case, run together, with look-alike letters or spaces: the same code.
        std::string typed = WithoutDashes(code);
        for (char& c : typed) {
            if (c == '0') c = 'o';
            else if (c == '1') c = 'l';
            else c = static_cast<char>(std::tolower(c));
        }
        for (const std::string& text : {code, typed, " " + code + "\n"}) {
            // The highest mountain a code can name is passed as the limit, so the row with all
            // twenty is not refused as out of range.
            const SaveCode::Result result = SaveCode::Decode(text, SaveCode::KMaxMountain);
            EXPECT_EQ(result.problem, Problem::None) << text << ": " << result.reason;
            EXPECT_EQ(result.progress, progress) << text;
        }
    }
}

TEST(SaveCodeTest, UnlitEntriesAndOrderDoNotTravel) {
    StatusMap lit;
    lit.Set(3, true);
    lit.Set(2, false);
    lit.Set(1, true);
    // The entry 2:False is dropped and 3, 1 comes back as 1, 3: the code records which mountains
    // are lit, not the map's order or its false entries.
    const SaveCode::Result result = SaveCode::Decode(Encoded({lit, Lit({}), 1, 0, false}));
    ASSERT_TRUE(result.progress);
    EXPECT_EQ(result.progress->lit.Format(), "1:True,3:True");
}

TEST(SaveCodeTest, EveryMistypedLetterAndEverySwapOfNeighboursIsRefused) {
    // Without the dashes every position is a letter, and swaps across two groups are covered too.
    const std::string code = WithoutDashes(Encoded(MidGame()));
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (char other : KAlphabet) {
            if (other == code[at]) continue;
            std::string damaged = code;
            damaged[at] = other;
            const SaveCode::Result result = SaveCode::Decode(damaged);
            EXPECT_FALSE(result.progress) << damaged;
            // This includes the first letter: changing only the format from 1 to 2 is reported as
            // damage, not as a newer game, because the check letter no longer fits.
            EXPECT_EQ(result.problem, Problem::Damaged) << damaged;
        }
        // Swapping two equal letters would give the same valid code, so such pairs are left out.
        if (at + 1 < code.size() && code[at] != code[at + 1]) {
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            EXPECT_FALSE(SaveCode::Decode(swapped).progress) << swapped;
        }
    }
}

TEST(SaveCodeTest, RefusesBadCodesWithTheReason) {
    const std::string good = Encoded(MidGame());
    std::string newer = WithoutDashes(good);
    newer[0] = '2';
    newer += "ZZZ";  // a newer format may well be longer
    std::string padded = WithoutDashes(good);
    // Flips the lowest bit of the value of the letter before the check letter; it is resealed
    // below so that the unused bit is the only thing wrong.
    padded[14] = KAlphabet[(KAlphabet.find(padded[14]) ^ 1)];  // a bit no field uses
    struct Case {
        std::string text;
        Problem problem;
        std::string reasonHas;
    };
    // Positions in a reason count every typed character, dashes included: in 1ABC-DEF the F is the
    // 8th, so the stray byte is the 9th. Lengths count letters only: the first 14 characters hold
    // two dashes and 12 letters. Resealing gets the last three rows past the check letter, to the
    // tests of the format and of the unused bits.
    const Case cases[] = {
        {"", Problem::Empty, "empty"},
        {" - -\t", Problem::Empty, "empty"},
        {"hello!", Problem::BadLetter, "'!' at character 6"},
        {"1ABC-DEF\xE4", Problem::BadLetter, "a byte at character 9"},
        {good.substr(0, 14), Problem::WrongLength, "has 12 letters, not 16"},
        {good + "-0", Problem::WrongLength, "has 17 letters"},
        {good.substr(1), Problem::Damaged, "check letter"},  // the format letter lost as well
        {Resealed(newer), Problem::NewerFormat, "newer version of the game (format 2"},
        {Resealed("0" + WithoutDashes(good).substr(1)), Problem::Damaged, "format 0 is unknown"},
        {Resealed(padded), Problem::Damaged, "unused bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SaveCode::Result result = SaveCode::Decode(c.text);
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_FALSE(result.progress);
        EXPECT_NE(result.reason.find(c.reasonHas), std::string::npos) << result.reason;
    }
}

TEST(SaveCodeTest, ACodeNamingMountainsTheWorldLacksIsOutOfRange) {
    struct Case {
        SaveCode::Progress progress;
        std::string reasonHas;
    };
    const Case cases[] = {
        {{Lit({}), Lit({}), 7, 0, true}, "current mountain 7 is not one of mountains 1..6"},
        {{Lit({7}), Lit({}), 1, 0, true}, "lit mountain 7"},
        {{Lit({}), Lit({2, 7}), 1, 0, true}, "discovered mountain 7"},
    };
    for (const Case& c : cases) {
        const SaveCode::Result result = SaveCode::Decode(Encoded(c.progress), 6);
        EXPECT_EQ(result.problem, Problem::OutOfRange);
        EXPECT_FALSE(result.progress);
        EXPECT_NE(result.reason.find(c.reasonHas), std::string::npos) << result.reason;
        // The same code is accepted when the world has seven mountains, so the limit is inclusive
        // and the code itself is sound.
        EXPECT_EQ(SaveCode::Decode(Encoded(c.progress), 7).problem, Problem::None);
    }
}

TEST(SaveCodeTest, ProgressNoCodeCanCarryIsNotEncoded) {
    // The rows sit just outside the ranges: mountains run from 1 to 20 and the light count from 0
    // to 1048575, which is 2 to the power of 20, less 1.
    const std::pair<SaveCode::Progress, const char*> cases[] = {
        {{Lit({}), Lit({}), 0, 0, true}, "current mountain 0"},
        {{Lit({}), Lit({}), 21, 0, true}, "current mountain 21"},
        {{Lit({}), Lit({}), 1, -1, true}, "light count -1"},
        {{Lit({}), Lit({}), 1, SaveCode::KMaxLightCount + 1, true}, "light count 1048576"},
        {{Lit({21}), Lit({}), 1, 0, true}, "lit mountain 21"},
        {{Lit({}), Lit({-3}), 1, 0, true}, "discovered mountain -3"},
    };
    for (const auto& [progress, reasonHas] : cases) {
        std::string reason;
        EXPECT_FALSE(SaveCode::Encode(progress, &reason));
        EXPECT_NE(reason.find(reasonHas), std::string::npos) << reason;
    }
}

class SaveCodeStoreTest : public ::testing::Test {
protected:
    SaveCodeStoreTest() {
        auto memory = std::make_unique<MemoryPreferenceStorage>();
        storage = memory.get();
        store = std::make_unique<PreferenceStore>(std::move(memory));
        PreferenceStore::SetCurrent(store.get());
    }
    // Clears the current store before the members, and with them the store, are destroyed.
    ~SaveCodeStoreTest() override { PreferenceStore::SetCurrent(nullptr); }

    // Searches all lines captured so far in the test, not just the latest one.
    bool Logged(LogLevel level, std::string_view part) const {
        for (const auto& line : log.Lines())
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    LogCapture log;
    MemoryPreferenceStorage* storage = nullptr;
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(SaveCodeStoreTest, ACodeMovesTheProgressAndLeavesTheSettings) {
    DataManager::WriteProgress(MidGame());
    DataManager::UpdateMusicSetting(0.2f);
    const std::optional<std::string> code = DataManager::ExportSaveCode();
    ASSERT_TRUE(code);

    // Another device: a player who has only just started, with their own volume.
    store->DeleteAll();
    DataManager::UpdateMountainLightStatus(5, true);
    DataManager::UpdateMusicSetting(0.9f);
    const int savesBefore = storage->saveCount();
    EXPECT_EQ(DataManager::ImportSaveCode(*code, 7).problem, Problem::None);
    // All the progress fields are written with a single flush, not one for each field.
    EXPECT_EQ(storage->saveCount() - savesBefore, 1);
    EXPECT_EQ(DataManager::ReadProgress(), MidGame());
    // The imported map replaces the old one: the 5:True lit on this device is gone, not merged in.
    EXPECT_EQ(store->GetString("mountain_light_status_key"), "1:True,3:True");
    EXPECT_EQ(DataManager::GetUserLightCount(), 27);
    EXPECT_FALSE(DataManager::IsNewUser());
    EXPECT_EQ(DataManager::GetMusicSetting(), 0.9f);
    EXPECT_TRUE(Logged(LogLevel::Info, "progress taken from a save code"));
}

TEST_F(SaveCodeStoreTest, ARefusedCodeChangesNothing) {
    DataManager::WriteProgress(MidGame());
    const auto before = store->ToJson();
    const int savesBefore = storage->saveCount();
    // A word that is no code, a code cut to its first eight letters, and a well-formed code that
    // names mountain 7 in a world of six.
    for (const std::string& text : {std::string("garbage"), Encoded(MidGame()).substr(0, 9),
                                    Encoded({Lit({7}), Lit({7}), 7, 1, true})}) {
        const SaveCode::Result result = DataManager::ImportSaveCode(text, 6);
        EXPECT_NE(result.problem, Problem::None) << text;
        EXPECT_TRUE(Logged(LogLevel::Warning, result.reason)) << result.reason;
    }
    EXPECT_EQ(store->ToJson(), before);
    EXPECT_EQ(storage->saveCount(), savesBefore);
}

TEST_F(SaveCodeStoreTest, AHandEditedSaveGetsNoCodeAndSaysWhy) {
    // The store takes the negative count as it is; the range is checked only when a code is made.
    DataManager::UpdateLightCount(-4);
    std::string reason;
    EXPECT_FALSE(DataManager::ExportSaveCode(&reason));
    EXPECT_EQ(reason, "light count -4 is outside 0..1048575");
    EXPECT_TRUE(Logged(LogLevel::Warning, "no save code for this progress: light count -4"));
}

}  // namespace

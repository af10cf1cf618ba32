// The game's language played through taps on the shipped world: a device in English starts in
// English, the settings' language row turns every text on screen at once, and the choice is
// saved at once and wins over the device's language in the next run.
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "progress/LanguageManager.h"
#include "ui/ChoiceRow.h"
#include "ui/FlowWorld.h"

namespace DuskCrowTest {
namespace {

using Names = std::vector<std::string>;
using Platform::TapResult;
using Quillfen::GameLogic::Language;
using Quillfen::GameLogic::LanguageManager;

constexpr const char* KLanguageRow = "UI/Popups/SettingScreen/SoundPage/LanguageChoice/";

// U+3000..U+9FFF and the full-width forms: what only a Chinese text holds.
bool HasChinese(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((lead >= 0xE3 && lead <= 0xE9) || (lead == 0xEF && (next == 0xBC || next == 0xBD))) return true;
    }
    return false;
}

class LanguageFlowTest : public FlowWorld {
protected:
    void BootReturning(const std::string& saved = "") {
        Boot(saved.empty() ? SavedStore(R"("current_mountain_key": 2)",
                                        R"("mountain_light_status_key": "1:True", "mountain_discover_status_key": "1:True,2:True")")
                           : saved);
        StepSeconds(0.4f);
        ASSERT_EQ(Screens(), Names{"HomeScreen"});
    }
    // The texts on screen now, in the world and on the canvas, that are not in `language`: one
    // with Chinese in an English game, or one that the tables give otherwise in a Chinese one.
    std::vector<std::string> Foreign(Language language) const {
        std::vector<std::string> foreign;
        std::vector<Platform::Text*> texts;
        for (const Platform::SceneObject* root : engine->scene().roots()) root->GetComponentsInChildren(texts);
        for (const Platform::Text* text : texts) {
            const bool wrong = language == Language::English ? HasChinese(text->text()) && text->text() != "中文"
                                                             : IsEnglishText(text->text());
            if (wrong) foreign.push_back(text->gameObject().name() + ": " + text->text());
        }
        return foreign;
    }
    // A text the English table gives that the Chinese one does not.
    static bool IsEnglishText(const std::string& text) {
        for (const std::string& key : LanguageManager::Keys(Language::English))
            if (LanguageManager::Text(Language::English, key) == text && LanguageManager::Text(Language::Chinese, key) != text)
                return true;
        return false;
    }
    std::string Label(const std::string& path) const { return At<Platform::Text>(path)->text(); }
};

TEST_F(LanguageFlowTest, ADeviceInEnglishStartsInEnglishAndTheSettingsTurnEveryTextAtOnceAndTheChoiceStays) {
    deviceLanguages = "en-US,zh-CN";
    ASSERT_NO_FATAL_FAILURE(BootReturning());
    EXPECT_EQ(Foreign(Language::English), Names{});
    EXPECT_EQ(Label("UI/Screens/HomeScreen/StartButton/Label"), "Fly");
    EXPECT_EQ(Label("MountainInfos/PineRidgeLabel/Name"), "Lone Pine Ridge");

    ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), TapResult::Reached);
    Step();  // the popup's controls take taps from their first frame
    EXPECT_EQ(Foreign(Language::English), Names{});
    const int saves = storage->saveCount();
    ASSERT_EQ(Tap(std::string(KLanguageRow) + "Choice0"), TapResult::Reached);
    // No frame has passed: the tap itself turned them.
    EXPECT_EQ(Foreign(Language::Chinese), Names{});
    EXPECT_EQ(Label("UI/Screens/HomeScreen/StartButton/Label"), "开始");
    EXPECT_EQ(Label("MountainInfos/PineRidgeLabel/Name"), "孤松岭");
    EXPECT_EQ(Label("UI/Popups/SettingScreen/SoundPage/MusicLabel"), "音乐");
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "SettingScreen"})) << "the settings stay open";
    EXPECT_EQ(storage->saveCount(), saves + 1) << "the choice is flushed at once";
    EXPECT_EQ(Saved()["strings"]["language_key"], "zh");

    // The next run, on the same device, keeps the player's choice.
    const std::string store = *storage->text();
    input.reset();
    engine.reset();
    ASSERT_NO_FATAL_FAILURE(BootReturning(store));
    EXPECT_EQ(Foreign(Language::Chinese), Names{});
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), TapResult::Reached);
    Step();
    ASSERT_EQ(Tap(std::string(KLanguageRow) + "Choice1"), TapResult::Reached);
    EXPECT_EQ(Foreign(Language::English), Names{});
    EXPECT_EQ(Label("UI/Popups/SettingScreen/SoundPage/MusicLabel"), "Music");

    // Screens built long ago and hidden since show the new language when they open.
    ASSERT_EQ(Tap("UI/Popups/SettingScreen"), TapResult::Reached);
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/MapButton"), TapResult::Reached);
    EXPECT_EQ(Foreign(Language::English), Names{});
    EXPECT_EQ(Label("UI/Screens/MapScreen/Square/PineRidge/Name"), "Lone Pine Ridge");
}

TEST_F(LanguageFlowTest, WithNoDeviceLanguageTheGameIsInChinese) {
    ASSERT_NO_FATAL_FAILURE(BootReturning());
    EXPECT_EQ(Foreign(Language::Chinese), Names{});
    EXPECT_EQ(Label("UI/Screens/HomeScreen/StartButton/Label"), "开始");
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), TapResult::Reached);
    EXPECT_EQ(At<Quillfen::UI::ChoiceRow>("UI/Popups/SettingScreen/SoundPage/LanguageChoice")->GetChoice(), 0);
}

}  // namespace
}  // namespace DuskCrowTest

// The screens and popups the flow opens, on the shipped world: the home screen's power box and
// its start gate, the map and the settings popups with their taps, the story tip, the credits.
#include "ui/FlowWorld.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "ui/HomeScreen.h"
#include "world/MonsterManager.h"

namespace DuskCrowTest {
namespace {

using Names = std::vector<std::string>;

// Boots the shipped world from a saved game, taps its buttons or calls the screens directly, then
// runs time forward and reads the outcome from the scene, the clock, the audio log and the store.
// BootHome comes first in each test, because it fills the home pointer and leaves the home screen
// up.
class ScreensTest : public FlowWorld {
protected:
    // A returning player on the home screen.
    void BootHome() {
        Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")"));
        StepSeconds(0.4f);
        home = At<Quillfen::UI::HomeScreen>("UI/Screens/HomeScreen");
    }
    bool Shows(const std::string& screen) const {
        const Names shown = Screens();
        return std::find(shown.begin(), shown.end(), screen) != shown.end();
    }

    Quillfen::UI::HomeScreen* home = nullptr;
};

TEST_F(ScreensTest, ThePowerBoxClampsTheStaminaAndOpensTheStartAtHalf) {
    BootHome();
    home->ShowPowerBox();
    const auto* slider = At<Platform::Slider>("UI/Screens/HomeScreen/PowerBox/Slider");
    const auto* tip = At<Platform::Text>("UI/Screens/HomeScreen/PowerBox/Tip");
    const auto* start = At<Platform::Button>("UI/Screens/HomeScreen/StartButton");
    struct Case {
        float fraction;
        float shown;
        const char* text;
        bool canStart;
    };
    // The rows run in order on one box, so the last also shows the start closing again after it
    // had opened. 0.49 and 0.5 lie on either side of the gate; 0.999 opens the start but keeps the
    // recovering text. -0.3 and 1.7 show as 0 and 1.
    for (auto [fraction, shown, text, canStart] : {
             Case{-0.3f, 0, "精力恢复中...", false}, Case{0.49f, 0.49f, "精力恢复中...", false},
             Case{0.5f, 0.5f, "精力恢复中...", true}, Case{0.999f, 0.999f, "精力恢复中...", true},
             Case{1.7f, 1, "精力已满", true}, Case{0.2f, 0.2f, "精力恢复中...", false}}) {
        home->UpdatePowerSlider(fraction);
        EXPECT_FLOAT_EQ(slider->value(), shown) << fraction;
        EXPECT_EQ(tip->text(), text) << fraction;
        EXPECT_EQ(start->IsInteractable(), canStart) << fraction;
    }
    // The same value again rewrites nothing.
    const std::uint32_t version = tip->version();
    // 0.2 is what the last row left, so this is a true repeat. The version is compared because the
    // text would be equal either way.
    home->UpdatePowerSlider(0.2f);
    EXPECT_EQ(tip->version(), version);

    // Shown after a full report, the box still holds the start until the next report.
    home->UpdatePowerSlider(1);
    home->ShowPowerBox();
    EXPECT_FALSE(start->IsInteractable());
    // The same 1 as before the box was shown, yet it has to open the start: a shortcut for
    // repeated values must not skip the gate after ShowPowerBox.
    home->UpdatePowerSlider(1);
    EXPECT_TRUE(start->IsInteractable());
    home->HidePowerBox();
    EXPECT_FALSE(Object("UI/Screens/HomeScreen/PowerBox")->activeSelf());
}

TEST_F(ScreensTest, TheMapOpensFromHomeAndInFlightWhereItPausesPlay) {
    BootHome();
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/MapButton"), Platform::TapResult::Reached);
    EXPECT_TRUE(Shows("MapScreen"));
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(audio.OneShots(), std::vector<std::string>{"Audio/ui_click"});
    // The map lies on top: a tap meant for the start button closes the map instead.
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/StartButton"), Platform::TapResult::Covered);
    EXPECT_FALSE(Shows("MapScreen"));
    StepSeconds(0.4f);
    // The 0.4 s give a start that leaked through the map time to show before the crow is checked.
    EXPECT_FALSE(crow->IsFlying());

    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    StepSeconds(1.1f);
    ASSERT_EQ(Tap("UI/Screens/GameScreen/MapButton"), Platform::TapResult::Reached);
    EXPECT_TRUE(Shows("MapScreen"));
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f) << "play stands still under the map";
    const Platform::Vec3 at = crow->transform().position();
    const float stamina = crow->Stamina;
    // The engine still ticks, but at time scale 0 the crow must neither move nor tire, hence the
    // exact comparisons with the copies taken before.
    StepSeconds(2.0f);
    EXPECT_EQ(crow->transform().position(), at);
    EXPECT_EQ(crow->Stamina.value(), stamina);
    ASSERT_EQ(Tap("UI/Screens/MapScreen/CloseButton"), Platform::TapResult::Reached);
    EXPECT_FALSE(Shows("MapScreen"));
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    StepSeconds(0.1f);
    EXPECT_NE(crow->transform().position(), at);
    const std::vector<std::string> played = audio.OneShots();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/ui_click"), 4) << "each button and tap handler clicks";
}

TEST_F(ScreensTest, SettingsCloseOnATapOrTheirCloseButtonAndFlushTheStore) {
    BootHome();
    // The popup is opened twice, closed once by a tap on itself and once by its button. The second
    // pass writes the 0.4 that is already stored, and the close must save all the same.
    for (const char* closer : {"UI/Popups/SettingScreen", "UI/Popups/SettingScreen/CloseButton"}) {
        SCOPED_TRACE(closer);
        audio.ClearEvents();
        ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), Platform::TapResult::Reached);
        EXPECT_TRUE(Shows("SettingScreen"));
        prefs().SetFloat("music_volume_key", 0.4f);  // as a volume slider would, without a flush
        // Read after the write above, so the one save expected below belongs to the close.
        const int saves = storage->saveCount();
        ASSERT_EQ(Tap(closer), Platform::TapResult::Reached);
        EXPECT_FALSE(Shows("SettingScreen"));
        EXPECT_EQ(storage->saveCount(), saves + 1);
        EXPECT_FLOAT_EQ(Saved()["floats"]["music_volume_key"].get<float>(), 0.4f);
        EXPECT_EQ(audio.OneShots(), (std::vector<std::string>{"Audio/ui_click", "Audio/ui_click"}));
    }
}

TEST_F(ScreensTest, AStoryTipLoadsItsPictureByNumberAndGoesSixSecondsLater) {
    BootHome();
    ui->ShowStoryTip(7);
    EXPECT_TRUE(Shows("StoryTip"));
    bool warned = false;
    for (const auto& line : log.Lines()) warned |= line.text == "未找到Sprite: Story/narrative_07";
    EXPECT_TRUE(warned) << "no story pictures ship yet";
    StepSeconds(5.9f);
    EXPECT_EQ(GroupAlpha("UI/Popups/StoryTip"), 1.0f);
    StepSeconds(2.2f);  // the hide at 6 s, and the longest the tip takes to fade
    EXPECT_EQ(GroupAlpha("UI/Popups/StoryTip"), 0.0f);
    EXPECT_TRUE(Shows("StoryTip")) << "it stays at alpha 0";
}

TEST_F(ScreensTest, TheCreditsScrollTheirLengthThenFadeAndHide) {
    BootHome();
    ui->ShowCreditScreen();
    auto* content = At<Platform::RectTransform>("UI/Popups/CreditScreen/Scroll/Content");
    StepSeconds(0.65f);
    EXPECT_EQ(content->anchoredPosition.y, 0.0f) << "0.7 s before the first movement";
    StepSeconds(4.05f);  // 4 s of scrolling
    // 4.7 s have passed, 0.7 of them waiting: 4 s at 50 units per second make 200. The tolerance
    // of 2 is a little over two frames of scrolling, at 50 / 60 = 0.83 units a frame.
    EXPECT_NEAR(content->anchoredPosition.y, 200.0f, 2.0f);
    // 880 units of credits through a 480-unit viewport at 50 per second: 8 s, then a 1 s fade.
    StepSeconds(4.1f);
    // At 8.8 s the scroll, due to end at 0.7 + 8 = 8.7 s, has covered 880 - 480 = 400 units and
    // the fade has just begun. That is due to end at 9.7 s, before the last check at 9.9 s.
    EXPECT_GE(content->anchoredPosition.y, 400.0f);
    EXPECT_TRUE(Shows("CreditScreen"));
    StepSeconds(1.1f);
    EXPECT_FALSE(Shows("CreditScreen"));
}

TEST_F(ScreensTest, AStoryPictureTurnsSeeThroughWhileAMonsterPassesUnderIt) {
    BootHome();
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    ui->ShowStoryTip(1);
    StepSeconds(2.1f);  // faded in
    const Platform::Image& picture = *At<Platform::Image>("UI/Popups/StoryTip/Picture");
    const float designed = picture.color.a;
    // Guards the test itself: the designed alpha must lie well above the 0.3 expected below, or
    // the change would prove little.
    ASSERT_GT(designed, 0.8f);
    Platform::SceneObject& monster = *Find<Quillfen::GameLogic::MonsterManager>()->Monsters().front();
    const Platform::Vec3 away = monster.transform().position();
    const Platform::Vec2 centre = At<Platform::RectTransform>("UI/Popups/StoryTip/Picture")->ScreenCenter();
    auto holdMonsterAt = [&](Platform::Vec3 at, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            // Set again before each frame, so the monster's own movement cannot carry it off the
            // spot. 0.5 s makes 30 frames.
            monster.transform().SetPosition(at);
            Step();
        }
    };
    holdMonsterAt(Platform::Camera::main()->ScreenToWorldPoint({centre.x, centre.y, 0}), 0.5f);
    EXPECT_NEAR(picture.color.a, 0.3f, 1e-4f) << "the monster shows through";
    holdMonsterAt(away, 0.5f);
    // Compared exactly, unlike the 0.3 above: the picture must return to its designed alpha
    // itself, so repeated passes leave no drift.
    EXPECT_EQ(picture.color.a, designed) << "clear again";
}

}  // namespace
}  // namespace DuskCrowTest

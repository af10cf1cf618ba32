// A failed flight as the player lives it on the shipped world, through taps: the failure popup's
// dimming and title, the line that says how the flight ended, the tap that goes home while they still play, the power box with its texts
// and the start button it holds until half the stamina is back, and the next flight from there.
#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Image.h"
#include "ui/FlowWorld.h"

namespace DuskCrowTest {
namespace {

using Quillfen::GameLogic::CrowStatus;
using Names = std::vector<std::string>;

constexpr const char* KRecovering = "精力恢复中...";
constexpr const char* KFull = "精力已满";

class FailureToHomeFlowTest : public FlowWorld {
protected:
    // A returning player at the lit mountain 1 who has found every mountain (no banners), on the
    // home screen, then in flight past the grace.
    void FlyFromHome() {
        Boot(SavedStore(R"("current_mountain_key": 1, "current_light_count": 0)",
                        R"("mountain_light_status_key": "1:True", "mountain_discover_status_key": "1:True,2:True,3:True")"));
        StepSeconds(0.4f);
        ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
        ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    }
    // Three monsters on the crow: three hits in one step.
    void MeetMonsters() {
        for (int i = 0; i < 3; ++i) {
            Platform::SceneObject& monster = engine->scene().CreateObject("Monster" + std::to_string(i));
            monster.SetTag("Enemy");
            monster.transform().SetPosition(crow->transform().position());
            auto& collider = monster.AddComponent<Platform::Collider2D>();
            collider.SetCircle(0.5f);
            collider.SetTrigger(true);
            monsters.push_back(&monster);
        }
        Step();
        for (Platform::SceneObject* monster : monsters) engine->scene().Destroy(*monster);
        monsters.clear();
    }

    float DimAlpha() const { return At<Platform::Image>("UI/Popups/FailScreen")->color.a; }
    float TitleAlpha() const { return At<Platform::Image>("UI/Popups/FailScreen/Title")->color.a; }
    float TitleScale() const { return Object("UI/Popups/FailScreen/Title")->transform().localScale().x; }
    // The popup's lines a player can read now: shown, and faded in.
    Names ReadableLines() const {
        Names shown;
        for (const char* line : {"Exhausted", "Shadows", "Kept", "Hint"}) {
            const std::string path = std::string("UI/Popups/FailScreen/") + line;
            if (Object(path)->activeInHierarchy() && At<Platform::Text>(path)->color.a > 0.7f) shown.push_back(line);
        }
        return shown;
    }
    std::string PowerTip() const { return At<Platform::Text>("UI/Screens/HomeScreen/PowerBox/Tip")->text(); }
    bool CanStart() const { return At<Platform::Button>("UI/Screens/HomeScreen/StartButton")->IsInteractable(); }
    long Clicks() const {
        const std::vector<std::string> played = audio.OneShots();
        return std::count(played.begin(), played.end(), "Audio/ui_click");
    }

    std::vector<Platform::SceneObject*> monsters;
};

TEST_F(FailureToHomeFlowTest, AnExhaustedCrowsPopupGoesHomeOnATapAndThePowerBoxHoldsTheNextStartUntilHalf) {
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    EXPECT_EQ(Clicks(), 0) << "the start button plays no click";
    joystick->Press();
    joystick->SetValue({0, 1});
    crow->Stamina = 0.01f;
    ASSERT_TRUE(StepUntil([this] { return crow->status() == CrowStatus::Dead; }, 0.1f));
    joystick->Release();
    ASSERT_TRUE(StepUntil([this] { return Object("UI/Popups/FailScreen")->activeSelf(); }, 1.0f));

    // The popup starts from nothing: no dimming yet, the title small and clear.
    EXPECT_FLOAT_EQ(DimAlpha(), 0);
    EXPECT_FLOAT_EQ(TitleScale(), 0.2f);
    EXPECT_FLOAT_EQ(TitleAlpha(), 0);
    StepSeconds(1.0f);  // half the title's time, a third of the dimming
    EXPECT_NEAR(TitleScale(), 0.6f, 0.02f);
    EXPECT_NEAR(TitleAlpha(), 0.5f, 0.02f);
    EXPECT_NEAR(DimAlpha(), 0.25f, 0.01f);
    EXPECT_EQ(ReadableLines(), Names{}) << "the lines come in with the title";
    StepSeconds(1.1f);
    EXPECT_EQ(ReadableLines(), (Names{"Exhausted", "Kept", "Hint"}));

    // A tap anywhere on it while it still plays.
    const std::size_t buzzes = haptics.played().size();
    ASSERT_EQ(Tap("UI/Popups/FailScreen"), Platform::TapResult::Reached);
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "GameBanner"})) << "the low-stamina banner keeps its own hide";
    EXPECT_EQ(crow->status(), CrowStatus::Rest);
    EXPECT_EQ(CameraAt(), Mountain("SunsetPeak").transform().position().xy());
    EXPECT_EQ(Music(), "Audio/music_home");
    EXPECT_EQ(Clicks(), 0) << "the popup's tap plays no click";
    EXPECT_EQ(haptics.played().size(), buzzes) << "and no haptic";
    EXPECT_TRUE(Object("UI/Screens/HomeScreen/PowerBox")->activeSelf());
    const float scale = TitleScale(), dim = DimAlpha();
    Step();
    EXPECT_EQ(PowerTip(), KRecovering);
    EXPECT_FALSE(CanStart());

    // The start button does nothing while it is held.
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/StartButton"), Platform::TapResult::Reached);
    StepSeconds(0.5f);
    EXPECT_EQ(crow->status(), CrowStatus::Rest);
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "GameBanner"}));

    // Half the stamina opens the start; full changes the text.
    ASSERT_TRUE(StepUntil([this] { return CanStart(); }, 12.0f));
    EXPECT_NEAR(crow->Stamina.value() / crow->MaxStamina.value(), 0.5f, 0.01f);
    EXPECT_EQ(PowerTip(), KRecovering);
    ASSERT_TRUE(StepUntil([this] { return PowerTip() == KFull; }, 12.0f));
    EXPECT_NEAR(crow->Stamina.value(), crow->MaxStamina.value(), 1e-3f);
    EXPECT_EQ(TitleScale(), scale) << "nothing of the popup's sequence ran on after the tap";
    EXPECT_EQ(DimAlpha(), dim);

    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    EXPECT_EQ(Screens(), (Names{"GameScreen"}));
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(FailureToHomeFlowTest, EveryDeathPlaysThePopupFromItsStart) {
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    ASSERT_NO_FATAL_FAILURE(MeetMonsters());
    ASSERT_EQ(Screens(), (Names{"GameScreen", "FailScreen"}));
    StepSeconds(3.5f);
    ASSERT_FLOAT_EQ(TitleScale(), 1);
    ASSERT_FLOAT_EQ(DimAlpha(), 0.75f);
    EXPECT_EQ(ReadableLines(), (Names{"Shadows", "Kept", "Hint"}));
    ASSERT_EQ(Tap("UI/Popups/FailScreen"), Platform::TapResult::Reached);
    ASSERT_EQ(Screens(), (Names{"HomeScreen"}));
    EXPECT_TRUE(Object("UI/Screens/HomeScreen/PowerBox")->activeSelf());

    ASSERT_TRUE(StepUntil([this] { return CanStart(); }, 12.0f));
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    ASSERT_NO_FATAL_FAILURE(MeetMonsters());
    ASSERT_EQ(Screens(), (Names{"GameScreen", "FailScreen"}));
    EXPECT_FLOAT_EQ(DimAlpha(), 0);
    EXPECT_FLOAT_EQ(TitleScale(), 0.2f);
    EXPECT_FLOAT_EQ(TitleAlpha(), 0);
    StepSeconds(1.0f);
    EXPECT_NEAR(TitleScale(), 0.6f, 0.02f);
    EXPECT_NEAR(DimAlpha(), 0.25f, 0.01f);
    EXPECT_EQ(ReadableLines(), Names{}) << "faded out again for the new showing";
}

}  // namespace
}  // namespace DuskCrowTest

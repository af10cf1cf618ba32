// The HUD and the flow's timed pieces on the shipped world: the count-down and its rounding, the
// stamina binding, the spin and the collect flight, banners, the win tip's window.
#include "ui/FlowWorld.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/LanguageManager.h"

namespace DuskCrowTest {
namespace {

using Quillfen::GameLogic::LanguageManager;
using Names = std::vector<std::string>;

class UIManagerTest : public FlowWorld {
protected:
    std::string NumberText() const { return Dump()["hud"]["numberText"]; }
    std::string LightCount() const { return Dump()["hud"]["lightCount"]; }
    float IconRotation() const { return Object("UI/HUD/PowerBar/Center/Icon")->transform().localRotation(); }
    bool Shows(const std::string& screen) const {
        const Names shown = Screens();
        return std::find(shown.begin(), shown.end(), screen) != shown.end();
    }
};

TEST_F(UIManagerTest, TheCountDownStartsAFrameInRoundsHalvesToEvenAndEndsOnItsTarget) {
    Boot();
    // Frames of a quarter second, exact in binary: the halfway point is hit exactly.
    struct Case {
        int from, to;
        const char* first;    // one frame in
        const char* halfway;  // three frames later
    };
    for (auto [from, to, first, halfway] : {Case{0, 9, "1", "4"}, Case{0, 11, "1", "6"}, Case{9, 0, "8", "4"},
                                            Case{10, 0, "9", "5"}}) {
        engine->Tick(0.25f);
        prefs().SetInt("current_light_count", to);  // the crow pays before the count-down
        gameHud->PlayNumberUpdate(from, to);
        EXPECT_EQ(LightCount(), std::to_string(to)) << "the counter shows what is held, at once";
        EXPECT_EQ(NumberText(), first) << from << " -> " << to;
        for (int i = 0; i < 3; ++i) engine->Tick(0.25f);
        EXPECT_EQ(NumberText(), halfway) << from << " -> " << to << ", 4.5 shows 4 and 5.5 shows 6";
        for (int i = 0; i < 5; ++i) engine->Tick(0.25f);
        EXPECT_EQ(NumberText(), std::to_string(to));
    }
}

TEST_F(UIManagerTest, TheCountDownLabelShowsOnlyWhileACountDownRunsAndTheLatestKeepsIt) {
    Boot();
    const auto alpha = [this] { return At<Platform::Text>("UI/HUD/PowerBar/NumberText")->color.a; };
    EXPECT_EQ(alpha(), 0.0f) << "nothing counted yet";
    gameHud->PlayNumberUpdate(3, 3);
    StepSeconds(0.5f);
    EXPECT_EQ(alpha(), 0.0f) << "nothing spent: no second 3 under the counter's";
    gameHud->PlayNumberUpdate(10, 0);
    EXPECT_EQ(alpha(), 1.0f);
    StepSeconds(2.9f);  // counted (2 s) and held
    EXPECT_EQ(alpha(), 1.0f);
    StepSeconds(0.3f);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f) << "fading";
    gameHud->PlayNumberUpdate(5, 1);  // a second lighting during the fade
    EXPECT_EQ(alpha(), 1.0f);
    StepSeconds(2.9f);
    EXPECT_EQ(alpha(), 1.0f) << "the earlier showing's end does not hide the later count";
    StepSeconds(0.7f);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(NumberText(), "1") << "the text stays; only its look goes";
}

TEST_F(UIManagerTest, EveryFlightStartBindsTheSameCrowOnceAndTheBarsFollowItsStamina) {
    Boot(SavedStore(R"("current_mountain_key": 1)"));
    const std::size_t staminaListeners = crow->Stamina.Changed.Count();
    const std::size_t maxListeners = crow->MaxStamina.Changed.Count();
    StepSeconds(0.4f);
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    EXPECT_EQ(crow->Stamina.Changed.Count(), staminaListeners + 1);
    EXPECT_EQ(crow->MaxStamina.Changed.Count(), maxListeners + 1);
    for (int flight = 0; flight < 3; ++flight) {
        ui->StartGame();
        StepSeconds(0.4f);
    }
    EXPECT_EQ(crow->Stamina.Changed.Count(), staminaListeners + 1) << "no pile-up over a long session";
    EXPECT_EQ(crow->MaxStamina.Changed.Count(), maxListeners + 1);

    Step();
    const float fraction = crow->Stamina.value() / 100.0f;
    EXPECT_FLOAT_EQ(At<Platform::Slider>("UI/HUD/PowerBar/LeftSlider")->value(), fraction);
    EXPECT_FLOAT_EQ(At<Platform::Slider>("UI/HUD/PowerBar/RightSlider")->value(), fraction);
    EXPECT_FLOAT_EQ(At<Platform::Slider>("UI/Screens/HomeScreen/PowerBox/Slider")->value(), fraction)
        << "the home screen's box follows out of sight";
    crow->MaxStamina = 200.0f;
    EXPECT_FLOAT_EQ(At<Platform::Slider>("UI/HUD/PowerBar/LeftSlider")->value(), crow->Stamina.value() / 200.0f);
    crow->MaxStamina = 100.0f;
}

TEST_F(UIManagerTest, SpinsAddUpAndTheFirstToEndSnapsTheIconBack) {
    Boot();
    prefs().SetInt("current_light_count", 7);
    gameHud->CollectLightPoint();
    EXPECT_EQ(LightCount(), "7") << "the counter reads the store on arrival";
    StepSeconds(0.25f);
    const float alone = IconRotation();
    EXPECT_LT(alone, 0.0f) << "clockwise";
    gameHud->CollectLightPoint();
    StepSeconds(0.25f);
    EXPECT_LT(IconRotation() - alone, 1.4f * alone) << "two spins turn faster than one";
    StepSeconds(1.05f);  // 1.55 s: the first has ended and snapped back, the second turns on
    EXPECT_LT(IconRotation(), 0.0f);
    EXPECT_GT(IconRotation(), -30.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(IconRotation(), 0.0f);
}

TEST_F(UIManagerTest, ACollectedPointFliesToTheBarAndTheCounterChangesWhenItLands) {
    Boot();
    const std::size_t objects = engine->scene().ObjectCount();
    // A point in view, up and right of the camera.
    const Platform::Vec2 point = Platform::Camera::main()->transform().position().xy() + Platform::Vec2{9, 6};
    gameHud->PlayCollectLightPoint({point.x, point.y, 0});
    prefs().SetInt("current_light_count", 5);  // the crow saves the point right after
    Platform::SceneObject* icon = Object("FlyingLightPoint");
    ASSERT_NE(icon, nullptr);
    EXPECT_LT((icon->transform().position().xy() - point).Length(), 1e-3f) << "starts at the point";
    EXPECT_EQ(audio.OneShots(), std::vector<std::string>{"Audio/light_collect_fly"});
    StepSeconds(1.9f);
    EXPECT_EQ(LightCount(), "0");
    const Platform::Vec2 late = icon->transform().position().xy();
    StepSeconds(0.2f);
    EXPECT_EQ(LightCount(), "5");
    EXPECT_FALSE(icon->activeSelf()) << "the icon hid itself";
    // It landed on the bar's centre, seen through the camera.
    const Platform::Camera& camera = *Platform::Camera::main();
    const Platform::Vec2 centre = At<Platform::RectTransform>("UI/HUD/PowerBar/Center")->ScreenPosition();
    const Platform::Vec3 seen = camera.WorldToScreenPoint({late.x, late.y, 0});
    EXPECT_LT((Platform::Vec2{seen.x, seen.y} - centre).Length(), 60.0f) << "nearly there 0.1 s before the end";

    // The next two flights: the landed icon flies again, a second flies while it is in the air;
    // both were made at load, so play makes no object.
    gameHud->PlayCollectLightPoint({1, 1, 0});
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_LT((icon->transform().position().xy() - Platform::Vec2{1, 1}).Length(), 1e-3f);
    gameHud->PlayCollectLightPoint({2, 1, 0});
    EXPECT_EQ(engine->scene().ObjectCount(), objects);
    StepSeconds(2.1f);
    gameHud->PlayCollectLightPoint({2, 2, 0});
    EXPECT_EQ(engine->scene().ObjectCount(), objects);
    // More in the air at once than were made at load: new ones are made.
    for (int i = 0; i < 40; ++i) gameHud->PlayCollectLightPoint({2, 2, 0});
    EXPECT_GT(engine->scene().ObjectCount(), objects);
}

TEST_F(UIManagerTest, BannersShowTheirTextAndAHideOnlyActsWhileOneShows) {
    Boot();
    gameHud->ShowMountainLightTip("孤松岭");
    EXPECT_EQ(Dump()["hud"]["banner"], "可点亮孤松岭");
    EXPECT_TRUE(Shows("GameBanner"));
    EXPECT_EQ(At<Platform::Text>("UI/Popups/GameBanner/Text")->text(), "可点亮孤松岭");
    gameHud->ShowMountainDiscoverTip("星落崖");
    EXPECT_EQ(At<Platform::Text>("UI/Popups/GameBanner/Text")->text(), "发现星落崖");
    gameHud->HideGameBannerTip();
    EXPECT_TRUE(Dump()["hud"]["banner"].is_null()) << "on its way out";
    StepSeconds(3.1f);  // the longest the banner takes to leave
    EXPECT_FALSE(Shows("GameBanner"));
    gameHud->HideGameBannerTip();
    Step();
    EXPECT_FALSE(Shows("GameBanner"));
    gameHud->ShowStaminaTip();
    EXPECT_EQ(Dump()["hud"]["banner"], "精力不足，尽快返回残阳");
}

TEST_F(UIManagerTest, TheWinTipShowsFromOnePointTwoToThreeSecondsAfterTheCall) {
    Boot();
    ui->ShowWinTip();
    struct Case {
        float after;  // seconds since the call
        bool shown;
    };
    float elapsed = 0;
    for (auto [after, shown] : {Case{1.15f, false}, Case{1.25f, true}, Case{2.95f, true}, Case{3.05f, false}}) {
        StepSeconds(after - elapsed);
        elapsed = after;
        EXPECT_EQ(Shows("WinScreen"), shown) << after << " s";
    }
    // A death while it shows takes it away with the joystick.
    ui->ShowWinTip();
    StepSeconds(1.3f);
    ui->GameOver();
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "IntroScreen1", "FailScreen"}));
}

TEST_F(UIManagerTest, TheControlsFadeInOverTwoSecondsOnceTheyShow) {
    Boot(SavedStore(R"("current_mountain_key": 1)"));
    StepSeconds(0.4f);
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/StartButton"), Platform::TapResult::Reached);
    EXPECT_EQ(GroupAlpha("UI/Screens/GameScreen"), 0.0f) << "shown at the alpha its group holds";
    StepSeconds(1.25f);
    EXPECT_FALSE(ui->IsJoystickShown());
    StepSeconds(0.1f);  // 1.35 s
    ASSERT_TRUE(ui->IsJoystickShown());
    StepSeconds(1.0f);
    for (const char* group : {"UI/HUD/PowerBar", "UI/Screens/GameScreen", "Joystick"})
        EXPECT_NEAR(GroupAlpha(group), 0.5f, 0.05f) << group;
    StepSeconds(1.05f);
    for (const char* group : {"UI/HUD/PowerBar", "UI/Screens/GameScreen", "Joystick"}) {
        EXPECT_EQ(GroupAlpha(group), 1.0f) << group;
        EXPECT_TRUE(At<Platform::CanvasGroup>(group)->interactable);
        EXPECT_TRUE(At<Platform::CanvasGroup>(group)->blocksRaycasts);
    }
}

}  // namespace
}  // namespace DuskCrowTest

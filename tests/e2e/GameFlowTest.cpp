// Whole flows on the shipped world, frame by frame: start-up for a new and a returning player,
// flights that end at home, by lighting a mountain, with the ending, by exhaustion and by a
// monster. Each looks at what the player sees and what the store has saved.
//
// Light points the crow happens to take on the way change the held light and stamina, so the
// light a flight brings to a dock is put into the store just before the crow gets there, and
// what the flows check does not hang on the points taken before.
#include "ui/FlowWorld.h"

#include <algorithm>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "ui/HomeScreen.h"

namespace DuskCrowTest {
namespace {

using Quillfen::GameLogic::CrowStatus;
using Names = std::vector<std::string>;

// BootReturning() must run before FlyFromHome(): the first fills the store and starts the world,
// the second taps through the home screen. Tests of a new player call Boot() with no store instead
// and go through the intro pages. The checks compare exact screen lists and exact moments, so a
// changed delay in the game shows up here as a failed step.
class GameFlowTest : public FlowWorld {
protected:
    // A returning player at mountain 1, which is lit, holding no light, who has found every
    // mountain already (so no discovery banner comes up).
    void BootReturning(const std::string& lit = "1:True") {
        // lit is spliced in as the value of the light status key, a comma-separated list such as
        // "1:True,3:True"; its closing quote is the first character of the next raw string. Light
        // is stored as 0, so what a test finds there later was taken in flight or set by the test.
        Boot(SavedStore(R"("current_mountain_key": 1, "current_light_count": 0)",
                        R"("mountain_light_status_key": ")" + lit +
                            R"(", "mountain_discover_status_key": "1:True,2:True,3:True,4:True,5:True,6:True,7:True")"));
    }
    // Home, the start button, the take-off and the controls: a flight under way past its grace.
    void FlyFromHome() {
        // The home screen replaces the start-up look 0.3 s after the start, so 0.4 s puts the
        // coming tap on the real home screen.
        StepSeconds(0.4f);
        // A fatal assertion leaves just the function it stands in. The wrapper makes a failure
        // inside the called helper end this one too, and the tests wrap FlyFromHome() for the same
        // reason.
        ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
        ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
        // The later checks compare the whole list of screens, so a flight that began with a banner
        // or popup still up would fail there for the wrong reason.
        ASSERT_EQ(Screens(), (Names{"GameScreen"}));
        ASSERT_TRUE(ui->IsJoystickShown());
    }
};

// The times below add up from the tap on the second page: 0.25, 0.35, 0.55, 1.35 and 3.45 s, each
// just before or after a moment the flow promises.
TEST_F(GameFlowTest, ANewPlayerIsSavedAtOnceReadsTwoPagesAndFliesFromTheSecond) {
    Boot();
    // Read before any tap, so a player who quits on the first page is already known at the next
    // start.
    EXPECT_EQ(Saved()["ints"]["user_login_key"], 1) << "saved as known with the first page";
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "IntroScreen1"}));
    EXPECT_TRUE(Object("UI/Screens/HomeScreen/Background")->activeInHierarchy()) << "the start-up look stays";
    EXPECT_EQ(Music(), "Audio/music_home");
    EXPECT_TRUE(CameraFollows());

    ASSERT_EQ(Tap("UI/Screens/IntroScreen1"), Platform::TapResult::Reached);
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "IntroScreen2"}));
    ASSERT_EQ(Tap("UI/Screens/IntroScreen2"), Platform::TapResult::Reached);
    EXPECT_EQ(Screens(), (Names{"GameScreen", "IntroScreen2"})) << "the page stays over the launch";
    EXPECT_EQ(Music(), "Audio/music_game");

    StepSeconds(0.25f);
    // Dead is also the state of a crow that has not taken off yet; here it does not mean a lost
    // flight.
    EXPECT_EQ(crow->status(), CrowStatus::Dead) << "0.3 s before the take-off";
    StepSeconds(0.1f);
    ASSERT_EQ(crow->status(), CrowStatus::Flying);
    StepSeconds(0.2f);
    EXPECT_EQ(Screens(), (Names{"GameScreen"})) << "the pages go 0.5 s after the tap";
    EXPECT_FALSE(ui->IsJoystickShown());

    StepSeconds(0.8f);  // 1.35 s after the tap
    EXPECT_TRUE(ui->IsJoystickShown());
    EXPECT_TRUE(Object("UI/HUD/PowerBar")->activeInHierarchy());
    EXPECT_LT(GroupAlpha("UI/HUD/PowerBar"), 0.1f) << "the controls fade in from nothing";
    StepSeconds(2.1f);
    // The comparison is exact, so the fade has to end on 1 itself and not merely close to it.
    EXPECT_EQ(GroupAlpha("UI/HUD/PowerBar"), 1.0f);
    EXPECT_EQ(GroupAlpha("UI/Screens/GameScreen"), 1.0f);
    EXPECT_TRUE(CameraFollows());
    // The home screen is no longer in the list of screens, so this asks for the background's own
    // flag, where the check after Boot() asked whether it could be seen.
    EXPECT_TRUE(Object("UI/Screens/HomeScreen/Background")->activeSelf()) << "a new player never passes home";

    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["ints"]["user_login_key"], 1) << saved.dump();
    // A new player's save may have no "strings" object at all. Indexing a const json with a
    // missing key is undefined, so contains() has to come first and short-circuit.
    EXPECT_FALSE(saved.contains("strings") && saved["strings"].contains("mountain_light_status_key"));
}

// The first flight's steering hint stays until the first touch, and a player who has steered
// never sees it again; one who left before touching sees it at the next flight.
TEST_F(GameFlowTest, TheSteerHintShowsUntilTheFirstTouchAndNeverAfterSteering) {
    // The hint is looked up by path on each call, which keeps the lambda usable after the further
    // Boot() calls in the loop below.
    const auto HintShown = [this] { return Object("UI/Screens/GameScreen/SteerHint")->activeInHierarchy(); };
    Boot();
    ASSERT_EQ(Tap("UI/Screens/IntroScreen1"), Platform::TapResult::Reached);
    ASSERT_EQ(Tap("UI/Screens/IntroScreen2"), Platform::TapResult::Reached);
    StepSeconds(3.5f);
    ASSERT_TRUE(ui->IsJoystickShown());
    EXPECT_TRUE(HintShown());
    EXPECT_TRUE(Object("UI/Screens/GameScreen/SteerHint/Plate/Left")->activeSelf());
    EXPECT_FALSE(Object("UI/Screens/GameScreen/SteerHint/Plate/Right")->activeSelf());
    // Showing the hint must not count as having steered; the flag stays 0 until the joystick is
    // touched.
    EXPECT_EQ(prefs().GetInt("user_steered_key"), 0);

    joystick->Press();
    // One step is all the touch gets: the hint must go and the flag must reach the store within
    // that same frame.
    Step();
    EXPECT_FALSE(HintShown()) << "gone at the first touch";
    EXPECT_EQ(Saved()["ints"]["user_steered_key"], 1) << "and saved at once";
    joystick->Release();
    StepSeconds(1);
    EXPECT_FALSE(HintShown());

    struct Case {
        const char* ints;
        bool shown;
    };
    // The cases differ in user_steered_key alone. Without the key the player stands for one who
    // left before touching, and the hint must come back.
    for (const Case& c : {Case{R"("current_mountain_key": 1, "user_steered_key": 1)", false},
                          Case{R"("current_mountain_key": 1)", true}}) {
        SCOPED_TRACE(c.ints);
        Boot(SavedStore(c.ints, R"("mountain_light_status_key": "1:True", "mountain_discover_status_key": "1:True")"));
        ASSERT_NO_FATAL_FAILURE(FlyFromHome());
        EXPECT_EQ(HintShown(), c.shown);
    }
}

// The first docking lights the home mountain: the win tip keeps its time, a lesson takes its place
// as it goes and stays 8 s; lighting the next mountain brings only the win tip.
TEST_F(GameFlowTest, TheFirstLightingTeachesWhatLitMountainsAreForAndOnlyTheFirst) {
    // The lesson does not appear in the list Screens() gives, as the check after the win tip
    // shows, so its group's alpha tells whether it can be seen.
    const auto Lesson = [this] { return GroupAlpha("UI/Screens/GameScreen/LightLesson"); };
    Boot();
    ASSERT_EQ(Tap("UI/Screens/IntroScreen1"), Platform::TapResult::Reached);
    ASSERT_EQ(Tap("UI/Screens/IntroScreen2"), Platform::TapResult::Reached);
    ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 1.0f));
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    EXPECT_EQ(Lesson(), 0.0f);
    // No light is put into the store for this first docking, unlike the one at PineRidge below.
    PutCrowOnDock("SunsetPeak");
    Step();
    ASSERT_EQ(crow->status(), CrowStatus::Docking);
    ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 8.0f)) << "lit, and off again";
    ASSERT_EQ(Saved()["strings"]["mountain_light_status_key"], "1:True");

    // Time runs from the moment the crow flies again: 1.9 s is inside the win tip's 3 s, 3.6 s is
    // after it, 11.0 s is where the lesson's 8 s end (3 + 8), and by 12.0 s its fade is over.
    StepSeconds(1.9f);
    EXPECT_EQ(Screens(), (Names{"GameScreen", "WinScreen"})) << "the win tip at its time";
    EXPECT_EQ(Lesson(), 0.0f) << "not over the win tip";
    StepSeconds(1.7f);
    EXPECT_EQ(Screens(), (Names{"GameScreen"})) << "the win tip goes at 3 s as ever";
    EXPECT_EQ(Lesson(), 1.0f) << "the lesson in its place";
    StepSeconds(7.4f);
    EXPECT_LT(Lesson(), 1.0f) << "fading 11 s after the lighting";
    StepSeconds(1.0f);
    EXPECT_EQ(Lesson(), 0.0f);

    prefs().SetInt("current_light_count", Mountain("PineRidge").GetLightNeeded());
    PutCrowOnDock("PineRidge");
    Step();
    ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 8.0f));
    ASSERT_EQ(Saved()["strings"]["mountain_light_status_key"], "1:True,2:True");
    StepSeconds(2.0f);
    EXPECT_EQ(Screens(), (Names{"GameScreen", "WinScreen"}));
    EXPECT_EQ(Lesson(), 0.0f) << "the second lighting teaches nothing new";
}

TEST_F(GameFlowTest, AReturningPlayerSeesTheStartUpLookThenHomeAtTheCurrentMountain) {
    Boot(SavedStore(R"("current_mountain_key": 2)", R"("mountain_light_status_key": "1:True,2:True")"));
    EXPECT_EQ(Screens(), (Names{"HomeScreen"}));
    // 0.25 s and then 0.35 s lie on either side of the 0.3 s delay, so the first group of checks
    // sees the start-up look and the second sees home.
    StepSeconds(0.25f);
    EXPECT_TRUE(Object("UI/Screens/HomeScreen/Background")->activeSelf());
    EXPECT_TRUE(CameraFollows());
    EXPECT_EQ(Music(), "");

    StepSeconds(0.1f);
    EXPECT_FALSE(Object("UI/Screens/HomeScreen/Background")->activeSelf());
    EXPECT_EQ(Screens(), (Names{"HomeScreen"}));
    EXPECT_FALSE(CameraFollows());
    // Exact equality holds because the camera is placed here. After a docking it glides, and that
    // test allows a distance.
    EXPECT_EQ(CameraAt(), Mountain("PineRidge").transform().position().xy()) << "straight onto mountain 2";
    EXPECT_EQ(Music(), "Audio/music_home");
    EXPECT_FALSE(Object("UI/Screens/HomeScreen/PowerBox")->activeSelf());
    EXPECT_TRUE(At<Platform::Button>("UI/Screens/HomeScreen/StartButton")->IsInteractable());
    EXPECT_FALSE(Object("MountainInfos/PineRidgeLabel")->activeSelf()) << "no labels at home";
    EXPECT_EQ(storage->saveCount(), 0) << "nothing to save for a known player";

    // The flight departs from mountain 2.
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    // The crow is measured against the departure point and not the dock; the 0.1 leaves room for
    // the little it may have moved since take-off.
    EXPECT_LT((crow->transform().position().xy() - Mountain("PineRidge").GetDeparturePoint().xy()).Length(), 0.1f);
}

TEST_F(GameFlowTest, AStartTappedBeforeTheDelayedHomeScreenIsNotCoveredByIt) {
    BootReturning();
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());  // within the first 0.3 s
    // Two seconds run well past the 0.3 s at which the delayed home screen would have opened over
    // the flight.
    StepSeconds(2.0f);
    EXPECT_EQ(Screens(), (Names{"GameScreen"}));
    EXPECT_EQ(Music(), "Audio/music_game");
    EXPECT_TRUE(crow->IsFlying());
    EXPECT_TRUE(ui->IsJoystickShown());
}

// The first flight takes off inside the start mountain's wide discovery area, during the grace:
// the ring around its dock is what finds it, on the way in.
TEST_F(GameFlowTest, TheStartMountainIsFoundOnTheWayToItsDock) {
    Boot();
    ASSERT_EQ(Tap("UI/Screens/IntroScreen1"), Platform::TapResult::Reached);
    ASSERT_EQ(Tap("UI/Screens/IntroScreen2"), Platform::TapResult::Reached);
    ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 1.0f));
    const Platform::Vec3 dock = Mountain("SunsetPeak").GetDockPosition();
    EXPECT_GT((crow->transform().position() - dock).Length(), 6.0f) << "it leaves from outside the ring";
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    // The grace is over and the crow is still near its mountain, yet nothing is recorded: the
    // take-off place alone must not count as a find.
    EXPECT_FALSE(prefs().HasKey("mountain_discover_status_key"));

    // The crow left from more than 6 units away, outside the ring; 4 units above the dock is
    // inside it but not yet on the dock, so the find is tested apart from the docking.
    crow->SetPosition(dock + Platform::Vec3{0, 4, 0});
    Step();
    EXPECT_EQ(prefs().GetString("mountain_discover_status_key"), "1:True");
    EXPECT_EQ(At<Platform::Text>("UI/Popups/GameBanner/Text")->text(), "发现残阳峰");
    PutCrowOnDock("SunsetPeak");
    ASSERT_TRUE(StepUntil([this] { return Mountain("SunsetPeak").IsActive(); }, 8.0f));
}

TEST_F(GameFlowTest, DockingAtALitMountainTakesTheCrowHome) {
    BootReturning();
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    // Read as late as possible, since points taken on the way may have raised it; the saved value
    // is compared with this at the end.
    const int light = prefs().GetInt("current_light_count");
    PutCrowOnDock("SunsetPeak");
    Step();
    EXPECT_EQ(Screens(), Names{}) << "the game screen clears at the dock";
    EXPECT_FALSE(ui->IsJoystickShown());
    ASSERT_TRUE(StepUntil([this] { return crow->status() == CrowStatus::Rest; }, 8.0f));

    EXPECT_EQ(Screens(), (Names{"HomeScreen"}));
    EXPECT_TRUE(Object("UI/Screens/HomeScreen/PowerBox")->activeSelf()) << "the stamina box after a flight";
    EXPECT_FALSE(CameraFollows());
    EXPECT_EQ(Music(), "Audio/music_home");
    StepSeconds(1.5f);
    EXPECT_LT((CameraAt() - Mountain("SunsetPeak").transform().position().xy()).Length(), 1.0f)
        << "the camera glides to the mountain";
    // The flight was short, so the stamina is nearly full and the start, which needs half, is open
    // at once.
    EXPECT_GT(At<Platform::Slider>("UI/Screens/HomeScreen/PowerBox/Slider")->value(), 0.9f);
    EXPECT_TRUE(At<Platform::Button>("UI/Screens/HomeScreen/StartButton")->IsInteractable()) << "more than half";

    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["ints"]["current_mountain_key"], 1);
    // The pointer form of value() gives 0 when the key is absent, so a store that never wrote the
    // count still compares correctly.
    EXPECT_EQ(saved.value("/ints/current_light_count"_json_pointer, 0), light) << "going home spends nothing";
    EXPECT_EQ(saved["strings"]["mountain_light_status_key"], "1:True");
}

TEST_F(GameFlowTest, ExactlyTheNeededLightLightsAMountainAndLeavesNone) {
    BootReturning();
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    const int need = Mountain("PineRidge").GetLightNeeded();
    // With an odd need of 5, for example, need / 2 is 2 while the count-down would pass 2.5 at its
    // middle, and the text check below would hang on rounding.
    ASSERT_EQ(need % 2, 0) << "so that the count-down has a whole middle";
    // This replaces whatever the flight had collected, so the remainder after lighting is exactly
    // 0.
    prefs().SetInt("current_light_count", need);
    PutCrowOnDock("PineRidge");
    Step();
    EXPECT_FALSE(ui->IsJoystickShown()) << "hidden while the crow docks";
    ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 8.0f)) << "lit, and off again";

    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["ints"]["current_light_count"], 0);
    EXPECT_EQ(saved["ints"]["current_mountain_key"], 2);
    EXPECT_EQ(saved["strings"]["mountain_light_status_key"], "1:True,2:True");
    EXPECT_TRUE(Mountain("PineRidge").IsActive());
    EXPECT_TRUE(ui->IsJoystickShown());
    EXPECT_EQ(Screens(), (Names{"GameScreen"}));

    // Counted from the second take-off, the checks fall at 1.0, 1.3, 2.3 and 3.1 s. The store
    // already holds 0 by then; the number on screen is still counting down to it.
    StepSeconds(1.0f);
    EXPECT_EQ(Dump()["hud"]["numberText"], std::to_string(need / 2)) << "halfway through the count-down";
    StepSeconds(0.3f);
    EXPECT_EQ(Screens(), (Names{"GameScreen", "WinScreen"}));
    EXPECT_GT(crow->Stamina.value(), 99.0f) << "refilled within the first second";
    StepSeconds(1.0f);
    EXPECT_EQ(Dump()["hud"]["numberText"], "0");
    EXPECT_EQ(Dump()["hud"]["lightCount"], "0") << "the counter shows what is left";
    StepSeconds(0.8f);
    EXPECT_EQ(Screens(), (Names{"GameScreen"})) << "the win tip is gone 3 s after the arrival";
}

TEST_F(GameFlowTest, LightingTheLastMountainPlaysTheEndingAndReturnsHome) {
    // Mountain 2 is the one missing from the list, so lighting PineRidge completes the seven.
    BootReturning("1:True,3:True,4:True,5:True,6:True,7:True");
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    // Two more than needed, so that the remainder of 2 tells a subtraction from a reset to 0.
    const int light = Mountain("PineRidge").GetLightNeeded() + 2;
    prefs().SetInt("current_light_count", light);
    PutCrowOnDock("PineRidge");
    // The ending starts the moment the mountain is lit.
    ASSERT_TRUE(StepUntil([this] { return Mountain("PineRidge").IsActive(); }, 8.0f));
    EXPECT_FALSE(ui->IsJoystickShown()) << "the ending instead of the joystick";
    EXPECT_FALSE(CameraFollows());
    // After an ordinary lighting the crow flies again; in the ending it stays in the docking
    // state, so waiting for IsFlying() would not work here.
    EXPECT_EQ(crow->status(), CrowStatus::Docking) << "flying off the top of the view";

    // From the lighting the checks fall at 2.1, 6.9 and 7.1 s, the last two on either side of the
    // end screen's appearance.
    StepSeconds(2.1f);
    EXPECT_EQ(GroupAlpha("UI/HUD/PowerBar"), 0.0f);
    EXPECT_EQ(GroupAlpha("UI/Screens/GameScreen"), 0.0f);
    StepSeconds(4.8f);
    EXPECT_FALSE(Object("UI/Screens/GameEndScreen")->activeSelf());
    StepSeconds(0.2f);  // 7.1 s
    EXPECT_EQ(Screens(), (Names{"GameScreen", "GameEndScreen"}));
    EXPECT_TRUE(Object("UI/Screens/GameEndScreen/Page1")->activeSelf());
    EXPECT_EQ(Platform::Camera::main()->orthographicSize, 50.0f) << "the whole zoom-out, inside the camera's limits";

    // This is 12.4 s after the lighting, about 5 s into the slides; the wait below then allows
    // home until 18.4 s.
    StepSeconds(5.3f);
    EXPECT_TRUE(Object("UI/Screens/GameEndScreen/Page2")->activeSelf()) << "the second page";
    ASSERT_TRUE(StepUntil([&] { return Object("UI/Screens/HomeScreen")->activeSelf(); }, 6.0f)) << "about 10 s of slides";
    EXPECT_EQ(Screens(), (Names{"HomeScreen"}));
    EXPECT_FALSE(Object("UI/Screens/HomeScreen/PowerBox")->activeSelf());
    EXPECT_LT((CameraAt() - Mountain("PineRidge").transform().position().xy()).Length(), 0.01f);
    EXPECT_EQ(Music(), "Audio/music_home");

    const nlohmann::json saved = Saved();
    // Mountain 2 stands last: the list keeps the order of lighting, not of the numbers, so a
    // sorted expectation would fail.
    EXPECT_EQ(saved["strings"]["mountain_light_status_key"], "1:True,3:True,4:True,5:True,6:True,7:True,2:True");
    EXPECT_EQ(saved["ints"]["current_light_count"], 2);
    EXPECT_EQ(saved["ints"]["current_mountain_key"], 2);
}

TEST_F(GameFlowTest, AnExhaustedCrowFallsAndTheFailurePopupTakesItHome) {
    BootReturning();
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    // A failed flight keeps the light it collected, so the amount just before the fall is what the
    // save must show at the end.
    const int light = prefs().GetInt("current_light_count");
    joystick->Press();
    joystick->SetValue({0, 1});
    // The last drop of stamina: the next physics step drains it.
    crow->Stamina = 0.01f;
    ASSERT_TRUE(StepUntil([this] { return crow->status() == CrowStatus::Dead; }, 0.1f));
    // The low-stamina banner came up in the same frame and keeps its own 3 s.
    EXPECT_EQ(Screens(), (Names{"GameBanner"})) << "cleared at the death, before the popup";
    EXPECT_FALSE(Object("UI/HUD/PowerBar")->activeSelf());
    // 0.5 s and then 0.65 s after the death enclose the popup's 0.6 s delay.
    StepSeconds(0.5f);
    EXPECT_EQ(Screens(), (Names{"GameBanner"}));
    StepSeconds(0.15f);
    EXPECT_EQ(Screens(), (Names{"FailScreen", "GameBanner"})) << "0.6 s after the death";
    joystick->Release();

    ASSERT_EQ(Tap("UI/Popups/FailScreen"), Platform::TapResult::Reached);
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "GameBanner"})) << "home leaves the banner to its own hide";
    EXPECT_EQ(crow->status(), CrowStatus::Rest);
    // Going home from the popup places the camera at once, hence the exact comparison with no time
    // stepped in between.
    EXPECT_EQ(CameraAt(), Mountain("SunsetPeak").transform().position().xy()) << "straight onto the mountain";
    Step();
    EXPECT_FALSE(At<Platform::Button>("UI/Screens/HomeScreen/StartButton")->IsInteractable()) << "no stamina yet";
    // Stamina climbs from nothing to half in about 10 s, and the extra 0.1 s is the margin. The
    // banner's 3 s have also run out by then, so home stands alone in the list.
    StepSeconds(10.1f);
    EXPECT_TRUE(At<Platform::Button>("UI/Screens/HomeScreen/StartButton")->IsInteractable()) << "half after 10 s";
    EXPECT_EQ(Screens(), (Names{"HomeScreen"}));

    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["ints"]["current_mountain_key"], 1);
    EXPECT_EQ(saved.value("/ints/current_light_count"_json_pointer, 0), light);
    EXPECT_EQ(saved["strings"]["mountain_light_status_key"], "1:True") << "a failed flight loses nothing";
}

TEST_F(GameFlowTest, AMonstersThirdHitShowsTheFailurePopupOverTheFlight) {
    BootReturning();
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    // Each monster sits exactly on the crow with a trigger circle, so the three touches fall into
    // the one step below and take the health to 0.
    for (int i = 0; i < 3; ++i) {
        Platform::SceneObject& monster = engine->scene().CreateObject("Monster" + std::to_string(i));
        monster.SetTag("Enemy");
        monster.transform().SetPosition(crow->transform().position());
        monster.AddComponent<Platform::Collider2D>().SetCircle(0.5f);
        monster.GetComponent<Platform::Collider2D>()->SetTrigger(true);
    }
    Step();
    EXPECT_EQ(crow->Health.value(), 0);
    EXPECT_EQ(crow->status(), CrowStatus::Dead);
    const std::vector<std::string> played = audio.OneShots();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/monster_hit"), 3) << "each touch is heard";
    // At once, and the power bar and the in-game screen stay under it.
    EXPECT_EQ(Screens(), (Names{"GameScreen", "FailScreen"}));
    // Exhaustion hides the power bar at the death and waits 0.6 s for its popup; a monster's kill
    // leaves the bar up and shows the popup in the same step.
    EXPECT_TRUE(Object("UI/HUD/PowerBar")->activeSelf());
    EXPECT_FALSE(ui->IsJoystickShown());

    ASSERT_EQ(Tap("UI/Popups/FailScreen"), Platform::TapResult::Reached);
    EXPECT_EQ(Screens(), (Names{"HomeScreen"}));
    // The bar was left on under the popup, so the way home has to clear it.
    EXPECT_FALSE(Object("UI/HUD/PowerBar")->activeSelf());
    EXPECT_EQ(crow->status(), CrowStatus::Rest);
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["ints"]["current_mountain_key"], 1);
    EXPECT_EQ(saved["strings"]["mountain_light_status_key"], "1:True");
}

}  // namespace
}  // namespace DuskCrowTest

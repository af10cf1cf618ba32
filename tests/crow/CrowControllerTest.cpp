// The crow's state machine driven through real frames of 1/60 s in a small world.
// Sections: stamina economy and the light; joystick and wings; danger mode; death by
// exhaustion; encounters (monsters, discovery, docking, lighting); light points.
#include "crow/CrowController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crow/CrowWorldFixture.h"
#include "platform/render/ParticleEffect.h"
#include "progress/LanguageManager.h"

namespace Quillfen::GameLogic {
namespace {

using DuskCrowTest::CrowWorld;
using Platform::HapticPreset;
using Platform::Vec2;
using Platform::Vec3;

// Adds to the world fixture a recorder of stamina writes and two bounded waits. The tests set up a
// state by writing stamina, preferences or the crow's position directly, then run frames or call
// the crow's handlers, and check the crow, the screens, the sounds and the saved strings. Times
// are mostly checked from both sides, just before and just after the moment something is due.
class CrowControllerTest : public CrowWorld {
protected:
    // A fatal failure in Load ends SetUp, and gtest then skips the test body, so the tests can use
    // the crow, the solver and the screens without checking them first.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load()); }
    // Every value a stamina write announced, from now on.
    std::vector<float>& RecordStamina() {
        // The subscription is held in a member, so recording goes on after this call. The list
        // comes back by reference: a test clears it between phases and goes on reading the same
        // one.
        recording = crow->Stamina.Changed.Subscribe([this](const float& v) { writes.push_back(v); });
        return writes;
    }
    // Runs frames until the mountain is lit, at most `seconds`; true if it was.
    bool StepUntilLit(const std::string& mountain, float seconds) {
        // Checks before it steps, so a mountain already lit costs no frame. The loop can also end
        // by running out of frames, 1200 for 20 seconds, which is why the state is asked again for
        // the result.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !MountainAt(mountain).IsActive(); ++i) Step();
        return MountainAt(mountain).IsActive();
    }
    // Runs frames until the crow leaves `status`, at most `seconds`.
    void StepWhile(CrowStatus status, float seconds) {
        // Gives no result: running out of time looks the same from here, so the caller has to
        // check the status afterwards.
        for (int i = 0; i < static_cast<int>(seconds * 60) && crow->status() == status; ++i) Step();
    }
    Platform::PreferenceStore& prefs() { return engine->prefs(); }

    // Declared before the subscription that fills it, so it is destroyed after it.
    std::vector<float> writes;
    Platform::Subscription recording;
};

// ---- Stamina economy and the light ----------------------------------------------------------

TEST_F(CrowControllerTest, StaminaRecoversAtRestDrainsInFlightAndStandsStillOtherwise) {
    EXPECT_EQ(crow->status(), CrowStatus::Dead) << "before the first flight";
    std::vector<float>& seen = RecordStamina();
    Step(30);
    EXPECT_TRUE(seen.empty()) << "no writes while dead";
    EXPECT_EQ(crow->Stamina.value(), 100.0f);

    crow->StartRest();
    crow->Stamina = 50.0f;
    // Writing 50 was announced too; without clearing, the list would hold three values after the
    // step.
    seen.clear();
    Step();
    // One physics step: the raw value, then the clamped one.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 50 + 5 * dt, 1e-4f);
    crow->Stamina = 99.99f;
    seen.clear();
    // Rest gives 5 per second, so one step adds 0.083: 99.99 becomes 100.073, which is announced
    // before it is cut to 100.
    Step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[0], 100.0f) << "listeners see the unclamped value first";
    EXPECT_EQ(seen[1], 100.0f);

    // Gliding drains by the curve at magnitude 0 (0.5 x 10 per second), full effort by 1.
    crow->StartFly();
    EXPECT_EQ(crow->Stamina.value(), 100.0f) << "take-off keeps the stamina";
    // 60 frames are one second: 0.5 x 10 = 5 points, from 100 to 95.
    Step(60);
    EXPECT_NEAR(crow->Stamina.value(), 95.0f, 0.05f);
    joystick->Press();
    // The length of (0.6, 0.8) is 1, so the second that follows costs the full 10 points, from 95
    // to 85.
    joystick->SetValue({0.6f, 0.8f});
    Step(60);
    EXPECT_NEAR(crow->Stamina.value(), 85.0f, 0.05f);

    crow->StartDocking({0, 0, 0}, nullptr);
    seen.clear();
    Step(30);
    EXPECT_TRUE(seen.empty()) << "no writes while docking";
}

TEST_F(CrowControllerTest, TheLightMovesOneShareTowardTheCurvePerStaminaChange) {
    // A share of 2 x dt toward the curve (1 + 4 x fraction) per change; a step's raw and clamped
    // writes are one change, and so are a light point's.
    const float share = 2 * dt;
    const auto curve = [](float stamina) { return 1 + 4 * stamina / 100; };
    crow->StartFly();
    // Starts from whatever radius the light has now and then follows the same rule beside it, so
    // the test does not depend on the scene's starting radius.
    float expected = light->outerRadius;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // Uses the stamina after the step, the clamped value the light has to aim at. Taking a
        // share of the remaining gap per frame makes the result depend on the whole path, so one
        // extra or missing change would show.
        expected += (curve(crow->Stamina.value()) - expected) * share;
    }
    // 90 frames take 90 x 5 / 60 = 7.5 points, which leaves 92.5.
    EXPECT_LT(crow->Stamina.value(), 93.0f) << "gliding drains";
    EXPECT_NEAR(light->outerRadius, expected, 1e-4f) << "90 frames of a constant drain";

    crow->Stamina = 50.0f;
    light->outerRadius = 1.0f;
    crow->OnConsumeLightPoint();
    // 50 + 10 = 60 puts the curve at 3.4, and a thirtieth of the way from 1 is 1.08. Counting the
    // raw and the clamped write as two changes would give about 1.157.
    EXPECT_NEAR(light->outerRadius, 1 + (curve(60) - 1) * share, 1e-5f) << "a light point";

    crow->StartDocking({0, 20, 0}, nullptr);
    const float before = light->outerRadius;
    Step(30);
    EXPECT_EQ(light->outerRadius, before) << "no stamina write, no change";
}

// ---- Joystick and wings ---------------------------------------------------------------------

TEST_F(CrowControllerTest, AnyDeflectionFlapsAndValuesWithoutAPressAreIgnored) {
    // Called on the crow directly, past the joystick, because the point is a value that comes
    // without a press.
    crow->OnJoystickValue({0.5f, 0});
    EXPECT_FALSE(animator->GetBool("Flapping")) << "a value without a press leaves the animator alone";
    joystick->Press();
    struct Case {
        Vec2 value;
        bool flapping;
        float strength;
    };
    // The strength is twice the deflection's length: (0.3, 0.4) has length 0.5 and gives 1, a full
    // push gives 2. There is no dead zone, so even 0.001 flaps. The last row leaves the wings
    // flapping, so that the release below has something to stop.
    for (auto [value, flapping, strength] :
         {Case{{0.001f, 0}, true, 0.002f}, Case{{0.3f, 0.4f}, true, 1.0f}, Case{{0, 0}, false, 0}, Case{{1, 0}, true, 2}}) {
        joystick->SetValue(value);
        EXPECT_EQ(animator->GetBool("Flapping"), flapping) << value.x << ", " << value.y;
        EXPECT_NEAR(animator->GetFloat("FlappingStrength"), strength, 1e-5f);
    }
    joystick->Release();
    EXPECT_FALSE(animator->GetBool("Flapping"));
    EXPECT_EQ(animator->GetFloat("FlappingStrength"), 0.0f);
    EXPECT_FALSE(crow->hasInput);

    // After the release the drain is the gliding one again.
    crow->StartFly();
    const float start = crow->Stamina;
    Step(60);
    EXPECT_NEAR(start - crow->Stamina, 5.0f, 0.05f);
}

// ---- Danger mode ----------------------------------------------------------------------------

TEST_F(CrowControllerTest, ThirtyPercentIsSafeAndBelowItWarnsOncePulsesAndHidesTheBanner) {
    crow->Stamina = 30.0f;  // dead: no drain moves it
    Step();
    EXPECT_FALSE(crow->IsDangerousModeActive());
    EXPECT_FALSE(hud->banner());

    crow->StartFly();
    // One step of gliding makes this 28.9, below the limit of 30. The limit itself does not count
    // as danger, as the first half of the test shows.
    crow->Stamina = 29.0f;
    Step();
    EXPECT_TRUE(crow->IsDangerousModeActive());
    EXPECT_TRUE(animator->GetBool("Tired")) << "the crow looks tired";
    EXPECT_EQ(hud->banner(), "精力不足，尽快返回残阳");
    EXPECT_EQ(Haptics(HapticPreset::MediumImpact), 1);
    // The first pass runs at once: almost transparent, one frame's worth of fadeSpeed.
    EXPECT_NEAR(body->color.a, dt * 0.7f, 1e-5f);
    // Even with a pass in each of these frames the alpha is at most 7 x 0.0117 = 0.082, under the
    // 0.1 checked below. A pass that counted the waiting time as well would climb faster.
    Step(6);
    EXPECT_GT(body->color.a, dt * 0.7f) << "the pulse rises";
    EXPECT_LT(body->color.a, 0.1f) << "by a frame's time per pass, not by the wait";

    // Another banner two seconds later is hidden by the warning's delayed call a second after.
    StepSeconds(1.9f);  // 2 s after the warning
    hud->ShowMountainDiscoverTip("孤松岭");
    // Times from the warning: this banner appears at 2.0 s, is still up at 2.9 s and is gone at
    // 3.1 s. The delayed call hides whatever banner is showing, not just the one it was made for.
    StepSeconds(0.9f);
    EXPECT_TRUE(hud->banner());
    StepSeconds(0.2f);
    EXPECT_FALSE(hud->banner());
    EXPECT_EQ(Haptics(HapticPreset::MediumImpact), 1) << "one warning while the mode stays on";

    // Not flying: the pulse stops where it is.
    crow->StartDocking({0, 20, 0}, nullptr);
    // The sample is taken six frames after docking starts, not at once, so only what comes later
    // has to stand still.
    Step(6);
    const float left = body->color.a;
    Step(30);
    EXPECT_EQ(body->color.a, left);

    // Docking writes no stamina, so the value stays exactly on the limit during the step. That is
    // enough to end the danger: it begins below 30 and ends at 30.
    crow->Stamina = 30.0f;
    Step();
    EXPECT_FALSE(crow->IsDangerousModeActive());
    EXPECT_FALSE(animator->GetBool("Tired"));
    EXPECT_EQ(body->color.a, 1.0f);
}

TEST_F(CrowControllerTest, WithReducedMotionTheDangerPulseIsSlowAndShallow) {
    // Saved before the danger begins, so the pulse runs with the setting from its first pass.
    DataManager::SaveReducedMotion(true);
    crow->StartFly();
    crow->Stamina = 29.0f;
    Step();
    ASSERT_TRUE(crow->IsDangerousModeActive());
    // The starting values are the wrong way round on purpose, so the first sample replaces both
    // unless it is already at an end of the range.
    float lowest = 1, highest = 0;
    // Four seconds of frames, to give the slow pulse time to reach both of its ends.
    for (int frame = 0; frame < 240; ++frame) {
        crow->Stamina = 29.0f;  // in danger, never exhausted
        Step();
        lowest = std::min(lowest, body->color.a);
        highest = std::max(highest, body->color.a);
    }
    // The full pulse starts near 0.012; the reduced one stays at 0.6 or above. The small margin
    // allows for float rounding.
    EXPECT_GE(lowest, 0.6f - 1e-5f);
    EXPECT_EQ(highest, 1.0f) << "it still breathes";
}

TEST_F(CrowControllerTest, TheDangerFlagCarriesOverUntilStaminaClimbsBackOnce) {
    crow->StartFly();
    crow->Stamina = 20.0f;
    Step();
    ASSERT_TRUE(crow->IsDangerousModeActive());
    crow->StartRest();
    // One second of rest brings 20 to about 25, so the danger flag is still set when the next
    // flight starts.
    StepSeconds(1);  // rests, still below 30
    crow->StartFly();
    Step(60);
    // The warning belongs to the moment the flag goes from off to on. Here it was on before
    // take-off, so crossing back over 30 and dropping below it again, as done further down, is
    // what brings the second one.
    EXPECT_EQ(Haptics(HapticPreset::MediumImpact), 1) << "no new warning in the next flight";
    EXPECT_EQ(body->color.a, 1.0f) << "and no pulse";
    crow->Stamina = 35.0f;
    Step();
    EXPECT_FALSE(crow->IsDangerousModeActive());
    crow->Stamina = 25.0f;
    Step();
    EXPECT_EQ(Haptics(HapticPreset::MediumImpact), 2);
}

// ---- Death by exhaustion --------------------------------------------------------------------

TEST_F(CrowControllerTest, StaminaAboveZeroFliesOnAndZeroKills) {
    crow->StartFly();
    crow->Stamina = 0.1f;  // one gliding step takes 0.083
    Step();
    EXPECT_EQ(crow->status(), CrowStatus::Flying);
    // The second step would take the remaining 0.017 below zero. The value is cut to exactly 0,
    // and reaching 0 is what kills.
    Step();
    EXPECT_EQ(crow->Stamina.value(), 0.0f);
    EXPECT_EQ(crow->status(), CrowStatus::Dead);
}

TEST_F(CrowControllerTest, AnExhaustedCrowSlowsFallsShrinksFadesAndTheGameOverComesMeanwhile) {
    crow->StartFly();
    Step();
    // Read one step before the death. The velocity may still change a little in between, which the
    // tolerance of 0.01 on the tenth allows for.
    const Vec2 velocity = solver->velocity;
    const float alphaBefore = body->color.a;
    ASSERT_TRUE(Visible("UI/PowerBar"));
    // Less than the 0.083 a gliding step takes, so the next step crosses both the danger limit and
    // zero.
    crow->Stamina = 0.05f;
    Step();
    ASSERT_EQ(crow->status(), CrowStatus::Dead);
    // Taken after the step in which the crow died, since the fall of 2 units is measured from
    // here.
    const Vec3 p0 = crow->transform().position();
    EXPECT_FALSE(Visible("UI/PowerBar")) << "the game screen is cleared at once";
    EXPECT_FALSE(solver->IsFlyingEnabled());
    EXPECT_NEAR(solver->velocity.Length(), velocity.Length() / 10, 0.01f);
    EXPECT_EQ(audio.OneShots(), std::vector<std::string>{"Audio/bird_die"});
    EXPECT_EQ(Haptics(HapticPreset::Warning), 1);
    const float alphaAtDeath = body->color.a;
    EXPECT_LT(alphaAtDeath, alphaBefore) << "the danger mode opened in the same frame";

    // The popup is due at 0.6 s after the death: it must be missing at 0.5 s and there at 0.65 s.
    StepSeconds(0.5f);
    EXPECT_FALSE(Shows("FailScreen"));
    StepSeconds(0.15f);
    EXPECT_TRUE(Shows("FailScreen")) << "0.6 seconds after the death";

    StepSeconds(0.9f);  // 1.55 s: the fall is over
    EXPECT_NEAR(crow->transform().position().y, p0.y - 2, 1e-5f);
    EXPECT_NEAR(crow->transform().position().x, p0.x, 1e-5f);
    EXPECT_NEAR(crow->transform().localScale().x, 0.3f, 1e-6f);
    EXPECT_LE(body->color.a, alphaAtDeath);
    // Now 2.05 s after the death. The fade outlasts the fall, so the alpha is checked for exactly
    // 0 here and only for not having risen at 1.55 s.
    StepSeconds(0.5f);
    EXPECT_EQ(body->color.a, 0.0f);
    EXPECT_FALSE(body->gameObject().activeSelf()) << "the picture is hidden";
    EXPECT_EQ(crow->status(), CrowStatus::Dead);
    // Stamina has been at 0 for two seconds of frames. Death must be handled on entering the
    // state, or the sound would play again.
    EXPECT_EQ(audio.OneShots(), std::vector<std::string>{"Audio/bird_die"}) << "a second death cannot happen";

    // Fall and fade left the object small, transparent and switched off. The same object flies
    // again, so take-off has to undo all three.
    crow->StartFly();
    EXPECT_EQ(body->color.a, 1.0f);
    EXPECT_EQ(crow->transform().localScale().x, 1.0f);
    EXPECT_TRUE(body->gameObject().activeSelf());
}

TEST_F(CrowControllerTest, AtRestAfterExhaustionStaminaTakesSixSecondsToLeaveTheDanger) {
    crow->StartFly();
    crow->Stamina = 0.0f;
    Step();
    ASSERT_EQ(crow->status(), CrowStatus::Dead);
    // Lets the fall and the fade finish. A dead crow's stamina is not written, so the rest still
    // starts from 0.
    StepSeconds(3);
    crow->StartRest();
    // 5.9 s x 5 = 29.5, still in danger; 0.2 s later it is 30.5.
    StepSeconds(5.9f);
    EXPECT_TRUE(crow->IsDangerousModeActive());
    EXPECT_NEAR(crow->Stamina.value(), 29.5f, 0.05f);
    StepSeconds(0.2f);
    EXPECT_FALSE(crow->IsDangerousModeActive());
    EXPECT_EQ(body->color.a, 1.0f);
}

// ---- Encounters -----------------------------------------------------------------------------

TEST_F(CrowControllerTest, EncountersAreIgnoredUpToThreeSecondsOfFlightAndCountAfter) {
    crow->StartFly();
    // A quarter of a second is exact in binary, so twelve of them add up to 3.0 without rounding,
    // which 1/60 would not do. Exactly 3 seconds still ignores the monster; the extra 1/64, exact
    // as well, is what makes it count.
    for (int i = 0; i < 12; ++i) engine->Tick(0.25f);  // exactly 3.0 s of flight
    ASSERT_EQ(crow->FlyTime(), 3.0f);
    crow->OnTriggerEnter2D(Area("Monster"));
    EXPECT_EQ(crow->Health.value(), 3);
    engine->Tick(1.0f / 64);
    crow->OnTriggerEnter2D(Area("Monster"));
    EXPECT_EQ(crow->Health.value(), 2);

    crow->StartDocking({0, 20, 0}, nullptr);
    // Late enough in the flight to count, so the docking status alone is what turns this contact
    // away.
    crow->OnTriggerEnter2D(Area("Monster"));
    EXPECT_EQ(crow->Health.value(), 2) << "docking ignores encounters";
}

TEST_F(CrowControllerTest, MonstersFlashTheCrowAndTheThirdContactOfTheRunKills) {
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    crow->OnTriggerEnter2D(Area("Monster"));
    EXPECT_EQ(body->color, (Platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(crow->Health.value(), 2);
    // The red has to last through 0.45 s and be gone by 0.55 s.
    StepSeconds(0.45f);
    EXPECT_EQ(body->color, (Platform::Color{1, 0, 0, 1}));
    StepSeconds(0.1f);
    EXPECT_EQ(body->color, (Platform::Color{1, 1, 1, 1}));

    // Health goes 2, 1, 0 with no frame in between: one contact gives no protection from the next.
    crow->OnTriggerEnter2D(Area("Monster"));
    crow->OnTriggerEnter2D(Area("Monster"));
    EXPECT_EQ(crow->status(), CrowStatus::Dead);
    EXPECT_TRUE(Shows("FailScreen")) << "at once";
    EXPECT_TRUE(solver->IsFlyingEnabled()) << "the crow keeps drifting behind the popup";
    EXPECT_TRUE(body->gameObject().activeSelf());
    // Unlike exhaustion, this death leaves flying on, so the position is kept to show that the
    // crow still moves after the popup is gone and the crow rests.
    const Vec3 at = crow->transform().position();
    // What a tap on the failure popup does.
    ui->ShowHomeScreen(ShowHomeCase::CrowDie);
    crow->StartRest();
    Step(30);
    EXPECT_NE(crow->transform().position(), at) << "resting does not stop it";
    // The popup must be closed here, or finding it at the end would prove nothing about the second
    // death.
    ASSERT_FALSE(Shows("FailScreen"));

    // Health is not restored: the next flight's first contact kills.
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    crow->OnTriggerEnter2D(Area("Monster"));
    // Health was 0 before this contact. The crow dies at -1 too, so the test for death has to take
    // values below zero and not just 0.
    EXPECT_EQ(crow->Health.value(), -1);
    EXPECT_EQ(crow->status(), CrowStatus::Dead);
    EXPECT_TRUE(Shows("FailScreen"));
}

TEST_F(CrowControllerTest, AFirstDiscoveryIsAnnouncedAndSavedOnce) {
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    crow->OnTriggerEnter2D(Area("Mountains/Second/Discover"));
    EXPECT_EQ(hud->banner(), "发现孤松岭");
    EXPECT_EQ(prefs().GetString("mountain_discover_status_key"), "2:True");
    StepSeconds(5.9f);
    EXPECT_TRUE(hud->banner());
    StepSeconds(0.2f);
    EXPECT_FALSE(hud->banner());

    // The saved entry keeps this from being announced again. The banner had gone just before, so
    // one showing now would have to be new.
    crow->OnTriggerEnter2D(Area("Mountains/Second/Discover"));
    EXPECT_FALSE(hud->banner()) << "already discovered";
    // A further discovery is added after a comma; the earlier entry has to stay in the string.
    crow->OnTriggerEnter2D(Area("Mountains/Third/Discover"));
    EXPECT_EQ(prefs().GetString("mountain_discover_status_key"), "2:True,3:True");
}

TEST_F(CrowControllerTest, TooLittleLightAtAnUnlitDockOnlyMakesItTheCurrentMountain) {
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    // One short of the 10 that this mountain needs.
    prefs().SetInt("current_light_count", 9);
    crow->OnTriggerEnter2D(Area("Mountains/Second/Dock"));
    EXPECT_EQ(crow->status(), CrowStatus::Flying);
    // No target means the solver was not sent to the dock: the crow goes on in free flight and no
    // light is taken.
    EXPECT_FALSE(solver->TargetPosition());
    EXPECT_EQ(DataManager::GetCurrentMountain(), 2);
    EXPECT_EQ(DataManager::GetUserLightCount(), 9);
}

TEST_F(CrowControllerTest, ExactlyTheNeededLightLightsTheMountainRefillsAndTakesOffAgain) {
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    prefs().SetInt("current_light_count", 10);
    crow->Stamina = 40.0f;
    const Vec3 dock = MountainAt("Mountains/Second").GetDockPosition();
    // Half a unit from the dock keeps the guided flight short; the 20 seconds allowed below are a
    // limit, not the expected time.
    crow->SetPosition(dock + Vec3{0.5f, 0, 0});
    crow->OnTriggerEnter2D(Area("Mountains/Second/Dock"));
    EXPECT_EQ(crow->status(), CrowStatus::Docking);
    EXPECT_FALSE(ui->IsJoystickShown());
    const float stamina = crow->Stamina;
    StepWhile(CrowStatus::Docking, 20);
    ASSERT_EQ(crow->status(), CrowStatus::Flying) << "arrived and took off again";
    EXPECT_EQ(stamina, 40.0f) << "docking drains nothing";

    EXPECT_EQ(DataManager::GetUserLightCount(), 0) << "the light is spent";
    EXPECT_EQ(prefs().GetString("mountain_light_status_key"), "2:True");
    EXPECT_EQ(DataManager::GetCurrentMountain(), 2);
    // The saved count is already 0 while the text still shows 10: the number on screen runs down
    // on its own, later than the spending.
    EXPECT_EQ(NumberText(), "10") << "the count-down from the light held";
    EXPECT_TRUE(ui->IsJoystickShown());
    EXPECT_TRUE(MountainAt("Mountains/Second").IsActive());
    EXPECT_EQ(audio.OneShots(), std::vector<std::string>{"Audio/open_mountain"});
    EXPECT_EQ(Haptics(HapticPreset::Success), 1);
    EXPECT_LT(crow->FlyTime(), 0.05f) << "a new grace begins";
    EXPECT_TRUE(solver->IsFlyingEnabled());

    // From the arrival value to full over one second, whatever the steps drain meanwhile.
    EXPECT_LT(crow->Stamina.value(), 45.0f);
    // Halfway through the second, 40 has risen by half of the missing 60, to 70. At 1.05 s the
    // refill is over and a few frames of gliding may have been taken off again.
    StepSeconds(0.5f);
    EXPECT_NEAR(crow->Stamina.value(), 70.0f, 1.5f);
    StepSeconds(0.55f);
    EXPECT_GT(crow->Stamina.value(), 99.5f);

    EXPECT_FALSE(Shows("WinScreen"));
    // From 1.05 s to 1.30 s after the arrival, so the moment at 1.2 s lies in between.
    StepSeconds(0.25f);
    EXPECT_TRUE(Shows("WinScreen")) << "1.2 s after the arrival";
    StepSeconds(0.8f);
    EXPECT_EQ(NumberText(), "0") << "to what is left";
    // Brings the time to 7.1 s, just past the moment at which lighting the last mountain would
    // show the ending.
    StepSeconds(5);
    EXPECT_FALSE(Shows("GameEndScreen")) << "not the last mountain: no ending 7 s later";
}

TEST_F(CrowControllerTest, LightingTheLastMountainStartsTheEndInsteadOfShowingTheJoystick) {
    prefs().SetString("mountain_light_status_key", "1:True,3:True");
    // The string was written straight into the preferences, so the manager has to read it again
    // before it knows that one mountain is left.
    MountainManager::Instance->UpdateMountainStatus();
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    prefs().SetInt("current_light_count", 12);
    crow->SetPosition(MountainAt("Mountains/Second").GetDockPosition());
    crow->OnTriggerEnter2D(Area("Mountains/Second/Dock"));
    // Waits for the mountain and not for the status: the crow is sent on to a second target and
    // stays Docking, so waiting for that to end would run past the moment of lighting.
    ASSERT_TRUE(StepUntilLit("Mountains/Second", 20));
    EXPECT_EQ(crow->status(), CrowStatus::Docking) << "flying off the top of the view";
    EXPECT_FALSE(ui->IsJoystickShown());
    EXPECT_EQ(DataManager::GetUserLightCount(), 2);
    EXPECT_TRUE(MountainManager::Instance->IsAllMountainLighted());
    StepSeconds(6.9f);
    EXPECT_FALSE(Shows("GameEndScreen"));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shows("GameEndScreen")) << "the ending story 7 s later";
}

TEST_F(CrowControllerTest, ALitMountainsDockTakesTheCrowHomeToRest) {
    prefs().SetString("mountain_light_status_key", "1:True");
    MountainManager::Instance->UpdateMountainStatus();
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    crow->SetPosition(MountainAt("Mountains/First").GetDockPosition() + Vec3{0, 0.5f, 0});
    ASSERT_TRUE(Visible("UI/PowerBar"));
    crow->OnTriggerEnter2D(Area("Mountains/First/Dock"));
    EXPECT_FALSE(Visible("UI/PowerBar")) << "the game screen is cleared at once";
    EXPECT_EQ(crow->status(), CrowStatus::Docking);
    StepWhile(CrowStatus::Docking, 20);
    // An unlit mountain sends the crow off again, a lit one ends in rest. The wait above stops at
    // either, so this line tells them apart.
    EXPECT_EQ(crow->status(), CrowStatus::Rest);
    EXPECT_FALSE(body->gameObject().activeSelf());
    EXPECT_TRUE(Visible("UI/Screens/Home/PowerBox")) << "home, with the stamina box of a crow back from a flight";
    EXPECT_EQ(crow->transform().position().xy(), MountainAt("Mountains/First").GetDockPosition().xy());
    EXPECT_EQ(engine->scene().Find("Mountains/First/Glow")->GetComponent<Platform::Light2D>()->intensity, 0.5f);
    EXPECT_FALSE(engine->scene().Find("Labels/FirstLabel")->activeSelf()) << "labels hidden at home";
    // Past the 1.2 s at which lighting a mountain would bring up the win screen; nothing was lit
    // on this visit.
    StepSeconds(1.5f);
    EXPECT_FALSE(Shows("WinScreen"));
}

// ---- Light points ---------------------------------------------------------------------------

TEST_F(CrowControllerTest, ALightPointGivesStaminaAndLightAndAnnouncesExactlyTheNextNeed) {
    // With mountain 1 lit the next need is mountain 2's 10 lights, two more than the 8 held.
    prefs().SetString("mountain_light_status_key", "1:True");
    prefs().SetInt("current_light_count", 8);
    crow->StartFly();
    crow->Stamina = 95.0f;
    // Started after 95 was set, so the list holds only what the light point writes: 95 + 10 = 105,
    // then the cut to 100.
    std::vector<float>& seen = RecordStamina();
    const auto* burst = engine->scene().Find("Crow/Burst")->GetComponent<Platform::ParticleEffect>();
    ASSERT_FALSE(burst->IsPlaying());
    crow->OnConsumeLightPoint();
    EXPECT_EQ(burst->particles().size(), 5u) << "a burst where the point was taken";
    EXPECT_EQ(seen, (std::vector<float>{105.0f, 100.0f}));
    EXPECT_EQ(DataManager::GetUserLightCount(), 9);
    // 9 is one short, so neither the banner nor the circle at the mountain may show yet.
    EXPECT_FALSE(hud->banner());
    EXPECT_EQ(audio.OneShots(), std::vector<std::string>{"Audio/light_collect"});
    EXPECT_EQ(Haptics(HapticPreset::LightImpact), 1);
    EXPECT_FALSE(engine->scene().Find("Mountains/Second/LightCircle")->activeSelf());

    crow->OnConsumeLightPoint();  // 10: what mountain 2 needs
    EXPECT_EQ(hud->banner(), "可点亮孤松岭");
    EXPECT_TRUE(engine->scene().Find("Mountains/Second/LightCircle")->activeSelf()) << "the mountains were refreshed";
    EXPECT_EQ(crow->Stamina.value(), 100.0f) << "full stamina stays full";
    // Waits until the banner has gone, so the next check can tell whether the eleventh light
    // brings a new one. The need must be met exactly, not merely passed.
    StepSeconds(6.1f);
    EXPECT_FALSE(hud->banner());
    crow->OnConsumeLightPoint();  // 11: past the need, no banner
    EXPECT_FALSE(hud->banner());

    prefs().SetString("mountain_light_status_key", "1:True,2:True,3:True");
    MountainManager::Instance->UpdateMountainStatus();
    crow->OnConsumeLightPoint();  // all lit: the next need is -1, never met
    EXPECT_EQ(MountainManager::Instance->GetNextMountainInfo().first, -1);
    EXPECT_FALSE(hud->banner());
}

}  // namespace
}  // namespace Quillfen::GameLogic

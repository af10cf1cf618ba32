// The settings popup on the shipped world: the defaults a player without saved settings sees,
// a dragged volume slider applied and saved at every step but flushed only when the popup
// closes, the vibration switch clicked twice in a slide, a device that cannot vibrate, and a
// reopening after the saved settings changed.
#include <algorithm>

#include "platform/haptics/HapticsDevice.h"
#include "platform/ui/RectTransform.h"
#include "ui/FlowWorld.h"
#include "ui/SwitchButton.h"

namespace DuskCrowTest {
namespace {

// The switch knob's places on its track.
constexpr float KOnX = 133, KOffX = 47;

using Platform::Vec2;

constexpr const char* KMusic = "UI/Popups/SettingScreen/SoundPage/MusicSlider";
constexpr const char* KSound = "UI/Popups/SettingScreen/SoundPage/SoundSlider";
// HandleX adds "/Handle" to this path, so the knob has to stay a direct child of the switch.
constexpr const char* KSwitch = "UI/Popups/SettingScreen/SoundPage/VibrationSwitch";

// Opens the popup through the home screen's button and works its controls by pointer. The checks
// tell four places apart: what a control shows, what the sound manager plays at, what prefs()
// holds and what a flush has put into storage. Volumes wait in prefs() until the popup closes,
// while the switch is flushed at the click. BootHome must run before Open, which needs the home
// screen.
class SettingScreenTest : public FlowWorld {
protected:
    // A returning player who never touched the settings, on the home screen.
    void BootHome() {
        // Neither the volumes nor the vibration choice are in this store, so the values first
        // shown are the game's defaults.
        Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")"));
        StepSeconds(0.4f);
    }
    // And the popup's first frame, which wires its controls.
    void Open() {
        ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), Platform::TapResult::Reached);
        Step();
    }
    // The screen point a fraction of the way along a slider's track.
    Vec2 Along(const char* slider, float fraction) const {
        // Interpolates between the left and right edges at mid height: on a box from x = 100 to
        // 500, a fraction of 0.25 gives 200.
        const Platform::Rect box = At<Platform::RectTransform>(slider)->ScreenBounds();
        return {box.min.x + (box.max.x - box.min.x) * fraction, (box.min.y + box.max.y) / 2};
    }
    float Value(const char* slider) const { return At<Platform::Slider>(slider)->value(); }
    float MusicChannel() const { return Quillfen::GameLogic::SoundManager::Instance->musicSource->volume(); }
    float HandleX() const { return At<Platform::RectTransform>(std::string(KSwitch) + "/Handle")->anchoredPosition.x; }
    int LightHaptics() const {
        // Counts what was played since the last haptics.Clear(), so the result adds up over the
        // clicks of a test.
        return static_cast<int>(
            std::count(haptics.played().begin(), haptics.played().end(), Platform::HapticPreset::LightImpact));
    }
};

TEST_F(SettingScreenTest, APlayerWithoutSavedSettingsSeesTheDefaults) {
    BootHome();
    const int saves = storage->saveCount();
    Open();
    EXPECT_FLOAT_EQ(Value(KMusic), 0.7f);
    EXPECT_FLOAT_EQ(Value(KSound), 1.0f);
    EXPECT_TRUE(At<SwitchButton>(KSwitch)->IsOn()) << "vibration on";
    // Exact after a single frame: an opening places the knob and does not slide it.
    EXPECT_EQ(HandleX(), KOnX);
    EXPECT_FALSE(prefs().HasKey("music_volume_key")) << "showing the defaults saves nothing";
    EXPECT_FALSE(prefs().HasKey("shake_toggle_key"));
    EXPECT_EQ(storage->saveCount(), saves);
}

TEST_F(SettingScreenTest, ADraggedVolumeAppliesAndSavesEachValueAndTheCloseFlushesIt) {
    BootHome();
    Open();
    const int saves = storage->saveCount();
    ASSERT_TRUE(input->PointerDown(Along(KMusic, 0.25f)));
    // The press at 0.25 is followed by a move to the same point, then right to 0.6 and back left
    // to 0.1. The value is checked after each step, so one applied just on release would fail.
    for (float fraction : {0.25f, 0.6f, 0.1f}) {
        input->PointerMove(Along(KMusic, fraction));
        Step();
        EXPECT_NEAR(MusicChannel(), fraction, 1e-3f) << "the playing music follows the finger";
        EXPECT_NEAR(prefs().GetFloat("music_volume_key"), fraction, 1e-3f);
    }
    input->PointerUp(Along(KMusic, 0.1f));
    ASSERT_TRUE(input->Tap(Along(KSound, 0.4f)));
    EXPECT_NEAR(Quillfen::GameLogic::SoundManager::Instance->sfxVolume, 0.4f, 1e-3f);
    EXPECT_NEAR(prefs().GetFloat("sound_volume_key"), 0.4f, 1e-3f);
    EXPECT_EQ(storage->saveCount(), saves) << "volumes wait for the close";
    EXPECT_TRUE(Object("UI/Popups/SettingScreen")->activeSelf()) << "taps on the sliders do not close the popup";

    audio.ClearEvents();
    ASSERT_EQ(Tap("UI/Popups/SettingScreen"), Platform::TapResult::Reached);
    EXPECT_FALSE(Object("UI/Popups/SettingScreen")->activeSelf());
    // One save covers both sliders, which were changed before the close.
    EXPECT_EQ(storage->saveCount(), saves + 1);
    EXPECT_NEAR(Saved()["floats"]["music_volume_key"].get<float>(), 0.1f, 1e-3f);
    EXPECT_NEAR(Saved()["floats"]["sound_volume_key"].get<float>(), 0.4f, 1e-3f);
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].clip, "Audio/ui_click");
    EXPECT_NEAR(audio.events()[0].volume, 0.4f, 1e-3f) << "the closing click at the new effects volume";
}

TEST_F(SettingScreenTest, TwoClicksWithinASlideSaveBothStatesAndOnlyTheOnClickVibrates) {
    BootHome();
    Open();
    haptics.Clear();
    ASSERT_EQ(Tap(KSwitch), Platform::TapResult::Reached);
    EXPECT_EQ(Saved()["ints"]["shake_toggle_key"], 0) << "saved and flushed at the click";
    EXPECT_EQ(LightHaptics(), 0) << "turned off before its own click feedback";
    StepSeconds(0.1f);
    // Half of the 0.2 s slide, so about half of the 133 - 47 = 86 units: the knob is near 90.
    const float midway = HandleX();
    EXPECT_GT(midway, KOffX);
    EXPECT_LT(midway, KOnX);

    ASSERT_EQ(Tap(KSwitch), Platform::TapResult::Reached);
    EXPECT_EQ(Saved()["ints"]["shake_toggle_key"], 1);
    EXPECT_EQ(LightHaptics(), 1) << "turned on: this click already vibrates";
    EXPECT_TRUE(At<SwitchButton>(KSwitch)->IsOn()) << "back in its first state";
    EXPECT_EQ(HandleX(), midway) << "the way back starts where the handle had got to";
    StepSeconds(0.1f);
    EXPECT_GT(HandleX(), midway);
    // About 43 units remained and take 0.2 s, so halfway the knob is near 111.5; at the first
    // slide's speed it would be back at 133 by now.
    EXPECT_LT(HandleX(), KOnX) << "and still takes the whole 0.2 s";
    StepSeconds(0.15f);
    // 0.25 s after the second click, past the slide's 0.2 s, so the end value is exact.
    EXPECT_EQ(HandleX(), KOnX);
    EXPECT_EQ(audio.OneShots(), (std::vector<std::string>{"Audio/ui_click", "Audio/ui_click", "Audio/ui_click"}))
        << "the settings button and the two switch clicks";
}

TEST_F(SettingScreenTest, WhereNothingCanVibrateTheNoteStandsInForTheSwitchAndTheSavedChoiceStays) {
    // Set before the boot, so the popup's first opening already finds no vibration.
    haptics.available = false;
    BootHome();
    Open();
    EXPECT_FALSE(Object(KSwitch)->activeInHierarchy());
    EXPECT_TRUE(Object("UI/Popups/SettingScreen/SoundPage/VibrationUnavailable")->activeInHierarchy());
    EXPECT_EQ(Tap(KSwitch), Platform::TapResult::NotShown);
    EXPECT_FALSE(prefs().HasKey("shake_toggle_key"));

    haptics.available = true;  // as after a device that can is installed: the next opening shows the switch
    // The popup is still open here; it is closed first so that Open really opens it anew.
    ASSERT_EQ(Tap("UI/Popups/SettingScreen"), Platform::TapResult::Reached);
    Open();
    EXPECT_TRUE(Object(KSwitch)->activeInHierarchy());
    EXPECT_FALSE(Object("UI/Popups/SettingScreen/SoundPage/VibrationUnavailable")->activeInHierarchy());
}

TEST_F(SettingScreenTest, EachOpeningShowsTheSavedSettingsAndAMovedSliderAppliesItsValueAgain) {
    BootHome();
    Open();
    ASSERT_EQ(Tap(KSwitch), Platform::TapResult::Reached);
    StepSeconds(0.1f);  // closed in mid-slide
    ASSERT_EQ(Tap("UI/Popups/SettingScreen"), Platform::TapResult::Reached);

    // Saved while the popup is closed, other than the sliders show.
    prefs().SetFloat("music_volume_key", 0.3f);
    // Both new values differ from the 0.7 and 1.0 shown before, so an opening that kept the old
    // positions would fail.
    prefs().SetFloat("sound_volume_key", 0.5f);
    Open();
    EXPECT_FLOAT_EQ(Value(KMusic), 0.3f);
    EXPECT_FLOAT_EQ(Value(KSound), 0.5f);
    EXPECT_FLOAT_EQ(MusicChannel(), 0.3f) << "the slider's handler applied the value it was moved to";
    EXPECT_FLOAT_EQ(Quillfen::GameLogic::SoundManager::Instance->sfxVolume, 0.5f);
    EXPECT_FALSE(At<SwitchButton>(KSwitch)->IsOn());
    // The slide cut short at 0.1 s must not resume: its remaining half would leave the knob
    // between 47 and 133 after this one frame.
    EXPECT_EQ(HandleX(), KOffX) << "the switch jumps to its saved state";
}

}  // namespace
}  // namespace DuskCrowTest

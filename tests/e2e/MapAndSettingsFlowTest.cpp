// The map and the settings played through taps on the shipped world: the map at home and in
// flight, where it holds play still until it closes; volumes and vibration changed on the
// settings popup, flushed when it closes and found again by the next run; the credits opened
// from the settings.
#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "ui/FlowWorld.h"
#include "ui/SwitchButton.h"

namespace DuskCrowTest {
namespace {

using Names = std::vector<std::string>;
using Platform::TapResult;
using Platform::Vec2;

// Adds a returning player's start to FlowWorld, plus helpers that find a control by its path in
// the scene and read it or tap where it lies on screen.
class MapAndSettingsFlowTest : public FlowWorld {
protected:
    // An empty `saved` boots a store with mountain 1 current and lit; any other text is booted as
    // it stands, which is how a second run gets the first run's store. A failed ASSERT in here
    // leaves only this function, so a caller that must stop too wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void BootReturning(const std::string& saved = "") {
        Boot(saved.empty() ? SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")")
                           : saved);
        StepSeconds(0.4f);
        ASSERT_EQ(Screens(), Names{"HomeScreen"});
    }
    // Looks for one screen whatever else is open, so a wait can watch a popup go while the screens
    // under it stay.
    bool Shows(const std::string& screen) const {
        const Names shown = Screens();
        return std::find(shown.begin(), shown.end(), screen) != shown.end();
    }
    // A finger's tap a fraction of the way along a slider.
    void TapSlider(const std::string& slider, float fraction) {
        // The box is read at the moment of the tap, so the point follows the layout. With a box
        // from x = 100 to x = 300, a fraction of 0.2 taps at x = 140, halfway up.
        const Platform::Rect box = At<Platform::RectTransform>(slider)->ScreenBounds();
        ASSERT_TRUE(input->Tap({box.min.x + (box.max.x - box.min.x) * fraction, (box.min.y + box.max.y) / 2}));
    }
    float Slider(const std::string& slider) const { return At<Platform::Slider>(slider)->value(); }
};

TEST_F(MapAndSettingsFlowTest, TheMapOpensAndClosesAtHomeAndInFlightAndPlayGoesOnAtFullSpeed) {
    BootReturning();
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/MapButton"), TapResult::Reached);
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "MapScreen"}));
    StepSeconds(0.5f);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f) << "the map at home pauses nothing";
    ASSERT_EQ(Tap("UI/Screens/MapScreen"), TapResult::Reached);
    EXPECT_EQ(Screens(), Names{"HomeScreen"});

    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    StepSeconds(1.2f);  // the controls are up
    const std::string crowIcon = "UI/Screens/MapScreen/Square/Crow";
    // Both ways of closing the map are tried in one flight. Each pass ends with the map closed and
    // the crow flying, which is the state the next pass starts from.
    for (const char* close : {"UI/Screens/MapScreen", "UI/Screens/MapScreen/CloseButton"}) {
        ASSERT_EQ(Tap("UI/Screens/GameScreen/MapButton"), TapResult::Reached);
        EXPECT_EQ(Screens(), (Names{"GameScreen", "MapScreen"}));
        EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
        // Read after the map has opened and the time scale is 0, so the exact comparisons below
        // hold only if no frame under the map moves the crow or spends its stamina.
        const Platform::Vec3 at = crow->transform().position();
        const float heading = crow->transform().rotation();
        const float stamina = crow->Stamina;
        // The icon's rotation runs 270 degrees ahead of the crow's: a heading of 10 must give 280.
        EXPECT_NEAR(Object(crowIcon)->transform().rotation(), heading + 270, 1e-3f) << "the icon points along the flight";
        StepSeconds(1.5f);
        EXPECT_EQ(crow->transform().position(), at) << "nothing moves under the map";
        EXPECT_EQ(crow->Stamina.value(), stamina);

        ASSERT_EQ(Tap(close), TapResult::Reached) << close;
        EXPECT_EQ(Screens(), Names{"GameScreen"}) << close;
        EXPECT_EQ(Platform::Time::timeScale(), 1.0f) << close;
        StepSeconds(0.1f);
        EXPECT_NE(crow->transform().position(), at) << "the flight goes on after " << close;
    }

    // Home again after the flight: the map's tap now also resumes play, at a scale already 1.
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    PutCrowOnDock("SunsetPeak");
    // The crow comes to rest over several frames, so the test waits for the status, for at most 8
    // seconds, before it uses the home screen again.
    ASSERT_TRUE(StepUntil([this] { return crow->status() == Quillfen::GameLogic::CrowStatus::Rest; }, 8.0f));
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/MapButton"), TapResult::Reached);
    Step();
    ASSERT_EQ(Tap("UI/Screens/MapScreen"), TapResult::Reached);
    EXPECT_EQ(Screens(), Names{"HomeScreen"});
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

TEST_F(MapAndSettingsFlowTest, SettingsChangedByTapsAreSavedWhenThePopupClosesAndComeBackNextRun) {
    BootReturning();
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), TapResult::Reached);
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "SettingScreen"}));
    // The popup gets one frame before its controls are tapped.
    Step();
    ASSERT_NO_FATAL_FAILURE(TapSlider("UI/Popups/SettingScreen/SoundPage/MusicSlider", 0.2f));
    ASSERT_NO_FATAL_FAILURE(TapSlider("UI/Popups/SettingScreen/SoundPage/SoundSlider", 0.9f));
    ASSERT_EQ(Tap("UI/Popups/SettingScreen/SoundPage/VibrationSwitch"), TapResult::Reached);
    StepSeconds(0.3f);
    ASSERT_EQ(Tap("UI/Popups/SettingScreen"), TapResult::Reached);
    EXPECT_EQ(Screens(), Names{"HomeScreen"});

    // Read only after the popup has closed, since closing is what flushes the settings. The
    // volumes get a tolerance because they come from a tap's position on the slider; the switch is
    // stored as a whole number, 0 for off.
    const nlohmann::json saved = Saved();
    EXPECT_NEAR(saved["floats"]["music_volume_key"].get<float>(), 0.2f, 1e-3f) << saved.dump();
    EXPECT_NEAR(saved["floats"]["sound_volume_key"].get<float>(), 0.9f, 1e-3f);
    EXPECT_EQ(saved["ints"]["shake_toggle_key"], 0);
    // Counted just before the tap, so vibrations from earlier taps do not matter. Vibration was
    // switched off above, and the count must not grow.
    const int vibrations = static_cast<int>(haptics.played().size());
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/MapButton"), TapResult::Reached);
    EXPECT_EQ(static_cast<int>(haptics.played().size()), vibrations) << "the map button clicks without vibrating";

    // The next run starts from what this one flushed.
    const std::string store = *storage->text();
    // The first run's input and engine go, in that order, before the next boot. The store's text
    // was copied out above, so the second run reads its settings from that text and not from live
    // objects.
    input.reset();
    engine.reset();
    ASSERT_NO_FATAL_FAILURE(BootReturning(store));
    EXPECT_NEAR(Quillfen::GameLogic::SoundManager::Instance->musicSource->volume(), 0.2f, 1e-3f)
        << "the home music plays at the saved volume";
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), TapResult::Reached);
    EXPECT_NEAR(Slider("UI/Popups/SettingScreen/SoundPage/MusicSlider"), 0.2f, 1e-3f);
    EXPECT_NEAR(Slider("UI/Popups/SettingScreen/SoundPage/SoundSlider"), 0.9f, 1e-3f);
    EXPECT_FALSE(At<SwitchButton>("UI/Popups/SettingScreen/SoundPage/VibrationSwitch")->IsOn());
    // The handle must agree with the switch's state: x = 47 is where it rests when off. No frame
    // is stepped after the popup opens, so the saved state has to show at once.
    EXPECT_EQ(At<Platform::RectTransform>("UI/Popups/SettingScreen/SoundPage/VibrationSwitch/Handle")->anchoredPosition,
              (Vec2{47, 0}));
}

TEST_F(MapAndSettingsFlowTest, TheCreditsOpenOverTheSettingsScrollAwayAndLeaveTheSettingsOpen) {
    BootReturning();
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), TapResult::Reached);
    Step();
    // Drops the sounds of the start and of opening the settings, so the list below holds the
    // credits button's click alone.
    audio.ClearEvents();
    ASSERT_EQ(Tap("UI/Popups/SettingScreen/SoundPage/CreditsButton"), TapResult::Reached);
    EXPECT_EQ(audio.OneShots(), std::vector<std::string>{"Audio/ui_click"});
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "SettingScreen", "CreditScreen"}));
    EXPECT_FLOAT_EQ(GroupAlpha("UI/Popups/CreditScreen"), 1.0f);

    ASSERT_TRUE(StepUntil([this] { return !Shows("CreditScreen"); }, 12.0f)) << "scrolled, faded and gone";
    EXPECT_EQ(Screens(), (Names{"HomeScreen", "SettingScreen"}));
    // The closed popup's objects can still be found by path, so the distance scrolled is read
    // after it has gone.
    EXPECT_GE(At<Platform::RectTransform>("UI/Popups/CreditScreen/Scroll/Content")->anchoredPosition.y, 400.0f);

    ASSERT_EQ(Tap("UI/Popups/SettingScreen/SoundPage/CreditsButton"), TapResult::Reached);
    StepSeconds(2);
    // Covered means the slider did not get this tap; the credits above it did. That same tap
    // starts the closing, which has 1.1 seconds to finish, against the 12 allowed for the whole
    // scroll.
    EXPECT_EQ(Tap("UI/Popups/SettingScreen/SoundPage/MusicSlider"), TapResult::Covered) << "the credits lie on top";
    ASSERT_TRUE(StepUntil([this] { return !Shows("CreditScreen"); }, 1.1f)) << "and a tap on them closes them";
    ASSERT_EQ(Tap("UI/Popups/SettingScreen"), TapResult::Reached);
    EXPECT_EQ(Screens(), Names{"HomeScreen"});
}

}  // namespace
}  // namespace DuskCrowTest

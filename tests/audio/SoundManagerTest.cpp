// Music, effects and vibrations through recording devices, with the game's own clips.
#include "audio/SoundManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <functional>

#include "audio/ShakeManager.h"
#include "backends/headless/HapticsRecordingDevice.h"
#include "game/GameComponents.h"
#include "platform/RecordingEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace Quillfen::GameLogic {
namespace {

using Platform::HapticPreset;

// The sources are given as scene paths from the root object, so "Audio/Music" is the child that
// carries the music channel and "Audio/Effects" the one for effects. The clip names here are the
// strings the tests later compare with what the recording device reports.
constexpr const char* KSoundScene = R"({"objects": [
    {"name": "Audio", "components": [{"type": "SoundManager", "musicSource": "Audio/Music", "sfxSource": "Audio/Effects",
        "homeMusic": "Audio/music_home", "gameMusic": "Audio/music_game", "uiClick": "Audio/ui_click",
        "lightCollect": "Audio/light_collect", "lightCollectFly": "Audio/light_collect_fly",
        "openMountain": "Audio/open_mountain", "birdDie": "Audio/bird_die", "monsterHit": "Audio/monster_hit"}],
     "children": [{"name": "Music", "components": [{"type": "AudioSource"}]},
                  {"name": "Effects", "components": [{"type": "AudioSource"}]}]}]})";

class SoundManagerTest : public ::testing::Test, protected DuskCrowTest::RecordingEngine {
protected:
    // The component types are registered before any scene is read, because the scene text names
    // SoundManager as a type string.
    SoundManagerTest() {
        Start();
        GameLogic::RegisterGameComponents(registry);
    }

    // Kept out of the constructor so that a test can write preferences first and have the manager
    // pick them up. A failed ASSERT here only leaves this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Load() {
        ASSERT_TRUE(LoadText(KSoundScene, "sound.json"));
        sound = SoundManager::Instance;
        ASSERT_NE(sound, nullptr);
        music = sound->musicSource;
        Step();
    }
    // Usable only after Load(), since `music` is null until then. The voice is looked up afresh at
    // each call, so every check sees the channel's current state.
    const Platform::AudioRecordingDevice::VoiceState& Channel() { return *audio.voiceState(music->voice()); }
    // Counts Play events since the recording began, so a test compares running totals: 1 after the
    // first track, 2 after the second.
    int Plays() const {
        int count = 0;
        for (const auto& event : audio.events()) count += event.kind == Platform::AudioRecordingDevice::Event::Kind::Play;
        return count;
    }

    SoundManager* sound = nullptr;
    Platform::AudioSource* music = nullptr;
};

TEST_F(SoundManagerTest, VolumesComeFromTheSavedSettings) {
    // Both keys are written before Load(); values equal to the 0.7 default would not show where
    // the volume came from.
    engine->prefs().SetFloat("music_volume_key", 0.4f);
    engine->prefs().SetFloat("sound_volume_key", 0.25f);
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(sound->musicVolume, 0.4f);
    EXPECT_EQ(sound->sfxVolume, 0.25f);
    sound->PlayMusic(MusicCase::Home);
    EXPECT_EQ(Channel().volume, 0.4f);
    sound->PlayUIClick();
    EXPECT_EQ(audio.events().back().volume, 0.25f);
}

TEST_F(SoundManagerTest, TheTrackOnTheChannelIsNeitherRestartedNorChangedInVolume) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(sound->musicVolume, 0.7f) << "the default setting";
    sound->PlayMusic(MusicCase::Home);
    EXPECT_EQ(Channel().clip, "Audio/music_home");
    EXPECT_TRUE(Channel().loop);
    EXPECT_EQ(Channel().volume, 0.7f);
    // Moves the channel away from the 0.7 setting, so that a repeated request which set the volume
    // again would show up as 0.7 instead of 0.3.
    music->SetVolume(0.3f);
    sound->PlayMusic(MusicCase::Home);
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(Channel().volume, 0.3f);
    sound->PlayMusic(MusicCase::Game);
    EXPECT_EQ(Plays(), 2);
    EXPECT_EQ(Channel().clip, "Audio/music_game");
    EXPECT_EQ(Channel().volume, 0.7f);
    sound->PlayMusic(static_cast<MusicCase>(7));
    EXPECT_EQ(Plays(), 2) << "no such case";
    EXPECT_EQ(Channel().clip, "Audio/music_game");
}

TEST_F(SoundManagerTest, AFadeLowersToSilenceThenStopsTheChannelButKeepsItsClip) {
    ASSERT_NO_FATAL_FAILURE(Load());
    sound->PlayMusic(MusicCase::Game);
    sound->FadeOutMusic(1);
    // Half of a one-second fade at 60 frames a second: 0.7 * 30 / 60 = 0.35. One frame changes the
    // volume by about 0.012, so the tolerance allows a frame either way.
    Step(30);
    EXPECT_NEAR(Channel().volume, 0.35f, 0.02f);
    EXPECT_TRUE(music->IsPlaying());
    // Makes 61 frames in all, one more than the fade lasts, so rounding in the summed frame times
    // cannot leave it unfinished.
    Step(31);
    EXPECT_EQ(Channel().volume, 0.0f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->clip()->name, "Audio/music_game");

    sound->PlayMusic(MusicCase::Game);
    EXPECT_FALSE(music->IsPlaying()) << "the same case stays silent after the fade";
    sound->PlayMusic(MusicCase::Home);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Channel().volume, 0.7f);
}

TEST_F(SoundManagerTest, AFadeStillRunningCutsTheNextTrackFromItsOwnStart) {
    ASSERT_NO_FATAL_FAILURE(Load());
    sound->PlayMusic(MusicCase::Game);
    sound->FadeOutMusic(1);
    Step(30);
    // The new track starts at the full 0.7, but the fade is not cancelled. At its 31st frame it
    // sets 0.7 * (1 - 31 / 60), about 0.34, and at its end it stops the new track.
    sound->PlayMusic(MusicCase::Home);
    EXPECT_EQ(Channel().volume, 0.7f);
    Step(1);
    EXPECT_LT(Channel().volume, 0.36f) << "the fade goes on from its own start value";
    Step(30);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->clip()->name, "Audio/music_home");
}

TEST_F(SoundManagerTest, ANewFadeReplacesTheRunningOneAndNoDurationSilencesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Load());
    for (float duration : {0.0f, -1.0f}) {
        // Home goes first so that Game is a change of track on the second pass too; asked for
        // again straight after its own fade, Game would stay silent.
        sound->PlayMusic(MusicCase::Home);
        sound->PlayMusic(MusicCase::Game);
        sound->FadeOutMusic(duration);
        EXPECT_EQ(Channel().volume, 0.0f) << duration;
        EXPECT_FALSE(music->IsPlaying()) << duration;
    }
    sound->PlayMusic(MusicCase::Home);
    sound->FadeOutMusic(10);
    // A tenth of the ten-second fade has passed: 0.7 * 0.9 = 0.63. Half of the next fade then
    // gives 0.315; one that started again from 0.7 would give 0.35, outside the tolerance.
    Step(60);
    sound->FadeOutMusic(1);  // starts from what the first left
    Step(30);
    EXPECT_NEAR(Channel().volume, 0.63f * 0.5f, 0.02f);
}

TEST_F(SoundManagerTest, TheFadeWaitsWhileTheGameIsPaused) {
    ASSERT_NO_FATAL_FAILURE(Load());
    sound->PlayMusic(MusicCase::Home);
    sound->FadeOutMusic(1);
    Step(30);
    const float volume = Channel().volume;
    Platform::Time::SetTimeScale(0);
    // Twice the length of the whole fade, so a fade running on unscaled time would have ended
    // here. The 31 frames after the pause complete the 30 from before it.
    Step(120);
    EXPECT_EQ(Channel().volume, volume);
    Platform::Time::SetTimeScale(1);
    Step(31);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SoundManagerTest, VolumesAreClampedAndNotSaved) {
    ASSERT_NO_FATAL_FAILURE(Load());
    sound->PlayMusic(MusicCase::Home);
    sound->SetMusicVolume(1.5f);
    EXPECT_EQ(sound->musicVolume, 1.0f);
    EXPECT_EQ(Channel().volume, 1.0f) << "applied to the channel at once";
    sound->SetSFXVolume(-0.2f);
    EXPECT_EQ(sound->sfxVolume, 0.0f);
    sound->SetSFXVolume(0.5f);
    sound->PlayOpenMountain();
    EXPECT_EQ(audio.events().back().volume, 0.5f);
    // The keys were absent before Load(), so this also shows that reading the defaults does not
    // write them back.
    EXPECT_FALSE(engine->prefs().HasKey("music_volume_key"));
    EXPECT_FALSE(engine->prefs().HasKey("sound_volume_key"));
}

TEST_F(SoundManagerTest, EachEffectSoundsItsClipOnTopOfTheOthersWithItsVibration) {
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Case {
        void (SoundManager::*play)();
        const char* clip;  // nullptr: no sound
        // The vibrations one call should cause, in order; empty when the effect has none.
        std::vector<HapticPreset> haptic;
    };
    const Case cases[] = {
        {&SoundManager::PlayUIClick, "Audio/ui_click", {HapticPreset::LightImpact}},
        {&SoundManager::PlayCollectLight, "Audio/light_collect", {HapticPreset::LightImpact}},
        {&SoundManager::PlayCollectLightFly, "Audio/light_collect_fly", {}},
        {&SoundManager::PlayOpenMountain, "Audio/open_mountain", {HapticPreset::Success}},
        {&SoundManager::PlayBirdDie, "Audio/bird_die", {HapticPreset::Warning}},
        {&SoundManager::PlayMonsterHit, "Audio/monster_hit", {}},
        {&SoundManager::PlayPowerWarning, nullptr, {HapticPreset::MediumImpact}},
    };
    for (const bool vibration : {true, false}) {
        // The scene is not loaded again between passes, so the switch has to take effect on a
        // manager that is already running.
        engine->prefs().SetInt("shake_toggle_key", vibration ? 1 : 0);
        for (const Case& c : cases) {
            audio.ClearEvents();
            haptics.Clear();
            // Through std::invoke: gcc 12's UBSan miscompiles (sound->*c.play)() on a fixture member
            // (it reports a null fixture and then crashes); clang's and an uninstrumented build are fine.
            std::invoke(c.play, *sound);
            // Called twice with no frame between, so the first sound is still on when the second
            // starts. A stop or restart would add an event, and the total would exceed the two
            // one-shots.
            std::invoke(c.play, *sound);
            const std::vector<std::string> expected = c.clip ? std::vector<std::string>{c.clip, c.clip}
                                                             : std::vector<std::string>{};
            EXPECT_EQ(audio.OneShots(), expected) << (c.clip ? c.clip : "power warning");
            EXPECT_EQ(audio.events().size(), expected.size()) << "effects never stop one another";
            std::vector<HapticPreset> felt;
            // With vibration on, two UI clicks should give LightImpact twice; with it off the list
            // stays empty while the sounds are still expected.
            if (vibration)
                for (int i = 0; i < 2; ++i) felt.insert(felt.end(), c.haptic.begin(), c.haptic.end());
            EXPECT_EQ(haptics.played(), felt) << (c.clip ? c.clip : "power warning") << " vibration " << vibration;
        }
    }
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItsOwnObject) {
    ASSERT_NO_FATAL_FAILURE(Load());
    engine->scene().CreateObject("Again").AddComponent<SoundManager>();
    // The newcomer is gone after one step, and Instance still points to the first manager.
    Step();
    EXPECT_EQ(engine->scene().Find("Again"), nullptr);
    EXPECT_EQ(SoundManager::Instance, sound);
}

TEST(ShakeManagerTest, VibratesOnlyWhileTheSavedSwitchIsOneReadAtEveryCall) {
    // The order of these three matters: locals are destroyed in reverse, so the engine goes first
    // and the device outlives the scope that refers to it.
    Platform::HapticsRecordingDevice haptics;
    Platform::ScopedHapticsDevice scope(haptics);
    Platform::Engine engine;
    struct Case {
        void (*shake)();
        HapticPreset preset;
    };
    const Case cases[] = {{&ShakeManager::ShakeLight, HapticPreset::LightImpact},
                          {&ShakeManager::ShakeMedium, HapticPreset::MediumImpact},
                          {&ShakeManager::ShakeSuccess, HapticPreset::Success},
                          {&ShakeManager::ShakeWarning, HapticPreset::Warning}};
    for (const Case& c : cases) {
        haptics.Clear();
        // The previous case left the switch at 1, so the key is removed to test the absent state
        // again.
        engine.prefs().DeleteKey("shake_toggle_key");
        c.shake();  // absent counts as on
        engine.prefs().SetInt("shake_toggle_key", 0);
        c.shake();
        // Any value other than 1 counts as off, not just 0.
        engine.prefs().SetInt("shake_toggle_key", 2);
        c.shake();
        engine.prefs().SetInt("shake_toggle_key", 1);
        c.shake();
        // Four calls, two vibrations: the ones made with the key absent and with it at 1.
        EXPECT_EQ(haptics.played(), (std::vector<HapticPreset>{c.preset, c.preset}));
    }
}

}  // namespace
}  // namespace Quillfen::GameLogic

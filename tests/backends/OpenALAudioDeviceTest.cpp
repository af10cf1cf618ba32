// The real OpenAL path. OpenAL Soft picks its output driver once per process, from
// ALSOFT_DRIVERS, so each case runs in a child process of its own: "null" mixes into nothing at
// real-time pace, an unknown driver name leaves the machine without an output device.
#include "backends/openal/OpenALAudioDevice.h"

#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "backends/openal/MusicFade.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace Platform {
namespace {

// Counts the failed checks of the child process and becomes its exit code, so the parent sees
// success only when it is zero. Check itself does not stop the run.
int failures = 0;
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    ++failures;
}

int WarningCount(const LogCapture& log) {
    int count = 0;
    for (const LogLine& line : log.Lines()) count += line.level == LogLevel::Warning;
    return count;
}

// One device and one voice run through the whole sequence, so each step starts from the state the
// last one left; moving a step changes the counts expected after it.
void PlayOnTheNullOutput() {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    LogCapture log;
    std::unique_ptr<OpenALAudioDevice> device = OpenALAudioDevice::Open();
    Check(device != nullptr, "the null driver opens");
    // A failed check only adds to the count, so the null device has to be caught here before it is
    // used.
    if (!device) return;
    const Resources assets(DUSKCROW_ASSET_DIR);
    const AudioClipHandle music = AudioClip::Load(assets, "Audio/music_home");  // Ogg Vorbis
    const AudioClipHandle click = AudioClip::Load(assets, "Audio/ui_click");    // WAV, 60 ms
    Check(music && click, "the shipped clips load");
    if (!music || !click) return;

    const AudioDevice::Voice voice = device->OpenVoice();
    device->Play(voice, music, 0.5f, true);
    Check(device->IsPlaying(voice), "the music plays");
    Check(device->GainNow(voice) == 0, "music starts from silence");
    device->Update(MusicFade::KSeconds / 2);
    // Half the fade times the voice's volume: 0.5 * 0.5 = 0.25.
    Check(std::abs(device->GainNow(voice) - 0.25f) < 1e-4f, "halfway through its fade-in, half its volume");
    device->Update(MusicFade::KSeconds);
    Check(std::abs(device->GainNow(voice) - 0.5f) < 1e-4f, "after its fade-in, its volume");

    device->Play(voice, music, 0.5f, true);
    Check(device->IsPlaying(voice) && device->GainNow(voice) == 0, "a switch starts the new music from silence");
    Check(device->FadesOutPlaying() == 1, "while the old one fades out");
    // Each of these replaces music still at gain 0, which can be cut without a click, so no
    // further fades pile up beside the first.
    for (int i = 0; i < 6; ++i) device->Play(voice, music, 0.5f, true);
    Check(device->FadesOutPlaying() == 1, "switches before the new music is heard cut only silence");
    // Brings the current music to full volume, so the next Play has something audible to fade out.
    device->Update(MusicFade::KSeconds);
    device->Play(voice, music, 0.5f, true);
    device->Update(MusicFade::KSeconds);
    // The earlier fade is gone by now, and the one just begun has reached zero but keeps its
    // source until the following Update.
    Check(device->FadesOutPlaying() == 1, "a faded-out source sounds, silent, for one more frame");
    device->Update(1.0f / 60);
    Check(device->FadesOutPlaying() == 0 && device->GainNow(voice) == 0.5f, "a fade ends after its time");
    device->Stop(voice);
    // IsPlaying turns false at once, although the old source is still sounding its fade.
    Check(!device->IsPlaying(voice) && device->FadesOutPlaying() == 1, "a stop fades the music out");
    device->Update(MusicFade::KSeconds);
    device->Update(1.0f / 60);
    Check(device->FadesOutPlaying() == 0, "and then it is silent");

    {
        // The engine's frames drive the fade, in real time, also while the game is paused.
        ScopedAudioDevice installed(*device);
        Engine engine;
        // With a time scale of zero, game time stands still, so a fade driven by it would stay at
        // gain 0.
        engine.clock().SetTimeScale(0);
        device->Play(voice, music, 0.5f, true);
        for (int frame = 0; frame < 3; ++frame) engine.Tick(1.0f / 60);
        // Three frames make 3 / 60 = 0.05 s, which has to cover the whole fade.
        Check(device->GainNow(voice) == 0.5f, "three frames fade the music in");
    }

    device->SetVolume(voice, 0.1f);
    // Asks for three more than the limit; the count has to stop at the limit.
    for (int i = 0; i < OpenALAudioDevice::KMaxOneShotsPerVoice + 3; ++i) device->PlayOneShot(voice, click, 1);
    Check(device->OneShotsPlaying(voice) == OpenALAudioDevice::KMaxOneShotsPerVoice, "one-shots overlay, up to the limit");
    // One-shots are cut at once, unlike the music, which gets a fade.
    device->Stop(voice);
    Check(!device->IsPlaying(voice) && device->OneShotsPlaying(voice) == 0, "stop silences clip and one-shots");

    device->Play(voice, click, 1, false);
    bool ended = false;
    // The clip lasts 60 ms and the null output runs in real time, so a few rounds normally do. The
    // cap of 100 rounds, about 2 s, keeps a clip that does not end from hanging the test.
    for (int i = 0; i < 100 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ended = !device->IsPlaying(voice);
    }
    Check(ended, "a clip played once ends by itself");

    auto bogus = std::make_shared<AudioClip>();
    bogus->name = "Audio/bogus";
    bogus->filePath = "/nonexistent/bogus.wav";
    // Taken just before the two plays, so the check below counts only the warnings they cause.
    const int before = WarningCount(log);
    device->Play(voice, bogus, 1, true);
    device->PlayOneShot(voice, bogus, 1);
    Check(!device->IsPlaying(voice), "an undecodable clip stays silent");
    // Both plays use the same clip, and the second must not repeat the warning of the first.
    Check(WarningCount(log) == before + 1, "an undecodable clip is reported once");
    device->CloseVoice(voice);
    device->Play(voice, music, 1, true);
    // Playing on a closed voice has to be ignored, not crash or revive the voice.
    Check(!device->IsPlaying(voice), "a closed voice plays nothing");
}

// Failing to open has to give a null device and one warning, after which an audio source can still
// be set up, played and ticked in an engine without sound.
void StartWithoutAnOutputDevice() {
    ::setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
    LogCapture log;
    std::unique_ptr<OpenALAudioDevice> device = OpenALAudioDevice::Open();
    Check(device == nullptr, "no device without an output");
    Check(WarningCount(log) == 1, "exactly one warning");
    // The game goes on with the silent device.
    Engine engine;
    AudioSource& source = engine.scene().CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(AudioClip::Load(Resources(DUSKCROW_ASSET_DIR), "Audio/music_game"));
    source.SetLoop(true);
    source.Play();
    engine.Tick(1.0f / 60);
    // The source was told to loop, so it cannot simply have reached its end: it reports not
    // playing because no device plays it.
    Check(!source.IsPlaying(), "silence");
}

TEST(OpenALAudioDeviceTest, PlaysLoopsOneShotsAndStopsOnTheNullOutput) {
    // In this style the child runs the test binary afresh instead of going on from a fork, so it
    // inherits no threads or audio state from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child leaves through _Exit, which runs no destructors and flushes no streams; the flush
    // before it keeps the messages of failed checks.
    EXPECT_EXIT(
        {
            PlayOnTheNullOutput();
            std::fflush(stderr);
            std::_Exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OpenALAudioDeviceTest, NoOutputDeviceGivesOneWarningAndASilentGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartWithoutAnOutputDevice();
            std::fflush(stderr);
            std::_Exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Platform

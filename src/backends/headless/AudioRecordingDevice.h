#pragma once
// An audio device that plays nothing and writes down what it was asked, for the tests and the
// headless runner. It has no clock: a clip played without looping counts as playing until it is
// stopped. What it writes down holds the clip itself, whose name it shows, and goes into room made
// up front, so recording a game's sounds allocates nothing while it plays.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Platform {

class AudioRecordingDevice final : public AudioDevice {
public:
    struct Event {
        enum class Kind { Play, OneShot, Stop };
        Kind kind = Kind::Play;
        Voice voice = 0;
        AudioClipHandle played;  // none for Stop
        std::string_view clip;   // the clip's resource path (the name `played` keeps); empty for Stop
        float volume = 0;
        bool loop = false;
        double time = 0;  // seconds of game time when asked; 0 with no clock running
    };
    struct VoiceState {
        AudioClipHandle played;  // of the last Play
        std::string_view clip;   // its resource path
        float volume = 0;  // now, after any later SetVolume
        bool loop = false;
        bool playing = false;
    };

    // A whole scripted game records about a thousand sounds; more only grows the list.
    static constexpr std::size_t KReservedEvents = 4096;

    AudioRecordingDevice() { events_.reserve(KReservedEvents); }

    Voice OpenVoice() override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClipHandle& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    bool IsPlaying(Voice voice) const override;
    void PlayOneShot(Voice voice, const AudioClipHandle& clip, float volume) override;

    // Plays, one-shots and stops in call order; volume changes only update the voice.
    const std::vector<Event>& events() const { return events_; }
    // Nothing for a voice never opened or already closed.
    const VoiceState* voiceState(Voice voice) const;
    // The one-shots so far, by clip path, in order.
    std::vector<std::string> OneShots() const;
    void ClearEvents() { events_.clear(); }

private:
    std::map<Voice, VoiceState> voices_;
    std::vector<Event> events_;
    Voice lastVoice_ = 0;
};

}  // namespace Platform

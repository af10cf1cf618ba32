#pragma once
// An audio device that plays nothing and writes down what it was asked, for the tests and the
// headless runner. It has no clock: a clip played without looping counts as playing until it is
// stopped.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Platform {

class AudioRecordingDevice final : public AudioDevice {
public:
    struct Event {
        enum class Kind { Play, OneShot, Stop };
        Kind kind = Kind::Play;
        Voice voice = 0;
        std::string clip;  // the clip's resource path; empty for Stop
        float volume = 0;
        bool loop = false;
        double time = 0;  // seconds of game time when asked; 0 with no clock running
    };
    struct VoiceState {
        std::string clip;  // of the last Play
        float volume = 0;  // now, after any later SetVolume
        bool loop = false;
        bool playing = false;
    };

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

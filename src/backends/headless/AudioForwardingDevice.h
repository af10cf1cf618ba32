#pragma once
// An audio device that passes every call on to another device and writes it down as the
// recording device does, so that a page opened for tests can say what it played. The device it
// passes to may come later (the page opens its audio after the first frame): a voice opened
// before then stays silent, as it would on no device.
#include <map>

#include "backends/headless/AudioRecordingDevice.h"

namespace Platform {

class AudioForwardingDevice final : public AudioDevice {
public:
    void SetTarget(AudioDevice* target) { target_ = target; }
    const AudioRecordingDevice& record() const { return record_; }

    Voice OpenVoice() override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClipHandle& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    // The target's answer: the record would call a clip playing until it is stopped.
    bool IsPlaying(Voice voice) const override;
    void PlayOneShot(Voice voice, const AudioClipHandle& clip, float volume) override;
    void Preload(const AudioClipHandle& clip) override {
        if (target_) target_->Preload(clip);
    }
    void Update(float realDeltaSeconds) override;

private:
    // The target's voice for one of ours, 0 for a voice with none.
    Voice TargetVoice(Voice voice) const;

    AudioRecordingDevice record_;  // its voices are the ones handed out
    AudioDevice* target_ = nullptr;
    std::map<Voice, Voice> targetVoices_;
};

}  // namespace Platform

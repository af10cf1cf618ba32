/*
 * Keeps one pointer to the installed device and falls back to a silent one while it is null, so
 * callers of Current need no check. The pointer is borrowed: whoever installs a device keeps it
 * alive until another takes its place.
 */
#include "platform/audio/AudioDevice.h"

namespace Platform {
namespace {

class SilentAudioDevice final : public AudioDevice {
public:
    // The first voice is 1, because 0 names none.
    Voice OpenVoice() override { return ++lastVoice_; }
    void CloseVoice(Voice) override {}
    void Play(Voice, const AudioClipHandle&, float, bool) override {}
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}
    void SetLoop(Voice, bool) override {}
    bool IsPlaying(Voice) const override { return false; }
    void PlayOneShot(Voice, const AudioClipHandle&, float) override {}

private:
    Voice lastVoice_ = 0;
};

SilentAudioDevice silence;
AudioDevice* current = nullptr;

}  // namespace

void AudioDevice::PreloadHeldClips() {
    AudioClip::ForEachHeld([this](const AudioClipHandle& clip) { Preload(clip); });
}

AudioDevice& AudioDevice::Current() { return current ? *current : silence; }

AudioDevice* AudioDevice::SetCurrent(AudioDevice* device) {
    AudioDevice* previous = current;
    current = device;
    return previous;
}

}  // namespace Platform

#pragma once
// What the game's sounds go through: voices (one per AudioSource) that play a clip, looping or
// once, plus one-shot overlays that do not cut each other off. A backend implements it (OpenAL on
// the desktop); the headless runner and the tests record instead. With no device installed the
// game is silent.
#include "platform/audio/AudioClip.h"

namespace Platform {

class AudioDevice {
public:
    using Voice = int;  // 0 names no voice

    virtual ~AudioDevice() = default;

    virtual Voice OpenVoice() = 0;
    // Stops the voice and forgets it.
    virtual void CloseVoice(Voice voice) = 0;
    // From the start, replacing whatever the voice's clip was.
    virtual void Play(Voice voice, const AudioClipHandle& clip, float volume, bool loop) = 0;
    // The voice's clip and its one-shots.
    virtual void Stop(Voice voice) = 0;
    // Of the voice's clip, at once, also while it plays.
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetLoop(Voice voice, bool loop) = 0;
    // The voice's clip, one-shots aside.
    virtual bool IsPlaying(Voice voice) const = 0;
    // Plays `clip` once on top of whatever the voice plays.
    virtual void PlayOneShot(Voice voice, const AudioClipHandle& clip, float volume) = 0;
    // Makes `clip` ready to play at once (a device that decodes does it now), so that no frame of
    // play waits for a file: called for the scene's sounds as it loads and as awaited files arrive.
    virtual void Preload(const AudioClipHandle& clip) { (void)clip; }
    // Preloads every clip held anywhere.
    void PreloadHeldClips();
    // Once a frame with the real (unscaled) time since the last, for what the device does over
    // time, such as fading music, so that it goes on while the game is paused.
    virtual void Update(float realDeltaSeconds) { (void)realDeltaSeconds; }

    // The installed device, or a silent one. Never null.
    static AudioDevice& Current();
    // Installs `device` (nullptr: silence) and returns the one installed before. The device must
    // outlive every AudioSource that used it.
    static AudioDevice* SetCurrent(AudioDevice* device);
};

// Installs a device for the life of the scope and puts the previous one back. Declare it before
// the engine, so that the engine's sources are gone when it ends.
class ScopedAudioDevice {
public:
    explicit ScopedAudioDevice(AudioDevice& device) : previous_(AudioDevice::SetCurrent(&device)) {}
    ~ScopedAudioDevice() { AudioDevice::SetCurrent(previous_); }
    ScopedAudioDevice(const ScopedAudioDevice&) = delete;
    ScopedAudioDevice& operator=(const ScopedAudioDevice&) = delete;

private:
    AudioDevice* previous_;
};

}  // namespace Platform

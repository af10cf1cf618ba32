#pragma once
// A sound channel on a scene object: one clip at a time (looping or once) with its volume, plus
// one-shot overlays. It plays through the audio device installed when it is first used. Hiding
// or destroying its object stops it.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace Platform {

class AudioSource : public Component {
public:
    void Describe(Fields& fields) override;
    void OnDisable() override;
    void OnDestroy() override;

    const AudioClipHandle& clip() const { return clip_; }
    // A new clip waits for the next Play; the old one stops.
    void SetClip(AudioClipHandle clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // Clamped to 0..1; a playing clip changes at once.
    void SetVolume(float volume);

    // The clip from its start; nothing without a clip. An awaited clip starts when it arrives.
    void Play();
    // Starts the clip a Play left waiting for its file, now that it is there.
    void ClipArrived();
    // The clip and the one-shots.
    void Stop();
    bool IsPlaying() const;
    // `clip` once over whatever plays, at volume() x volumeScale.
    void PlayOneShot(const AudioClipHandle& clip, float volumeScale = 1.0f);

    AudioDevice::Voice voice() const { return voice_; }

private:
    AudioDevice& Device();

    AudioClipHandle clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    AudioDevice* device_ = nullptr;
    AudioDevice::Voice voice_ = 0;
    bool playsOnArrival_ = false;
};

}  // namespace Platform

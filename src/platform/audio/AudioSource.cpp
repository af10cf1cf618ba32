/*
 * Takes its device and voice on first use: Play and PlayOneShot go through Device(), while the
 * other methods leave the device alone until then. playsOnArrival_ remembers a Play made while the
 * clip was awaited; ClipArrived acts on it, and stopping, disabling or changing the clip clears
 * it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/base/Math.h"
#include "platform/core/Fields.h"

namespace Platform {

void AudioSource::Describe(Fields& fields) {
    AudioClipField(fields, "clip", clip_);
    fields.Field("loop", loop_);
    fields.Field("volume", volume_, FieldRule::Unit);
}

AudioDevice& AudioSource::Device() {
    if (!device_) {
        device_ = &AudioDevice::Current();
        voice_ = device_->OpenVoice();
    }
    return *device_;
}

void AudioSource::OnDisable() {
    playsOnArrival_ = false;
    if (device_) device_->Stop(voice_);
}

void AudioSource::OnDestroy() {
    if (device_) device_->CloseVoice(voice_);
    device_ = nullptr;
    voice_ = 0;
}

void AudioSource::SetClip(AudioClipHandle clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    playsOnArrival_ = false;
    if (device_) device_->Stop(voice_);
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (device_) device_->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (device_) device_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    playsOnArrival_ = clip_->awaited;
    // Device() runs before voice_ is read as an argument, so a first Play passes the voice just
    // opened.
    if (!playsOnArrival_) Device().Play(voice_, clip_, volume_, loop_);
}

void AudioSource::ClipArrived() {
    if (playsOnArrival_ && clip_ && !clip_->awaited) Play();
}

void AudioSource::Stop() {
    playsOnArrival_ = false;
    if (device_) device_->Stop(voice_);
}

bool AudioSource::IsPlaying() const { return device_ && device_->IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClipHandle& clip, float volumeScale) {
    // A one-shot whose clip is still awaited is dropped, not kept for later.
    if (!clip || clip->awaited || !isActiveAndEnabled()) return;
    Device().PlayOneShot(voice_, clip, volume_ * Clamp01(volumeScale));
}

}  // namespace Platform

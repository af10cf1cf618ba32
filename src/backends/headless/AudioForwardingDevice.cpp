/*
 * Keeps a record of the audio calls while sounding them on a target device. Callers hold voice
 * numbers issued by record_, and targetVoices_ translates these to the target's own numbers, so
 * the two may differ. Calls that change a voice reach the record first, then the target if the
 * voice has a counterpart there.
 */
#include "backends/headless/AudioForwardingDevice.h"

namespace Platform {

AudioDevice::Voice AudioForwardingDevice::OpenVoice() {
    const Voice voice = record_.OpenVoice();
    // With no target yet nothing is stored, so the voice is recorded but never sounds. If voice 1
    // was opened that way, voice 2 may map to the target's voice 1.
    if (target_) targetVoices_[voice] = target_->OpenVoice();
    return voice;
}

void AudioForwardingDevice::CloseVoice(Voice voice) {
    record_.CloseVoice(voice);
    // The lookup has to come before the erase, which drops the only link to the target's voice.
    if (const Voice target = TargetVoice(voice)) target_->CloseVoice(target);
    targetVoices_.erase(voice);
}

void AudioForwardingDevice::Play(Voice voice, const AudioClipHandle& clip, float volume, bool loop) {
    record_.Play(voice, clip, volume, loop);
    if (const Voice target = TargetVoice(voice)) target_->Play(target, clip, volume, loop);
}

void AudioForwardingDevice::Stop(Voice voice) {
    record_.Stop(voice);
    if (const Voice target = TargetVoice(voice)) target_->Stop(target);
}

void AudioForwardingDevice::SetVolume(Voice voice, float volume) {
    record_.SetVolume(voice, volume);
    if (const Voice target = TargetVoice(voice)) target_->SetVolume(target, volume);
}

void AudioForwardingDevice::SetLoop(Voice voice, bool loop) {
    record_.SetLoop(voice, loop);
    if (const Voice target = TargetVoice(voice)) target_->SetLoop(target, loop);
}

bool AudioForwardingDevice::IsPlaying(Voice voice) const {
    const Voice target = TargetVoice(voice);
    return target && target_->IsPlaying(target);
}

void AudioForwardingDevice::PlayOneShot(Voice voice, const AudioClipHandle& clip, float volume) {
    record_.PlayOneShot(voice, clip, volume);
    if (const Voice target = TargetVoice(voice)) target_->PlayOneShot(target, clip, volume);
}

void AudioForwardingDevice::Update(float realDeltaSeconds) {
    if (target_) target_->Update(realDeltaSeconds);
}

AudioDevice::Voice AudioForwardingDevice::TargetVoice(Voice voice) const {
    const auto found = targetVoices_.find(voice);
    // A target that could not open a voice answers 0, which is stored and then treated like a
    // missing entry.
    return found == targetVoices_.end() ? 0 : found->second;
}

}  // namespace Platform

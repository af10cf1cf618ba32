/*
 * Keeps two records of the calls made to it: the present state of each open voice, and a list of
 * plays, stops and one-shots stamped with game time. Calls on a voice that is not open are ignored
 * and leave no event.
 */
#include "backends/headless/AudioRecordingDevice.h"

#include "platform/time/Clock.h"

namespace Platform {
namespace {

double Now() {
    const Clock* clock = Clock::Current();
    return clock ? clock->time() : 0.0;
}

}  // namespace

AudioDevice::Voice AudioRecordingDevice::OpenVoice() {
    // Counting up before use makes the first voice 1, so 0 is never an open one, and a closed
    // voice's number is not handed out again.
    voices_[++lastVoice_] = {};
    return lastVoice_;
}

void AudioRecordingDevice::CloseVoice(Voice voice) { voices_.erase(voice); }

void AudioRecordingDevice::Play(Voice voice, const AudioClipHandle& clip, float volume, bool loop) {
    const auto found = voices_.find(voice);
    // A null clip changes nothing: what the voice was playing still counts as playing.
    if (found == voices_.end() || !clip) return;
    found->second = {clip, clip->name, volume, loop, true};
    events_.push_back({Event::Kind::Play, voice, clip, clip->name, volume, loop, Now()});
}

void AudioRecordingDevice::Stop(Voice voice) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    found->second.playing = false;
    // Recorded even if the voice was already silent; the volume and loop are those it had when
    // stopped.
    events_.push_back({Event::Kind::Stop, voice, nullptr, {}, found->second.volume, found->second.loop, Now()});
}

void AudioRecordingDevice::SetVolume(Voice voice, float volume) {
    if (const auto found = voices_.find(voice); found != voices_.end()) found->second.volume = volume;
}

void AudioRecordingDevice::SetLoop(Voice voice, bool loop) {
    if (const auto found = voices_.find(voice); found != voices_.end()) found->second.loop = loop;
}

bool AudioRecordingDevice::IsPlaying(Voice voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && found->second.playing;
}

void AudioRecordingDevice::PlayOneShot(Voice voice, const AudioClipHandle& clip, float volume) {
    if (!voices_.contains(voice) || !clip) return;
    // The voice's own state is left alone, so a one-shot never makes IsPlaying true.
    events_.push_back({Event::Kind::OneShot, voice, clip, clip->name, volume, false, Now()});
}

const AudioRecordingDevice::VoiceState* AudioRecordingDevice::voiceState(Voice voice) const {
    const auto found = voices_.find(voice);
    // The pointer is good until that voice is closed; opening others does not move it.
    return found == voices_.end() ? nullptr : &found->second;
}

std::vector<std::string> AudioRecordingDevice::OneShots() const {
    std::vector<std::string> clips;
    for (const Event& event : events_)
        if (event.kind == Event::Kind::OneShot) clips.emplace_back(event.clip);
    return clips;
}

}  // namespace Platform

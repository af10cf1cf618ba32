/*
 * Plays clips through OpenAL, giving each voice one main source and a list of one-shot sources,
 * while decoded buffers are shared by file path. Looping clips are ramped to avoid clicks: Play
 * starts them silent and Update raises them, and a loop being replaced or stopped is handed, still
 * sounding, to one of the spare sources in fadesOut_, which Update lowers and then stops. Update
 * therefore has to run regularly, or new loops stay silent and old ones never end.
 */
#include "backends/openal/OpenALAudioDevice.h"

#include <utility>

#include <AL/al.h>
#include <AL/alc.h>

#include "backends/openal/MusicFade.h"
#include "platform/audio/AudioFile.h"
#include "platform/base/Log.h"

namespace Platform {
namespace {

// Sounds play at the listener: the game has no positional audio.
unsigned NewSource() {
    ALuint source = 0;
    // Clears any earlier error, so the check below speaks only for this source.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    return source;
}

bool SourcePlaying(unsigned source) {
    // 0 stands for no source, and asking OpenAL about it would raise an error.
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("no audio output device; the game plays without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Each failure undoes just what was made before it, the context ahead of its device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("the audio output device cannot be used; the game plays without sound");
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(device, context, name ? name : ""));
}

OpenALAudioDevice::OpenALAudioDevice(ALCdevice* device, ALCcontext* context, std::string name)
    : device_(device), context_(context), name_(std::move(name)) {
    // The spare sources are taken before any voice can use up the supply. One that cannot be made
    // stays 0, and FreeFadeOut passes over it.
    for (FadeOut& fade : fadesOut_) fade.source = NewSource();
}

OpenALAudioDevice::~OpenALAudioDevice() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context is released from use before it is destroyed, and the device is closed
    // last.
    for (auto& [voice, sources] : voices_) {
        alDeleteSources(1, &sources.main);
        if (!sources.oneShots.empty())
            alDeleteSources(static_cast<ALsizei>(sources.oneShots.size()), sources.oneShots.data());
    }
    for (FadeOut& fade : fadesOut_)
        if (fade.source) alDeleteSources(1, &fade.source);
    for (auto& [file, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

OpenALAudioDevice::VoiceSources* OpenALAudioDevice::Find(Voice voice) {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

const OpenALAudioDevice::VoiceSources* OpenALAudioDevice::Find(Voice voice) const {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

AudioDevice::Voice OpenALAudioDevice::OpenVoice() {
    const unsigned source = NewSource();
    if (!source) {
        Log::Warning("no more OpenAL sources; a sound channel stays silent");
        return 0;
    }
    voices_[++lastVoice_] = {source, {}, 1, false, false, 0};
    return lastVoice_;
}

void OpenALAudioDevice::CloseVoice(Voice voice) {
    VoiceSources* sources = Find(voice);
    if (!sources) return;
    // Closing cuts the voice at once, with no fade. A loop it handed over earlier belongs to
    // fadesOut_ and still fades to its end.
    alSourceStop(sources->main);
    alDeleteSources(1, &sources->main);
    for (unsigned& oneShot : sources->oneShots) {
        alSourceStop(oneShot);
        alDeleteSources(1, &oneShot);
    }
    voices_.erase(voice);
}

unsigned OpenALAudioDevice::BufferFor(const AudioClipHandle& clip) {
    if (!clip) return 0;
    // Successes and failures are both remembered by path, so a file is decoded once, and a bad one
    // is warned about once rather than at every play.
    if (const auto found = buffers_.find(clip->filePath); found != buffers_.end()) return found->second;
    if (undecodable_.contains(clip->filePath)) return 0;
    std::string why;
    const std::optional<AudioSamples> samples = AudioFile::Load(clip->filePath, clip->format, why);
    ALuint buffer = 0;
    if (samples) {
        alGetError();
        alGenBuffers(1, &buffer);
        // The size is in bytes: 2000 samples of 16 bits make 4000.
        alBufferData(buffer, samples->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples->samples.data(),
                     static_cast<ALsizei>(samples->samples.size() * sizeof(std::int16_t)), samples->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            // Deleting the name 0 is allowed, so this also covers the case where no buffer was
            // generated.
            alDeleteBuffers(1, &buffer);
            buffer = 0;
            why = "OpenAL refused its samples";
        }
    }
    if (!buffer) {
        Log::Warning("cannot play the sound " + clip->filePath + ": " + why);
        undecodable_.insert(clip->filePath);
        return 0;
    }
    buffers_.emplace(clip->filePath, buffer);
    return buffer;
}

void OpenALAudioDevice::Preload(const AudioClipHandle& clip) {
    // An awaited clip is passed over: decoding it now could fail and put its path among the
    // undecodable ones, which BufferFor does not try again.
    if (clip && !clip->awaited) BufferFor(clip);
}

// Prefers an idle spare. With all of them busy it cuts the one furthest along, as that is the
// least audible: of fades 0.01 and 0.03 seconds in, the second is down to a quarter of its
// starting gain. The returned entry may still hold the old fade's values, so the caller must set
// them all.
OpenALAudioDevice::FadeOut* OpenALAudioDevice::FreeFadeOut() {
    FadeOut* closestToSilence = nullptr;
    for (FadeOut& fade : fadesOut_) {
        if (!fade.source) continue;
        if (!fade.active) return &fade;
        if (!closestToSilence || fade.elapsed > closestToSilence->elapsed) closestToSilence = &fade;
    }
    if (closestToSilence) alSourceStop(closestToSilence->source);
    return closestToSilence;
}

void OpenALAudioDevice::FadeOutMain(VoiceSources& sources) {
    // Only a sounding loop is faded; any other clip is left for the caller to stop outright.
    if (!sources.looping || !SourcePlaying(sources.main)) return;
    ALfloat gain = 0;
    alGetSourcef(sources.main, AL_GAIN, &gain);
    if (gain <= 0) return;  // cutting silence makes no click
    FadeOut* fade = FreeFadeOut();
    if (!fade) return;  // no spare source: the clip is cut as before
    // The sounding source moves to the fade and plays on without a break, while the voice takes
    // the spare and can start another clip at once. The voice's main source changes here, so an id
    // read earlier must not be used afterwards.
    std::swap(fade->source, sources.main);
    // The fade starts from the actual gain, not the voice's volume: a clip at volume 0.8 caught
    // halfway through its fade-in sinks from 0.4, without a jump.
    fade->startGain = gain;
    fade->elapsed = 0;
    fade->silent = false;
    fade->active = true;
}

void OpenALAudioDevice::ApplyMainGain(const VoiceSources& sources) const {
    const float share = sources.fadingIn ? MusicFade::In(sources.fadeInElapsed) : 1;
    alSourcef(sources.main, AL_GAIN, sources.volume * share);
}

void OpenALAudioDevice::Play(Voice voice, const AudioClipHandle& clip, float volume, bool loop) {
    VoiceSources* sources = Find(voice);
    if (!sources) return;
    // The first play of a file decodes it here, before the old clip is touched.
    const unsigned buffer = BufferFor(clip);
    FadeOutMain(*sources);
    // OpenAL rejects a new buffer on a playing source, so it is stopped first. After a hand-over
    // this is the spare source, not the one fading.
    alSourceStop(sources->main);
    // Buffer 0 detaches the old one, so a clip that cannot be played leaves the voice silent
    // instead of keeping the previous clip.
    alSourcei(sources->main, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(sources->main, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    sources->volume = volume;
    sources->looping = loop;
    sources->fadingIn = loop;
    sources->fadeInElapsed = 0;
    // Set before playback starts, so a loop begins at gain 0 and not with whatever the source had
    // last.
    ApplyMainGain(*sources);
    if (buffer) alSourcePlay(sources->main);
}

void OpenALAudioDevice::Stop(Voice voice) {
    VoiceSources* sources = Find(voice);
    if (!sources) return;
    // Has to come before the stop below, which then hits the spare source while the loop fades
    // elsewhere. IsPlaying is false at once, though the fade can still be heard.
    FadeOutMain(*sources);
    sources->fadingIn = false;
    alSourceStop(sources->main);
    for (unsigned oneShot : sources->oneShots) alSourceStop(oneShot);
}

void OpenALAudioDevice::Update(float realDeltaSeconds) {
    for (auto& [voice, sources] : voices_) {
        if (!sources.fadingIn) continue;
        // At 0.016 seconds a frame the 0.04 second ramp gives shares of 0.4, 0.8 and then 1. Once
        // it is done ApplyMainGain uses exactly the full volume.
        sources.fadeInElapsed += realDeltaSeconds;
        sources.fadingIn = !MusicFade::Done(sources.fadeInElapsed);
        ApplyMainGain(sources);
    }
    for (FadeOut& fade : fadesOut_) {
        if (!fade.active) continue;
        // With the same frames a fade-out goes 0.6, 0.2, 0, and the fourth update stops the source
        // and frees it for reuse.
        if (fade.silent) {
            alSourceStop(fade.source);
            fade.active = false;
            continue;
        }
        fade.elapsed += realDeltaSeconds;
        alSourcef(fade.source, AL_GAIN, fade.startGain * MusicFade::Out(fade.elapsed));
        // Stopped a frame after it reaches silence: stopping at once would cut what the mixer is
        // still ramping down.
        fade.silent = MusicFade::Done(fade.elapsed);
    }
}

float OpenALAudioDevice::GainNow(Voice voice) const {
    const VoiceSources* sources = Find(voice);
    if (!sources) return 0;
    ALfloat gain = 0;
    // What OpenAL has now, so during a fade-in it is below the volume asked for.
    alGetSourcef(sources->main, AL_GAIN, &gain);
    return gain;
}

int OpenALAudioDevice::FadesOutPlaying() const {
    int count = 0;
    for (const FadeOut& fade : fadesOut_) count += fade.active && SourcePlaying(fade.source) ? 1 : 0;
    return count;
}

void OpenALAudioDevice::SetVolume(Voice voice, float volume) {
    VoiceSources* sources = Find(voice);
    if (!sources) return;
    sources->volume = volume;
    // A fade-in under way goes on towards the new volume: halfway through, 0.5 sets a gain of
    // 0.25.
    ApplyMainGain(*sources);
}

void OpenALAudioDevice::SetLoop(Voice voice, bool loop) {
    VoiceSources* sources = Find(voice);
    if (!sources) return;
    // Also decides whether a later Stop or Play fades this clip out. No fade-in is started here.
    sources->looping = loop;
    alSourcei(sources->main, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALAudioDevice::IsPlaying(Voice voice) const {
    const VoiceSources* sources = Find(voice);
    return sources && SourcePlaying(sources->main);
}

void OpenALAudioDevice::PlayOneShot(Voice voice, const AudioClipHandle& clip, float volume) {
    VoiceSources* sources = Find(voice);
    if (!sources) return;
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return;
    // A finished one-shot source is reused; with all of them sounding, a new one is made, and
    // past the limit the oldest is cut.
    unsigned source = 0;
    for (std::size_t i = 0; i < sources->oneShots.size(); ++i) {
        if (SourcePlaying(sources->oneShots[i])) continue;
        source = sources->oneShots[i];
        // Taken out here and put back at the end below, which keeps the list in order of starting,
        // so its front is always the oldest.
        sources->oneShots.erase(sources->oneShots.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    if (!source && static_cast<int>(sources->oneShots.size()) < KMaxOneShotsPerVoice) source = NewSource();
    // Reached at the limit and also when OpenAL has no source left. If this voice has no one-shot
    // source to take over, the sound is dropped.
    if (!source) {
        if (sources->oneShots.empty()) return;
        source = sources->oneShots.front();
        sources->oneShots.erase(sources->oneShots.begin());
    }
    sources->oneShots.push_back(source);
    // A source taken over may still be sounding, and it must be stopped before it can get another
    // buffer.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
}

int OpenALAudioDevice::OneShotsPlaying(Voice voice) const {
    const VoiceSources* sources = Find(voice);
    if (!sources) return 0;
    int count = 0;
    for (unsigned source : sources->oneShots) count += SourcePlaying(source) ? 1 : 0;
    return count;
}

}  // namespace Platform

#pragma once
// The desktop's sound: OpenAL Soft. Each voice is one OpenAL source for its clip plus a few
// sources for its one-shots; a clip's samples are decoded and uploaded once, on its first play.
// Looping clips (the music) fade in and out over a few frames so that they never start, stop or
// switch with a click; the outgoing one finishes its fade on a source of its own.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Platform {

class OpenALAudioDevice final : public AudioDevice {
public:
    static constexpr int KMaxOneShotsPerVoice = 16;  // a further one-shot cuts the oldest

    // The default output, or nothing after one warning when there is none (a machine without a
    // sound card): the game then plays silent.
    static std::unique_ptr<OpenALAudioDevice> Open();
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    Voice OpenVoice() override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClipHandle& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    bool IsPlaying(Voice voice) const override;
    void PlayOneShot(Voice voice, const AudioClipHandle& clip, float volume) override;
    void Preload(const AudioClipHandle& clip) override;
    void Update(float realDeltaSeconds) override;

    const std::string& deviceName() const { return name_; }
    // One-shots of `voice` still sounding.
    int OneShotsPlaying(Voice voice) const;
    // The gain the voice's clip plays at this moment, its fade included.
    float GainNow(Voice voice) const;
    // Music still fading out after a stop or a switch.
    int FadesOutPlaying() const;

private:
    static constexpr int KMaxFadesOut = 4;  // a further one cuts the one closest to silence

    struct VoiceSources {
        unsigned main = 0;
        std::vector<unsigned> oneShots;  // oldest first
        float volume = 1;
        bool looping = false;
        bool fadingIn = false;
        float fadeInElapsed = 0;
    };
    // A source of its own, swapped with a voice's main source when that one must fade out.
    struct FadeOut {
        unsigned source = 0;
        float startGain = 0;
        float elapsed = 0;
        bool silent = false;
        bool active = false;
    };
    OpenALAudioDevice(ALCdevice_struct* device, ALCcontext_struct* context, std::string name);
    // 0 when the clip cannot be decoded; that is logged once per file.
    unsigned BufferFor(const AudioClipHandle& clip);
    VoiceSources* Find(Voice voice);
    const VoiceSources* Find(Voice voice) const;
    // Moves a sounding looping clip of the voice to a fade-out and gives the voice a silent source.
    void FadeOutMain(VoiceSources& sources);
    FadeOut* FreeFadeOut();
    void ApplyMainGain(const VoiceSources& sources) const;

    ALCdevice_struct* device_;    // OpenAL's ALCdevice
    ALCcontext_struct* context_;  // OpenAL's ALCcontext
    std::string name_;
    std::map<Voice, VoiceSources> voices_;
    std::array<FadeOut, KMaxFadesOut> fadesOut_{};
    std::map<std::string, unsigned> buffers_;  // by file
    std::set<std::string> undecodable_;
    Voice lastVoice_ = 0;
};

}  // namespace Platform

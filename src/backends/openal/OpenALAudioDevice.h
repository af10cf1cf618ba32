#pragma once
// The desktop's sound: OpenAL Soft. Each voice is one OpenAL source for its clip plus a few
// sources for its one-shots; a clip's samples are decoded and uploaded once, on its first play.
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

    const std::string& deviceName() const { return name_; }
    // One-shots of `voice` still sounding.
    int OneShotsPlaying(Voice voice) const;

private:
    struct VoiceSources {
        unsigned main = 0;
        std::vector<unsigned> oneShots;  // oldest first
    };
    OpenALAudioDevice(ALCdevice_struct* device, ALCcontext_struct* context, std::string name);
    // 0 when the clip cannot be decoded; that is logged once per file.
    unsigned BufferFor(const AudioClipHandle& clip);
    VoiceSources* Find(Voice voice);
    const VoiceSources* Find(Voice voice) const;

    ALCdevice_struct* device_;    // OpenAL's ALCdevice
    ALCcontext_struct* context_;  // OpenAL's ALCcontext
    std::string name_;
    std::map<Voice, VoiceSources> voices_;
    std::map<std::string, unsigned> buffers_;  // by file
    std::set<std::string> undecodable_;
    Voice lastVoice_ = 0;
};

}  // namespace Platform

#pragma once
// Reading sound files: 8/16/24-bit integer or 32-bit float PCM WAV, and Ogg Vorbis
// (stb_vorbis). The header alone for clips, every sample for the audio device.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform {

struct AudioInfo {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frameCount = 0;
};

struct AudioSamples {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // interleaved, channels x frames
};

class AudioFile {
public:
    // Nothing, with the reason in `why`, when the file is missing, damaged (see MediaCheck),
    // malformed, or has more than two channels.
    static std::optional<AudioInfo> ReadInfo(const std::string& path, AudioFormat format, std::string& why);
    static std::optional<AudioSamples> Load(const std::string& path, AudioFormat format, std::string& why);
    // The file's bytes already in memory; checked the same way before any decoder sees them.
    static std::optional<AudioSamples> Decode(std::string_view bytes, AudioFormat format, std::string& why);
};

}  // namespace Platform

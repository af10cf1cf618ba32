/*
 * Reads WAV and Ogg Vorbis files into a common form: channel count, sample rate and interleaved
 * 16-bit samples. ReadInfo stops at the header facts, while Load goes through the same checks
 * first and then reads the samples, so both refuse the same unsupported layouts. WAV is parsed
 * here by walking its chunks; Ogg is left to stb_vorbis. Failures return nothing and put the
 * reason in the caller's string.
 */
#include "platform/AudioFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

// The one translation unit that holds stb_vorbis's code: Debian ships the whole library as this
// header, compiled wherever it is included without STB_VORBIS_HEADER_ONLY.
#include <stb/stb_vorbis.h>

namespace Platform {
namespace {

constexpr std::uint16_t KWavePcm = 1;
constexpr std::uint16_t KWaveFloat = 3;
constexpr std::uint16_t KWaveExtensible = 0xFFFE;

// Little-endian, whatever the machine's own order. The top byte is widened to unsigned first,
// because shifting a value of 128 or more by 24 would not fit a signed int. In U16, the bytes 0x44
// 0xAC give 0xAC44, which is 44100.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct WavLayout {
    std::uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::streamoff dataOffset = 0;
    std::uint32_t dataSize = 0;
};

// Walks the RIFF chunks up to "data"; the samples themselves are not read.
std::optional<WavLayout> ReadWavLayout(std::ifstream& in, std::string& why) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavLayout layout;
    bool haveFormat = false;
    unsigned char header[8];
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        const std::uint32_t size = U32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            // The fields read below reach up to byte 16, so a shorter chunk cannot be used;
            // leaving the loop here ends in the "no format chunk" reason.
            if (size < 16) break;
            unsigned char fmt[40] = {};
            // Chunks may be longer than the 40 bytes of interest. Only that much is read, and the
            // rest is skipped.
            const std::uint32_t keep = size < sizeof fmt ? size : sizeof fmt;
            if (!in.read(reinterpret_cast<char*>(fmt), keep)) break;
            // Chunks are padded to an even length, and the pad byte is not part of the size. A
            // size of 41 keeps 40 and skips 1 + 1 = 2 bytes; a size of 18 skips none.
            in.seekg(size - keep + (size & 1), std::ios::cur);
            layout.encoding = U16(fmt);
            layout.channels = U16(fmt + 2);
            layout.sampleRate = static_cast<int>(U32(fmt + 4));
            layout.bitsPerSample = U16(fmt + 14);
            // The extensible form names the real encoding in the first two bytes of its GUID.
            if (layout.encoding == KWaveExtensible && keep >= 26) layout.encoding = U16(fmt + 24);
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The samples cannot be interpreted without the format, and the walk does not come
            // back for a later one.
            if (!haveFormat) {
                why = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            // The stream now stands just behind the chunk header, so this is the position of the
            // first sample byte.
            layout.dataOffset = in.tellg();
            layout.dataSize = size;
            const bool pcm = layout.encoding == KWavePcm &&
                             (layout.bitsPerSample == 8 || layout.bitsPerSample == 16 || layout.bitsPerSample == 24);
            const bool floats = layout.encoding == KWaveFloat && layout.bitsPerSample == 32;
            if (!pcm && !floats) {
                why = "unsupported WAV encoding " + std::to_string(layout.encoding) + " with " +
                      std::to_string(layout.bitsPerSample) + " bits a sample";
                return std::nullopt;
            }
            if (layout.channels < 1 || layout.channels > 2) {
                why = std::to_string(layout.channels) + " channels (the game plays mono or stereo)";
                return std::nullopt;
            }
            if (layout.sampleRate <= 0) {
                why = "a sample rate of 0";
                return std::nullopt;
            }
            return layout;
        } else {
            // Unknown chunks are stepped over with their padding: a size of 7 moves 8 bytes. If
            // that leads past the end, the next header read fails and the loop ends.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    why = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

// Converts one sample, relying on ReadWavLayout having let through only 8, 16 and 24-bit PCM and
// 32-bit float. Eight-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and
// 255 becomes 32512. For 24 bits the lowest byte is dropped and the upper two are kept, sign
// included.
std::int16_t ToInt16(const unsigned char* p, const WavLayout& layout) {
    switch (layout.bitsPerSample) {
        case 8: return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16: return static_cast<std::int16_t>(U16(p));
        case 24: return static_cast<std::int16_t>(p[1] | (p[2] << 8));
        default: {
            float value = 0;
            std::memcpy(&value, p, sizeof value);
            if (!(value > -1.0f)) value = -1.0f;  // NaN lands here too
            // Both limits must be applied before the cast, since converting a float outside the
            // integer's range is undefined. Full scale maps to 32767 and -32767, and 0.5 is cut to
            // 16383.
            if (value > 1.0f) value = 1.0f;
            return static_cast<std::int16_t>(value * 32767.0f);
        }
    }
}

// The stream and the layout belong to the caller, so that Load can go on reading from the same
// open file, while ReadInfo simply lets them go.
std::optional<AudioInfo> WavInfo(const std::string& path, std::string& why, std::ifstream& in,
                                 std::optional<WavLayout>& layout) {
    in.open(path, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return std::nullopt;
    }
    layout = ReadWavLayout(in, why);
    if (!layout) return std::nullopt;
    // The layout checks guarantee at least one channel and 8 bits, so this is never 0. Stereo at
    // 16 bits takes 4 bytes a frame; a data size of 10 then counts as 2 frames and the odd 2 bytes
    // are ignored.
    const int frameBytes = layout->channels * layout->bitsPerSample / 8;
    return AudioInfo{layout->channels, layout->sampleRate, static_cast<std::int64_t>(layout->dataSize / frameBytes)};
}

std::optional<AudioInfo> OggInfo(const std::string& path, std::string& why) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!vorbis) {
        why = "not an Ogg Vorbis file (stb_vorbis error " + std::to_string(error) + ")";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // The length is asked for while the decoder is still open. Closing it before the channel check
    // releases it on both ways out.
    const AudioInfo result{info.channels, static_cast<int>(info.sample_rate),
                           static_cast<std::int64_t>(stb_vorbis_stream_length_in_samples(vorbis))};
    stb_vorbis_close(vorbis);
    if (result.channels < 1 || result.channels > 2) {
        why = std::to_string(result.channels) + " channels (the game plays mono or stereo)";
        return std::nullopt;
    }
    return result;
}

}  // namespace

std::optional<AudioInfo> AudioFile::ReadInfo(const std::string& path, AudioFormat format, std::string& why) {
    if (format == AudioFormat::Ogg) return OggInfo(path, why);
    std::ifstream in;
    std::optional<WavLayout> layout;
    return WavInfo(path, why, in, layout);
}

std::optional<AudioSamples> AudioFile::Load(const std::string& path, AudioFormat format, std::string& why) {
    if (format == AudioFormat::Ogg) {
        // Rejects a bad file or channel count with its own reason before the whole stream is
        // decoded; the file is opened again for the decoding.
        if (!OggInfo(path, why)) return std::nullopt;
        int channels = 0, sampleRate = 0;
        short* decoded = nullptr;
        const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &sampleRate, &decoded);
        if (frames < 0 || !decoded) {
            why = "the Ogg Vorbis stream cannot be decoded";
            return std::nullopt;
        }
        // The frame count is per channel, so 1000 stereo frames are 2000 values. They are copied
        // into the vector before the buffer, which stb_vorbis allocated with malloc, is freed.
        AudioSamples result{channels, sampleRate,
                            std::vector<std::int16_t>(decoded, decoded + static_cast<std::size_t>(frames) * channels)};
        std::free(decoded);
        return result;
    }
    std::ifstream in;
    std::optional<WavLayout> layout;
    const std::optional<AudioInfo> info = WavInfo(path, why, in, layout);
    if (!info) return std::nullopt;
    const int sampleBytes = layout->bitsPerSample / 8;
    const std::size_t count = static_cast<std::size_t>(info->frameCount) * info->channels;
    std::vector<unsigned char> bytes(count * sampleBytes);
    in.seekg(layout->dataOffset);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The header may promise more than the file holds; a short read is refused as a whole instead
    // of returning part of the sound.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        why = "the data chunk is cut short";
        return std::nullopt;
    }
    AudioSamples result{info->channels, info->sampleRate, std::vector<std::int16_t>(count)};
    // Each step moves by the source's sample width, 1 to 4 bytes, and the channels stay
    // interleaved.
    for (std::size_t i = 0; i < count; ++i) result.samples[i] = ToInt16(bytes.data() + i * sampleBytes, *layout);
    return result;
}

}  // namespace Platform

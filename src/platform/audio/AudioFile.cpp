/*
 * Turns WAV and Ogg Vorbis bytes into either header facts or interleaved 16-bit samples. ReadInfo
 * and Load both read the file through CheckedBytes; Load then passes the bytes to Decode, which
 * makes the Ogg check itself because it can also be called directly with bytes from memory. WAV
 * goes through ReadWavLayout, and WavFrames and the sample loop rely on the layout it returns
 * without checking again. Ogg goes to stb_vorbis. A failure returns nothing and leaves the reason
 * in `why`.
 */
#include "platform/audio/AudioFile.h"

#include <cstdlib>
#include <cstring>

#include "platform/resources/MediaCheck.h"

// The one translation unit that holds stb_vorbis's code: Debian ships the whole library as this
// header, compiled wherever it is included without STB_VORBIS_HEADER_ONLY.
#include <stb/stb_vorbis.h>

namespace Platform {
namespace {

constexpr std::uint16_t KWavePcm = 1;
constexpr std::uint16_t KWaveFloat = 3;
constexpr std::uint16_t KWaveExtensible = 0xFFFE;

// Builds the little-endian value byte by byte, so neither alignment nor the host's byte order
// matters: 44 AC 00 00 gives 44100. Widening before the shift keeps a high top byte out of a
// signed int.
std::uint32_t U32(const unsigned char* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct WavLayout {
    std::uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t dataOffset = 0;
    std::uint32_t dataSize = 0;
};

// A layout that passes has at least one channel and a known sample width, which gives WavFrames a
// nonzero divisor and ToInt16 a case for every width.
std::optional<std::string> WavFormatProblem(const WavLayout& layout) {
    const bool pcm = layout.encoding == KWavePcm &&
                     (layout.bitsPerSample == 8 || layout.bitsPerSample == 16 || layout.bitsPerSample == 24);
    const bool floats = layout.encoding == KWaveFloat && layout.bitsPerSample == 32;
    if (!pcm && !floats)
        return "unsupported WAV encoding " + std::to_string(layout.encoding) + " with " +
               std::to_string(layout.bitsPerSample) + " bits a sample";
    if (layout.channels < 1 || layout.channels > 2)
        return std::to_string(layout.channels) + " channels (the game plays mono or stereo)";
    // A stored rate of 2^31 or more is negative once cast to int, so it is refused here too.
    if (layout.sampleRate <= 0) return "a sample rate of 0";
    return std::nullopt;
}

// Walks the RIFF chunks up to "data"; every size is held against the bytes that follow it.
std::optional<WavLayout> ReadWavLayout(std::string_view bytes, std::string& why) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavLayout layout;
    bool haveFormat = false;
    // `at` must never pass the end, or this unsigned subtraction would wrap to a huge number.
    // Eight bytes are a chunk's id and size.
    for (std::size_t at = 12; bytes.size() - at >= 8;) {
        const std::uint32_t size = U32(p + at + 4);
        const std::size_t body = at + 8, left = bytes.size() - body;
        if (std::memcmp(p + at, "data", 4) == 0) {
            if (!haveFormat) {
                why = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            if (size > left) {
                why = "the data chunk claims " + std::to_string(size) + " bytes, but only " + std::to_string(left) +
                      " follow (cut short?)";
                return std::nullopt;
            }
            // The format is judged only once a data chunk turns up, so a file with neither a
            // usable format nor data reports the missing chunk.
            if (std::optional<std::string> problem = WavFormatProblem(layout)) {
                why = std::move(*problem);
                return std::nullopt;
            }
            layout.dataOffset = body;
            layout.dataSize = size;
            return layout;
        }
        // Any other chunk that overruns the file ends the walk; the reason then depends on whether
        // a format chunk was already read.
        if (size > left) break;
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            // The fields below reach up to byte 16 of the body, so a shorter chunk cannot hold
            // them.
            if (size < 16) break;
            layout.encoding = U16(p + body);
            layout.channels = U16(p + body + 2);
            layout.sampleRate = static_cast<int>(U32(p + body + 4));
            layout.bitsPerSample = U16(p + body + 14);
            // The extensible form names the real encoding in the first two bytes of its GUID.
            if (layout.encoding == KWaveExtensible && size >= 26) layout.encoding = U16(p + body + 24);
            haveFormat = true;
        }
        // RIFF pads chunks to an even length: a size of 5 moves 6 bytes past the body.
        at = body + size + (size & 1);
        // The pad byte after an odd last chunk may be absent, which puts `at` one past the end.
        if (at > bytes.size()) break;
    }
    why = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::int16_t ToInt16(const unsigned char* p, const WavLayout& layout) {
    switch (layout.bitsPerSample) {
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        case 8: return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16: return static_cast<std::int16_t>(U16(p));
        // Keeps the upper two of the three bytes; p[0], the least significant, is dropped.
        case 24: return static_cast<std::int16_t>(p[1] | (p[2] << 8));
        default: {
            float value = 0;
            // Copied rather than cast, because a sample can start at any address.
            std::memcpy(&value, p, sizeof value);
            if (!(value > -1.0f)) value = -1.0f;  // NaN lands here too
            if (value > 1.0f) value = 1.0f;
            // Scaling by 32767 keeps full volume in range: 1.0 gives 32767 and -1.0 gives -32767,
            // where 32768 would not fit.
            return static_cast<std::int16_t>(value * 32767.0f);
        }
    }
}

// A frame is one sample for each channel. 16-bit stereo takes 2 * 16 / 8 = 4 bytes, so 4002 bytes
// make 1000 frames and the odd 2 bytes are dropped.
std::int64_t WavFrames(const WavLayout& layout) {
    return layout.dataSize / static_cast<std::uint32_t>(layout.channels * layout.bitsPerSample / 8);
}

// WAV bytes need no check here, since ReadWavLayout tests each size itself.
std::optional<std::string> CheckedBytes(const std::string& path, AudioFormat format, std::string& why) {
    std::optional<std::string> bytes = MediaCheck::ReadFile(path, why);
    if (bytes && format == AudioFormat::Ogg) {
        if (std::optional<std::string> problem = MediaCheck::OggVorbisProblem(*bytes)) {
            why = std::move(*problem);
            return std::nullopt;
        }
    }
    return bytes;
}

// The caller must close the handle. The decoder reads from `bytes` in place, so they must outlive
// it.
stb_vorbis* OpenOgg(std::string_view bytes, std::string& why) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) why = "not an Ogg Vorbis file (stb_vorbis error " + std::to_string(error) + ")";
    return vorbis;
}

std::optional<AudioSamples> DecodeOgg(std::string_view bytes, std::string& why) {
    stb_vorbis* vorbis = OpenOgg(bytes, why);
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    AudioSamples result{channels, static_cast<int>(info.sample_rate), {}};
    // The checked length bounds what is reserved; decoding stops at the stream's real end.
    result.samples.reserve(static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(vorbis)) * static_cast<std::size_t>(channels));
    short buffer[4096];
    for (;;) {
        // The last argument counts shorts, but the result counts frames: a stereo call fills at
        // most 2048 frames, which is why the insert multiplies by the channels.
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, channels, buffer, 4096);
        if (frames <= 0) break;
        result.samples.insert(result.samples.end(), buffer, buffer + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    }
    stb_vorbis_close(vorbis);
    return result;
}

}  // namespace

std::optional<AudioInfo> AudioFile::ReadInfo(const std::string& path, AudioFormat format, std::string& why) {
    const std::optional<std::string> bytes = CheckedBytes(path, format, why);
    if (!bytes) return std::nullopt;
    if (format == AudioFormat::Ogg) {
        stb_vorbis* vorbis = OpenOgg(*bytes, why);
        if (!vorbis) return std::nullopt;
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        // The length is asked of the open handle, so this must come before the close. No samples
        // are decoded for it.
        const AudioInfo result{info.channels, static_cast<int>(info.sample_rate),
                               static_cast<std::int64_t>(stb_vorbis_stream_length_in_samples(vorbis))};
        stb_vorbis_close(vorbis);
        return result;
    }
    const std::optional<WavLayout> layout = ReadWavLayout(*bytes, why);
    if (!layout) return std::nullopt;
    return AudioInfo{layout->channels, layout->sampleRate, WavFrames(*layout)};
}

std::optional<AudioSamples> AudioFile::Load(const std::string& path, AudioFormat format, std::string& why) {
    const std::optional<std::string> bytes = CheckedBytes(path, format, why);
    if (!bytes) return std::nullopt;
    return Decode(*bytes, format, why);
}

std::optional<AudioSamples> AudioFile::Decode(std::string_view bytes, AudioFormat format, std::string& why) {
    if (format == AudioFormat::Ogg) {
        if (std::optional<std::string> problem = MediaCheck::OggVorbisProblem(bytes)) {
            why = std::move(*problem);
            return std::nullopt;
        }
        return DecodeOgg(bytes, why);
    }
    const std::optional<WavLayout> layout = ReadWavLayout(bytes, why);
    if (!layout) return std::nullopt;
    const auto sampleBytes = static_cast<std::size_t>(layout->bitsPerSample / 8);
    // Counting whole frames keeps the last read inside the data chunk even when its size is not a
    // multiple of the frame.
    const std::size_t count = static_cast<std::size_t>(WavFrames(*layout)) * static_cast<std::size_t>(layout->channels);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + layout->dataOffset;
    AudioSamples result{layout->channels, layout->sampleRate, std::vector<std::int16_t>(count)};
    for (std::size_t i = 0; i < count; ++i) result.samples[i] = ToInt16(data + i * sampleBytes, *layout);
    return result;
}

}  // namespace Platform

// Any picture or sound file (the decoder is chosen at build time): checking and decoding never
// crash, and what decodes has the shape its header promised.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/AudioFile.h"
#include "platform/resources/ImageFile.h"
#include "platform/resources/MediaCheck.h"

namespace {

// Each build calls only one of the two checkers, and the attribute keeps the other from raising an
// unused-function warning.
[[maybe_unused]] void Picture(std::string_view bytes) {
    std::string why;
    const auto image = Platform::ImageFile::Decode(bytes, why);
    // A refusal is a normal outcome for random bytes; only a decoded result can break a promise.
    if (!image) return;
    const bool fits = image->width > 0 && image->height > 0 && image->width <= Platform::MediaCheck::KLargestSide &&
                      image->height <= Platform::MediaCheck::KLargestSide;
    // Four bytes per pixel, so 3 by 2 needs 24. The sides are widened before multiplying to keep
    // the product out of int range limits.
    if (!fits || image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4) std::abort();
}

[[maybe_unused]] void Sound(std::string_view bytes, Platform::AudioFormat format) {
    std::string why;
    const auto sound = Platform::AudioFile::Decode(bytes, format, why);
    if (!sound) return;
    // The channel count is tested first, so the remainder never divides by zero. Three samples in
    // two channels would be half a frame.
    if (sound->channels < 1 || sound->channels > 2 || sound->samples.size() % std::size_t(sound->channels) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
#if defined(FUZZ_PNG)
    Picture(bytes);
#elif defined(FUZZ_WAV)
    Sound(bytes, Platform::AudioFormat::Wav);
#else
    Sound(bytes, Platform::AudioFormat::Ogg);
#endif
    return 0;
}

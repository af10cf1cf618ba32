#pragma once
// Checks a picture or sound file before any decoder sees its bytes: every size and count its
// headers claim is held against the bytes actually there, and the checksums the formats carry
// must match, so a damaged or cut-short file is refused with a reason instead of reaching code
// that would trust it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class MediaCheck {
public:
    // Larger than any picture or sound the game ships; a bigger file is not read at all.
    static constexpr std::size_t KLargestFile = 64u << 20;
    // The widest or tallest picture any phone's GPU takes.
    static constexpr int KLargestSide = 8192;

    // The whole file, or nothing with the reason in `why`.
    static std::optional<std::string> ReadFile(const std::string& path, std::string& why);

    // Why the bytes are not a PNG the game can decode safely; nothing when they are.
    static std::optional<std::string> PngProblem(std::string_view bytes);
    // The same for an Ogg Vorbis file of one mono or stereo stream.
    static std::optional<std::string> OggVorbisProblem(std::string_view bytes);
};

}  // namespace Platform

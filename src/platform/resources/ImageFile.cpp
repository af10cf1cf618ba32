/*
 * Reads and writes PNG files through stb_image, whose code is compiled here. Bytes pass MediaCheck
 * before stb_image sees them, both for the size alone and for the pixels. Failures come back as an
 * empty optional with the reason in `why`, and decoded pixels are copied into a vector, so callers
 * have nothing of stb's to free.
 */
#include "platform/resources/ImageFile.h"

#include "platform/resources/MediaCheck.h"

// The one translation unit that holds stb_image's code; PNG is all the game ships.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Platform {

namespace {

// Serves ReadSize only; Load leaves the check to Decode, which would otherwise run the checksums
// twice.
std::optional<std::string> CheckedPng(const std::string& path, std::string& why) {
    std::optional<std::string> bytes = MediaCheck::ReadFile(path, why);
    if (!bytes) return std::nullopt;
    if (std::optional<std::string> problem = MediaCheck::PngProblem(*bytes)) {
        why = std::move(*problem);
        return std::nullopt;
    }
    return bytes;
}

const stbi_uc* Unsigned(std::string_view bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

}  // namespace

std::optional<ImageSize> ImageFile::ReadSize(const std::string& path, std::string& why) {
    const std::optional<std::string> bytes = CheckedPng(path, why);
    if (!bytes) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    // Reads the header without decoding pixels. The cast to int holds because ReadFile refuses
    // anything above KLargestFile.
    if (!stbi_info_from_memory(Unsigned(*bytes), static_cast<int>(bytes->size()), &width, &height, &channels)) {
        why = stbi_failure_reason();
        return std::nullopt;
    }
    return ImageSize{width, height};
}

std::optional<DecodedImage> ImageFile::Load(const std::string& path, std::string& why) {
    const std::optional<std::string> bytes = MediaCheck::ReadFile(path, why);
    if (!bytes) return std::nullopt;
    return Decode(*bytes, why);
}

std::optional<DecodedImage> ImageFile::Decode(std::string_view bytes, std::string& why) {
    if (std::optional<std::string> problem = MediaCheck::PngProblem(bytes)) {
        why = std::move(*problem);
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file stores; `channels` receives the
    // file's own count and is not used.
    unsigned char* pixels = stbi_load_from_memory(Unsigned(bytes), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        why = std::string("the PNG cannot be decoded: ") + stbi_failure_reason();
        return std::nullopt;
    }
    // Widened before multiplying, so the product is not computed in int; a 2 x 3 picture copies 24
    // bytes. stb's buffer may be freed only after this copy.
    DecodedImage image{width, height, std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
    stbi_image_free(pixels);
    return image;
}

bool ImageFile::SavePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    // The row stride of width * 4 means the caller's rows must be packed without padding.
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace Platform

/*
 * Wraps stb_image for reading an image's size, decoding it to RGBA bytes and writing RGBA bytes as
 * PNG.
 */
#include "platform/ImageFile.h"

// The one translation unit that holds stb_image's code; PNG is all the game ships.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Platform {

std::optional<ImageSize> ImageFile::ReadSize(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // Reads the header only, without decoding pixels.
    if (!stbi_info(path.c_str(), &width, &height, &channels) || width <= 0 || height <= 0) return std::nullopt;
    return ImageSize{width, height};
}

std::optional<DecodedImage> ImageFile::Load(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // The 4 forces RGBA output; channels receives the file's own count.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    // Widening before multiplying avoids int overflow; a 2 by 3 image copies 24 bytes.
    DecodedImage image{width, height, std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return image;
}

bool ImageFile::SavePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    // The last argument is the row stride in bytes, so rows must be tightly packed.
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace Platform

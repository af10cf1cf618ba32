#pragma once
// PNG files (stb_image): the size for sprites, the pixels for the renderer, and writing for
// screenshots and tests.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct ImageSize {
    int width = 0, height = 0;
};

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows top to bottom, 4 bytes a pixel
};

class ImageFile {
public:
    // Nothing, with the reason in `why`, when the file is missing or not a PNG that can be
    // decoded safely (see MediaCheck).
    static std::optional<ImageSize> ReadSize(const std::string& path, std::string& why);
    static std::optional<DecodedImage> Load(const std::string& path, std::string& why);
    static std::optional<DecodedImage> Decode(std::string_view bytes, std::string& why);
    // `rgba` rows top to bottom; false when the file cannot be written.
    static bool SavePng(const std::string& path, int width, int height, const unsigned char* rgba);
};

}  // namespace Platform

/*
 * Turns image files and pixel arrays into GL textures and owns them until it is destroyed, which
 * needs the GL context still current. Get answers from a map keyed by path and loads on a miss,
 * while Upload keeps its ids in a separate list. Both go through UploadPixels, which premultiplies
 * the colours and notes which textures are fully opaque.
 */
#include "backends/gl/GlTextures.h"

#include <vector>

#include "platform/base/Log.h"
#include "platform/resources/ImageFile.h"
#include "platform/resources/Resources.h"

namespace Platform::Gl {

GlTextures::~GlTextures() {
    // Files that failed to load are stored with id 0 and own no texture.
    for (const auto& [path, id] : byPath_)
        if (id) glDeleteTextures(1, &id);
    for (const GLuint id : made_) glDeleteTextures(1, &id);
}

GLuint GlTextures::Get(const std::string& path) {
    if (path.empty()) return 0;  // a sprite whose picture was refused
    if (const auto found = byPath_.find(path); found != byPath_.end()) return found->second;
    // A picture still on its way draws nothing until it is there.
    if (const Resources* assets = Resources::Current(); assets && assets->IsAwaited(path)) return 0;
    GLuint id = 0;
    std::string why;
    if (std::optional<DecodedImage> image = ImageFile::Load(path, why))
        id = UploadPixels(image->width, image->height, image->rgba.data());
    else
        Log::Error("cannot load the texture '" + path + "' (" + why + "); its sprites are not drawn");
    // Failures are stored too, so later frames neither read the file nor log again.
    byPath_.emplace(path, id);
    return id;
}

GLuint GlTextures::Upload(int width, int height, const unsigned char* rgba) {
    const GLuint id = UploadPixels(width, height, rgba);
    made_.push_back(id);
    return id;
}

GLuint GlTextures::UploadPixels(int width, int height, const unsigned char* rgba) {
    // Premultiplied, so linear filtering never bleeds the colour of transparent pixels.
    std::vector<unsigned char> pixels(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    bool opaque = true;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        opaque = opaque && alpha == 255;
        // Adding 127 rounds to the nearest value: 3 at alpha 128 is 384 / 255 = 1.5 and becomes 2,
        // where plain division gives 1.
        for (std::size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<unsigned char>((pixels[i + c] * alpha + 127) / 255);
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    UseLinearClampedSampling();
    // Inserted in place to keep the list sorted, which the binary search in IsOpaque depends on.
    if (opaque) opaque_.insert(std::upper_bound(opaque_.begin(), opaque_.end(), id), id);
    return id;
}

void UseLinearClampedSampling() {
    // GL's default minifying filter expects mipmaps; without them the texture would be incomplete
    // and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace Platform::Gl

#pragma once
// Textures by file, uploaded on first use (premultiplied alpha, linear filtering, clamped: the
// subset WebGL 1 allows for any size), plus the few the renderer draws itself.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <GLES2/gl2.h>

namespace Platform::Gl {

// The bound 2D texture samples linearly and clamps at its edges: the sampling WebGL 1 allows for
// textures of any size.
void UseLinearClampedSampling();

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // 0 when the file cannot be read; that is logged once and remembered. 0, neither logged nor
    // remembered, while the file is awaited.
    GLuint Get(const std::string& path);
    // A 4-byte-a-pixel picture the renderer made (rows top to bottom, straight alpha).
    GLuint Upload(int width, int height, const unsigned char* rgba);

    std::size_t loadedCount() const { return byPath_.size(); }
    // Every pixel of the texture has full alpha: what it is drawn over cannot show through.
    bool IsOpaque(GLuint id) const { return std::binary_search(opaque_.begin(), opaque_.end(), id); }

private:
    GLuint UploadPixels(int width, int height, const unsigned char* rgba);

    std::map<std::string, GLuint, std::less<>> byPath_;
    std::vector<GLuint> made_;
    std::vector<GLuint> opaque_;  // sorted
};

}  // namespace Platform::Gl

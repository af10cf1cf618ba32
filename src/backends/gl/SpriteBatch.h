#pragma once
// Textured, tinted quads collected into one vertex buffer and drawn with as few calls as the
// texture changes allow. The buffers are made once; a frame only refills them.
#include <array>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "backends/gl/GlProgram.h"
#include "platform/base/Math.h"

namespace Platform::Gl {

// Column-major 3x3, world (or pixel) coordinates to clip space.
using ViewMatrix = std::array<float, 9>;

class SpriteBatch {
public:
    static constexpr int KMaxQuads = 2048;  // per draw call; 16-bit indices hold 16384 vertices

    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Init(std::string& error);

    // `light` is multiplied over lit quads, sampled at the fragment's pixel times `lightScale`.
    void Begin(const ViewMatrix& view, GLuint light, Vec2 lightScale);
    // Corners counter-clockwise from the bottom-left; v runs down the texture.
    void Quad(GLuint texture, const std::array<Vec2, 4>& corners, float u0, float vBottom, float u1, float vTop,
              Color color, bool lit);
    void End();
    // Draws what is collected now, before a change of GL state such as the scissor box.
    void Flush();

    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct Vertex {
        float x, y, u, v;
        unsigned char r, g, b, a;
        float lit;
    };

    GlProgram program_;
    GLint viewUniform_ = -1, textureUniform_ = -1, lightUniform_ = -1, lightScaleUniform_ = -1;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    int drawCalls_ = 0;
};

}  // namespace Platform::Gl

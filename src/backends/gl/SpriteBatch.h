#pragma once
// Textured, tinted quads collected into one vertex buffer and drawn with as few calls as can be:
// a draw call samples up to KTextureSlots textures, each quad naming its slot, so quads of
// different pictures in a row share one call (each call costs the page more main-thread time
// than the quads in it). The buffers are made once; a frame only refills them.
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
    // Texture units 0..6 for the quads' pictures, unit 7 for the light: OpenGL ES 2 and WebGL 1
    // promise a fragment shader 8.
    static constexpr int KTextureSlots = 7;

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
        unsigned char slot, lit, unused[2];
    };
    // The slot `texture` is sampled from in the call being collected; it takes a free one, and
    // when none is free the quads so far are drawn first.
    unsigned char SlotOf(GLuint texture);

    GlProgram program_;
    GLint viewUniform_ = -1, lightScaleUniform_ = -1;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    std::array<GLuint, KTextureSlots> slots_{};  // the textures of the call being collected, 0 where free
    int slotsUsed_ = 0;
    std::array<GLuint, KTextureSlots> bound_{};  // what the units held at the last call
    int drawCalls_ = 0;
};

}  // namespace Platform::Gl

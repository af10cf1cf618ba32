/*
 * Gathers textured quads on the CPU and draws each run that shares a texture with one GL call.
 * Init builds the program and the buffers once; after that each pass is Begin, some Quad calls and
 * End. Quad only appends vertices, and Flush uploads and draws them, either because the texture
 * changed, the batch is full, the pass ended or the caller asked. Flush leans on the program,
 * buffers, attribute layout and active texture unit that Begin set, so other GL code must not
 * change them in between.
 */
#include "backends/gl/SpriteBatch.h"

#include <cstddef>

namespace Platform::Gl {
namespace {

const char* KVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_lit;
uniform mat3 u_view;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_lit;
void main() {
    vec3 p = u_view * vec3(a_position, 1.0);
    gl_Position = vec4(p.xy, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_lit = a_lit;
}
)";

// Textures hold premultiplied colour; the tint is straight and scales the whole pixel by its alpha.
const char* KFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_light;
uniform vec2 u_lightScale;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_lit;
void main() {
    vec4 texel = texture2D(u_texture, v_uv);
    vec4 color = vec4(texel.rgb * v_color.rgb, texel.a) * v_color.a;
    vec3 light = texture2D(u_light, gl_FragCoord.xy * u_lightScale).rgb;
    color.rgb *= mix(vec3(1.0), light, v_lit);
    gl_FragColor = color;
}
)";

// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128. Clamping comes
// first, as casting an out-of-range float to a byte is undefined.
unsigned char Byte(float channel) { return static_cast<unsigned char>(Clamp01(channel) * 255.0f + 0.5f); }

}  // namespace

// A zero name means Init never got as far as making that buffer. The deletes need the GL context
// still current.
SpriteBatch::~SpriteBatch() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool SpriteBatch::Init(std::string& error) {
    if (!program_.Build(KVertexShader, KFragmentShader, {"a_position", "a_uv", "a_color", "a_lit"}, error)) return false;
    viewUniform_ = program_.Uniform("u_view");
    textureUniform_ = program_.Uniform("u_texture");
    lightUniform_ = program_.Uniform("u_light");
    lightScaleUniform_ = program_.Uniform("u_lightScale");

    // Every batch starts at vertex 0, so one fixed index list serves them all. Quad 1 gets 4, 5,
    // 6, 4, 6, 7; the last quad ends at index 8191, well inside 16 bits.
    std::vector<GLushort> indices(static_cast<std::size_t>(KMaxQuads) * 6);
    for (int quad = 0; quad < KMaxQuads; ++quad) {
        const auto first = static_cast<GLushort>(quad * 4);
        const GLushort corners[6] = {first, static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                     first, static_cast<GLushort>(first + 2), static_cast<GLushort>(first + 3)};
        std::copy(corners, corners + 6, indices.begin() + quad * 6);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Only storage is set aside here. Flush overwrites its front part, so a batch must not outgrow
    // KMaxQuads * 4 vertices; Quad keeps to that.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(KMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    vertices_.reserve(static_cast<std::size_t>(KMaxQuads) * 4);
    return true;
}

void SpriteBatch::Begin(const ViewMatrix& view, GLuint light, Vec2 lightScale) {
    glUseProgram(program_.id());
    glUniformMatrix3fv(viewUniform_, 1, GL_FALSE, view.data());
    glUniform1i(textureUniform_, 0);
    glUniform1i(lightUniform_, 1);
    glUniform2f(lightScaleUniform_, lightScale.x, lightScale.y);
    // Unit 1 holds the light for the whole pass. Unit 0 is made active again afterwards, so that
    // the bind in Flush swaps the sprite texture and not the light.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, light);
    glActiveTexture(GL_TEXTURE0);

    // The vertex buffer has to be bound before the pointers below are set, since each pointer
    // remembers the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the bytes back to 0..1 for the shader, 255 becoming 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, lit)));
    glEnable(GL_BLEND);
    // Premultiplied blending: the source already carries its alpha, so it is added whole.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    vertices_.clear();
    texture_ = 0;
}

void SpriteBatch::Quad(GLuint texture, const std::array<Vec2, 4>& corners, float u0, float vBottom, float u1,
                       float vTop, Color color, bool lit) {
    // Flush must run before texture_ changes, because the collected quads belong to the old one.
    // Drawing order is kept, so textures A, B, A cost three calls.
    if (texture != texture_ || vertices_.size() >= static_cast<std::size_t>(KMaxQuads) * 4) {
        Flush();
        texture_ = texture;
    }
    const unsigned char r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    const float litFactor = lit ? 1.0f : 0.0f;
    // Both tables follow the corner order: bottom-left, bottom-right, top-right, top-left.
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y, us[i], vs[i], r,
                             g, b, a, litFactor});
}

void SpriteBatch::End() { Flush(); }

void SpriteBatch::Flush() {
    // Also the way out for the first quad after Begin, when texture_ is still 0 and nothing is
    // collected.
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    // Four vertices make six indices: two quads are 8 vertices, hence 12 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace Platform::Gl

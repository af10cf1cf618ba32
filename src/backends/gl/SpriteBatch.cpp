/*
 * Quads gather in a CPU-side vertex list, and each run of them becomes one indexed draw call. Init
 * has to succeed first; a pass is then Begin, any number of Quad calls, and End, which draws what
 * is left. Quad gets a texture slot from SlotOf and writes its number into the four vertices,
 * where the fragment shader picks the sampler by it. Flush binds the slots' textures, uploads the
 * vertices and draws, relying on the program, buffers and attribute pointers Begin set, so these
 * must not change in mid-pass.
 */
#include "backends/gl/SpriteBatch.h"

#include <cstddef>

namespace Platform::Gl {
namespace {

const char* KVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec2 a_slotLit;
uniform mat3 u_view;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_slotLit;
void main() {
    vec3 p = u_view * vec3(a_position, 1.0);
    gl_Position = vec4(p.xy, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_slotLit = a_slotLit;
}
)";

// Textures hold premultiplied colour; the tint is straight and scales the whole pixel by its alpha.
// GLSL ES 1.00 indexes an array of samplers by constants only, hence one branch a slot; all the
// fragments of a quad take the same one.
const char* KFragmentShader = R"(
precision mediump float;
uniform sampler2D u_textures[7];
uniform sampler2D u_light;
uniform vec2 u_lightScale;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_slotLit;
vec4 Texel() {
    float slot = v_slotLit.x;
    if (slot < 0.5) return texture2D(u_textures[0], v_uv);
    if (slot < 1.5) return texture2D(u_textures[1], v_uv);
    if (slot < 2.5) return texture2D(u_textures[2], v_uv);
    if (slot < 3.5) return texture2D(u_textures[3], v_uv);
    if (slot < 4.5) return texture2D(u_textures[4], v_uv);
    if (slot < 5.5) return texture2D(u_textures[5], v_uv);
    return texture2D(u_textures[6], v_uv);
}
void main() {
    vec4 texel = Texel();
    vec4 color = vec4(texel.rgb * v_color.rgb, texel.a) * v_color.a;
    vec3 light = texture2D(u_light, gl_FragCoord.xy * u_lightScale).rgb;
    color.rgb *= mix(vec3(1.0), light, v_slotLit.y);
    gl_FragColor = color;
}
)";

// The unit just past the picture slots, so binding pictures never displaces the light.
constexpr int KLightUnit = SpriteBatch::KTextureSlots;

// Adding 0.5 before the cast rounds to the nearest step instead of down: 0.5 gives 127.5 + 0.5 =
// 128.
unsigned char Byte(float channel) { return static_cast<unsigned char>(Clamp01(channel) * 255.0f + 0.5f); }

}  // namespace

// The names stay 0 until Init makes them, so a batch that never got that far makes no GL calls
// here.
SpriteBatch::~SpriteBatch() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool SpriteBatch::Init(std::string& error) {
    // The order of the names matters: Begin sets the attributes by number, 0 to 3, in this same
    // order.
    if (!program_.Build(KVertexShader, KFragmentShader, {"a_position", "a_uv", "a_color", "a_slotLit"}, error)) return false;
    viewUniform_ = program_.Uniform("u_view");
    lightScaleUniform_ = program_.Uniform("u_lightScale");
    // Which unit each sampler reads is the program's own state: set once.
    GLint units[KTextureSlots];
    for (int i = 0; i < KTextureSlots; ++i) units[i] = i;
    // glUniform calls write to the program in use, so it is selected before the samplers are set.
    glUseProgram(program_.id());
    glUniform1iv(program_.Uniform("u_textures"), KTextureSlots, units);
    glUniform1i(program_.Uniform("u_light"), KLightUnit);

    // The index pattern is the same for every quad, so it is written once for the largest batch.
    // Quad 2 starts at vertex 8 and gets 8, 9, 10 and 8, 10, 11: two triangles sharing a diagonal.
    // The highest index is 2047 * 4 + 3 = 8191, well within 16 bits.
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
    // Only reserves the storage. Flush fills it from the start with glBufferSubData, which cannot
    // grow it, so Quad must never collect more than KMaxQuads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(KMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    vertices_.reserve(static_cast<std::size_t>(KMaxQuads) * 4);
    // The light buffer's vertices have four attributes too: both leave them on.
    for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
    return true;
}

void SpriteBatch::Begin(const ViewMatrix& view, GLuint light, Vec2 lightScale) {
    glUseProgram(program_.id());
    glUniformMatrix3fv(viewUniform_, 1, GL_FALSE, view.data());
    glUniform2f(lightScaleUniform_, lightScale.x, lightScale.y);
    glActiveTexture(GL_TEXTURE0 + KLightUnit);
    glBindTexture(GL_TEXTURE_2D, light);
    // Flush binds slot 0 without selecting a unit, so unit 0 has to be the active one again.
    glActiveTexture(GL_TEXTURE0);

    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // is bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    // Not normalised, unlike the colour: slot 3 reaches the shader as 3.0 and is caught by its
    // test against 3.5, where a normalised 3 would arrive as about 0.012.
    glVertexAttribPointer(3, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, slot)));
    glEnable(GL_BLEND);
    // The shader's colour is already scaled by alpha, so the source factor is one; scaling by
    // alpha again would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The slots start afresh with each pass, but bound_ is kept: it describes the texture units,
    // which outlast a pass.
    vertices_.clear();
    slots_.fill(0);
    slotsUsed_ = 0;
}

unsigned char SpriteBatch::SlotOf(GLuint texture) {
    for (int i = 0; i < KTextureSlots; ++i)
        if (slots_[static_cast<std::size_t>(i)] == texture) return static_cast<unsigned char>(i);
    // The collected vertices carry slot numbers, so they must be drawn before a slot can stand for
    // another texture. Flush leaves the slots taken, hence the clearing here.
    if (slotsUsed_ == KTextureSlots) {
        Flush();
        slots_.fill(0);
        slotsUsed_ = 0;
    }
    // A free slot whose unit holds the texture already, else the first free one.
    int slot = -1;
    // A matching unit saves Flush a bind: with slots 1 and 3 free and the texture still on unit 3,
    // slot 3 is chosen over slot 1.
    for (int i = 0; i < KTextureSlots; ++i) {
        if (slots_[static_cast<std::size_t>(i)] != 0) continue;
        if (slot < 0) slot = i;
        if (bound_[static_cast<std::size_t>(i)] == texture) {
            slot = i;
            break;
        }
    }
    slots_[static_cast<std::size_t>(slot)] = texture;
    ++slotsUsed_;
    return static_cast<unsigned char>(slot);
}

void SpriteBatch::Quad(GLuint texture, const std::array<Vec2, 4>& corners, float u0, float vBottom, float u1,
                       float vTop, Color color, bool lit) {
    // This flush and the one inside SlotOf both come before any corner is added, so a quad is
    // never split between two draw calls.
    if (vertices_.size() >= static_cast<std::size_t>(KMaxQuads) * 4) Flush();
    const unsigned char slot = SlotOf(texture);
    const unsigned char r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    const unsigned char litFactor = lit ? 1 : 0;
    // Same order as the corners: bottom-left, bottom-right, top-right, top-left. Changing one
    // without the other would twist the picture.
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y, us[i], vs[i], r,
                             g, b, a, slot, litFactor, {0, 0}});
}

void SpriteBatch::End() { Flush(); }

// The slots stay as they are, so a flush for a change of scissor keeps the next quads' slots.
// Unit 0 is the active one between calls, where a picture loaded meanwhile binds its own, so it
// is bound every call; the others only when they change.
void SpriteBatch::Flush() {
    // With nothing collected no draw call is made or counted, so flushing twice in a row costs
    // nothing.
    if (vertices_.empty()) return;
    bool switched = false;
    for (int i = 1; i < KTextureSlots; ++i) {
        GLuint& bound = bound_[static_cast<std::size_t>(i)];
        if (slots_[static_cast<std::size_t>(i)] == 0 || bound == slots_[static_cast<std::size_t>(i)]) continue;
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, bound = slots_[static_cast<std::size_t>(i)]);
        switched = true;
    }
    if (switched) glActiveTexture(GL_TEXTURE0);
    if (slots_[0]) glBindTexture(GL_TEXTURE_2D, bound_[0] = slots_[0]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    // Four vertices stand for six indices, so 40 vertices draw 60. The null pointer means offset 0
    // in the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace Platform::Gl

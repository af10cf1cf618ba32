/*
 * Accumulates the frame's lights into an offscreen texture by adding one shaded quad per light
 * over the ambient colour. Init runs once with a GL context current; each frame then goes through
 * Begin, any number of AddLight calls and End. AddLight only gathers vertices on the CPU, and
 * Flush sends them in one draw call when the batch is full or the frame's lights are done. Flush
 * relies on the program, buffers, blending and framebuffer that Begin bound, so no other GL
 * drawing may change them in between.
 */
#include "backends/gl/LightBuffer.h"

#include <algorithm>
#include <cstddef>

#include "backends/gl/GlTextures.h"
#include "platform/base/Log.h"

namespace Platform::Gl {
namespace {

const char* KVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_offset;
attribute vec3 a_color;
attribute vec2 a_radii;
uniform mat3 u_view;
varying vec2 v_offset;
varying vec3 v_color;
varying vec2 v_radii;
void main() {
    vec3 p = u_view * vec3(a_position, 1.0);
    gl_Position = vec4(p.xy, 0.0, 1.0);
    v_offset = a_offset;
    v_color = a_color;
    v_radii = a_radii;
}
)";

// Full colour up to the inner radius, fading smoothly to nothing at the outer one: with radii 1
// and 3, a fragment at distance 2 gets half. Smoothstep is undefined when its edges meet, hence
// the small addition to the inner radius.
const char* KFragmentShader = R"(
precision mediump float;
varying vec2 v_offset;
varying vec3 v_color;
varying vec2 v_radii;
void main() {
    float d = length(v_offset);
    float falloff = 1.0 - smoothstep(v_radii.x, max(v_radii.y, v_radii.x + 0.0001), d);
    gl_FragColor = vec4(v_color * falloff, 1.0);
}
)";

}  // namespace

// Names still 0 were never created, so a buffer that was not initialised makes no GL delete calls
// here. Otherwise the context must still be current.
LightBuffer::~LightBuffer() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool LightBuffer::Init(std::string& error) {
    if (!program_.Build(KVertexShader, KFragmentShader, {"a_position", "a_offset", "a_color", "a_radii"}, error))
        return false;
    viewUniform_ = program_.Uniform("u_view");
    // The indices never change, so they are built once for a full batch. Quad 1 gets 4, 5, 6 and
    // 4, 6, 7: two triangles sharing a diagonal. The highest index is 1024 * 4 - 1 = 4095, which
    // fits 16 bits; raising KMaxLights past 16384 would not.
    std::vector<GLushort> indices(static_cast<std::size_t>(KMaxLights) * 6);
    for (int quad = 0; quad < KMaxLights; ++quad) {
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
    // Reserves room for a full batch without data; Flush overwrites the start of it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(KMaxLights * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    vertices_.reserve(static_cast<std::size_t>(KMaxLights) * 4);
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &texture_);
    // The sprite batch's vertices have four attributes too: both leave them on.
    for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
    return true;
}

bool LightBuffer::Resize(int width, int height) {
    // Halves each side but keeps at least one texel: 1280 x 720 becomes 640 x 360, and a height of
    // 1 stays 1 instead of becoming 0.
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    // Storage is reallocated only when the halved size changes, so most frames stop here with no
    // GL call.
    if (width == width_ && height == height_) return true;
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    UseLinearClampedSampling();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) Log::Error("the light buffer cannot be drawn into; lights will be missing");
    return complete;
}

void LightBuffer::Begin(int width, int height, const ViewMatrix& view, Color ambient) {
    // Sampling divides by the full screen size, not the halved one, because texture coordinates
    // run from 0 to 1: pixel 640 of 1280 samples at 0.5.
    Resize(width, height);
    // The buffer covers the same view as the screen, at half its pixels.
    sampleScale_ = {1.0f / static_cast<float>(std::max(1, width)), 1.0f / static_cast<float>(std::max(1, height))};
    // Bound here as well, since Resize leaves the framebuffer alone when the size is unchanged.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glClearColor(ambient.r, ambient.g, ambient.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_.id());
    glUniformMatrix3fv(viewUniform_, 1, GL_FALSE, view.data());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Locations 0 to 3 follow the order of the names given to Build in Init; the two lists and
    // Vertex must change together.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, dx)));
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, inner)));
    glEnable(GL_BLEND);
    // Plain addition, so overlapping lights brighten each other and the order they are drawn in
    // does not matter. Each channel stops at 1 in the 8-bit texture.
    glBlendFunc(GL_ONE, GL_ONE);
    vertices_.clear();
}

void LightBuffer::AddLight(Vec2 center, Color color, float intensity, float innerRadius, float outerRadius) {
    // The quad must cover the larger radius, or its edge would cut the disc off. A light at (10,
    // 5) with radii 1 and 3 spans (7, 2) to (13, 8).
    const float reach = std::max(innerRadius, outerRadius);
    if (reach <= 0 || intensity <= 0) return;
    // A full batch is drawn before the next light is added, so more than KMaxLights lights cost
    // extra draw calls rather than being lost.
    if (vertices_.size() >= static_cast<std::size_t>(KMaxLights) * 4) Flush();
    const Vec2 offsets[4] = {{-reach, -reach}, {reach, -reach}, {reach, reach}, {-reach, reach}};
    for (const Vec2 offset : offsets)
        vertices_.push_back({center.x + offset.x, center.y + offset.y, offset.x, offset.y, color.r * color.a * intensity,
                             color.g * color.a * intensity, color.b * color.a * intensity, innerRadius, outerRadius});
}

void LightBuffer::End() { Flush(); }

void LightBuffer::Flush() {
    if (vertices_.empty()) return;
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    // Four vertices make six indices: 3 lights are 12 vertices and 18 indices, read from the start
    // of the shared index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace Platform::Gl

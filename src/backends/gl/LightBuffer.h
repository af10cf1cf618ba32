#pragma once
// The dusk: an offscreen picture at half the screen's resolution, cleared to the ambient colour,
// with every point light added in as a soft disc. Sprites multiply it over themselves.
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "backends/gl/GlProgram.h"
#include "backends/gl/SpriteBatch.h"
#include "platform/base/Math.h"

namespace Platform::Gl {

class LightBuffer {
public:
    static constexpr int KMaxLights = 1024;  // per draw call

    LightBuffer() = default;
    ~LightBuffer();
    LightBuffer(const LightBuffer&) = delete;
    LightBuffer& operator=(const LightBuffer&) = delete;

    bool Init(std::string& error);

    // Draws into the buffer for a screen of `width` x `height` pixels; the caller restores its
    // own framebuffer and viewport afterwards.
    void Begin(int width, int height, const ViewMatrix& view, Color ambient);
    void AddLight(Vec2 center, Color color, float intensity, float innerRadius, float outerRadius);
    void End();

    GLuint texture() const { return texture_; }
    // What a fragment's pixel coordinate is multiplied by to sample the buffer.
    Vec2 sampleScale() const { return sampleScale_; }
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct Vertex {
        float x, y;            // world
        float dx, dy;          // from the light's centre, world units
        float r, g, b;         // colour times intensity; may pass 1
        float inner, outer;
    };
    bool Resize(int width, int height);
    void Flush();

    GlProgram program_;
    GLint viewUniform_ = -1;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    GLuint framebuffer_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
    Vec2 sampleScale_{};
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace Platform::Gl

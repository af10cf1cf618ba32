#pragma once
// Draws a scene as its main camera sees it, with OpenGL ES 2 calls only (WebGL 1 runs the same
// code): the dusk light buffer first, then every sprite and particle in sorting order, then the
// UI's canvases, then the overlay the front end asks for (the joystick). Lookups and buffers are
// kept between frames, so a frame allocates nothing once every texture, label and glyph it shows
// has been seen.
#include <span>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "backends/gl/GlTextures.h"
#include "backends/gl/LightBuffer.h"
#include "backends/gl/SpriteBatch.h"
#include "backends/gl/UiPass.h"
#include "platform/base/Math.h"
#include "platform/render/Renderer.h"

namespace Platform {
class Light2D;
class ParticleEffect;
class Scene;
class SceneObject;
class SpriteRenderer;
}  // namespace Platform

namespace Platform::Gl {

using RenderStats = Platform::RenderStats;
using OverlayShape = Platform::OverlayShape;

class GlRenderer final : public Renderer {
public:
    // Needs the GL context current; false with the reason in `error`.
    bool Init(std::string& error);

    // Into the bound framebuffer of `width` x `height` pixels.
    void Render(const Scene& scene, int width, int height, std::span<const OverlayShape> overlay = {}) override;
    void PrepareTextures(std::span<const std::string> files) override {
        for (const std::string& file : files) textures_.Get(file);
    }
    const RenderStats& stats() const override { return stats_; }

    // Blocks until the GPU has drawn what was queued, so a measurement counts the drawing itself.
    void WaitUntilDrawn() const override;

    // The last frame as RGBA rows from top to bottom, fully opaque.
    void ReadPixels(int width, int height, std::vector<unsigned char>& rgba) const override;

    // The UI's font; by default the game's own under the current engine's assets.
    void SetFontFile(std::string path) { ui_.SetFontFile(std::move(path)); }

    Color clearColor{0.09f, 0.07f, 0.14f, 1};  // behind everything, where no sprite is drawn

private:
    struct DrawItem {
        int sortingOrder;
        int sceneIndex;
        const SpriteRenderer* sprite;
        const ParticleEffect* particles;
    };
    void Collect(const SceneObject& object, int& sceneIndex);
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawParticles(const ParticleEffect& effect);
    void DrawOverlay(std::span<const OverlayShape> overlay, int width, int height);

    GlTextures textures_;
    SpriteBatch batch_;
    LightBuffer lightBuffer_;
    UiPass ui_;
    GLuint white_ = 0, dot_ = 0, disc_ = 0, ring_ = 0;
    std::vector<DrawItem> items_;
    std::vector<const Light2D*> lights_;
    RenderStats stats_;
    ViewMatrix worldView_{};  // of the frame being drawn
    bool warnedNoCamera_ = false;
};

}  // namespace Platform::Gl

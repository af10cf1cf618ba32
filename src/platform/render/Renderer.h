#pragma once
// What front ends draw a scene with, so that they need no graphics headers: the backend behind it
// is the shared GL renderer (backends/gl/MakeGlRenderer.h).
#include <span>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace Platform {

class Scene;

struct UiStats {
    int canvases = 0;
    int graphics = 0;  // images and texts drawn
    int glyphs = 0;
};

struct RenderStats {
    int drawCalls = 0;
    int sprites = 0;
    int particles = 0;
    int lights = 0;
    UiStats ui;
};

// A disc, ring or box frame drawn over the world and the UI, in screen pixels (origin
// bottom-left, y up).
struct OverlayShape {
    Vec2 center;
    float radius = 0;  // of a disc or ring; the thickness of a frame
    Color color;
    bool ring = false;
    Vec2 frameHalfSize{};  // not zero: the outline of this box around the centre, drawn inwards
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Into the bound framebuffer of `width` x `height` pixels.
    virtual void Render(const Scene& scene, int width, int height, std::span<const OverlayShape> overlay = {}) = 0;
    virtual const RenderStats& stats() const = 0;
    // Makes the pictures of these files ready to draw now (a GPU renderer reads and uploads them),
    // so that no frame of play waits for a file: called once the scene is loaded and again when
    // awaited files arrive. Files already ready cost nothing.
    virtual void PrepareTextures(std::span<const std::string> files) { (void)files; }
    // Blocks until the GPU has drawn what was queued, so a measurement counts the drawing itself.
    virtual void WaitUntilDrawn() const = 0;
    // The last frame as RGBA rows from top to bottom, fully opaque.
    virtual void ReadPixels(int width, int height, std::vector<unsigned char>& rgba) const = 0;
};

}  // namespace Platform

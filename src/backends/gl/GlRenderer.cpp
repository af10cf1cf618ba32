// Sections: made textures; view matrices; collecting what to draw; the frame; sprites,
// particles and the overlay; reading pixels. The UI has its own pass (UiPass).
#include "backends/gl/GlRenderer.h"

#include "backends/gl/MakeGlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform::Gl {
namespace {

// Radial pictures the renderer draws with: `alphaAt` maps the distance from the centre (0 at
// the centre, 1 at the edge of the square's inscribed circle) to opacity.
template <class AlphaAt>
GLuint MakeRadial(GlTextures& textures, int size, AlphaAt alphaAt) {
    // Every byte starts at 255, so the loop only has to write alpha and the picture stays white
    // throughout.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres map into -1..1: with size 64, x = 0 gives -0.984 and x = 63 gives
            // 0.984. The corner pixels therefore lie about 1.39 from the centre, so alphaAt must
            // cope with distances above 1.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float alpha = Clamp01(alphaAt(std::sqrt(dx * dx + dy * dy)));
            pixels[static_cast<std::size_t>((y * size + x) * 4 + 3)] = static_cast<unsigned char>(alpha * 255 + 0.5f);
        }
    return textures.Upload(size, size, pixels.data());
}

// An orthographic view of the camera: world units to clip space, rolled with the camera.
ViewMatrix WorldView(const Camera& camera, int width, int height) {
    const Vec3 eye = camera.transform().position();
    const float halfHeight = camera.orthographicSize;
    // The half width follows the aspect ratio: a size of 5 at 1920 x 1080 gives 8.89. The max
    // keeps a height of 0 from dividing by zero.
    const float halfWidth = halfHeight * static_cast<float>(width) / static_cast<float>(std::max(1, height));
    // Negated because the world has to turn against the camera to look right from it.
    const float roll = -camera.transform().rotation() * KDegToRad;
    const float c = std::cos(roll), s = std::sin(roll);
    // clip = M * (p - eye) with M = diag(1/hw, 1/hh) * R(roll).
    const float m00 = c / halfWidth, m01 = -s / halfWidth, m10 = s / halfHeight, m11 = c / halfHeight;
    // Listed column by column, as glUniformMatrix3fv reads it. The last column is -M * eye, which
    // puts the camera's position at clip (0, 0).
    return {m00, m10, 0, m01, m11, 0, -(m00 * eye.x + m01 * eye.y), -(m10 * eye.x + m11 * eye.y), 1};
}

// Whether a quad lies wholly beyond one edge of the view: then drawing it costs vertices and
// may split a batch, for no pixel.
bool OutsideView(const ViewMatrix& view, const std::array<Vec2, 4>& corners) {
    // Each flag survives only while every corner is past that same edge. A quad whose corners are
    // past different edges is kept even if it misses the view, so the test may draw too much but
    // never drops something visible.
    bool left = true, right = true, below = true, above = true;
    for (const Vec2 c : corners) {
        const float x = view[0] * c.x + view[3] * c.y + view[6], y = view[1] * c.x + view[4] * c.y + view[7];
        left = left && x < -1;
        right = right && x > 1;
        below = below && y < -1;
        above = above && y > 1;
    }
    return left || right || below || above;
}

// Screen pixels, origin bottom-left, to clip space.
ViewMatrix PixelView(int width, int height) {
    // At a width of 800 the scale is 0.0025, so x = 0 lands on -1 and x = 800 on 1 once the -1
    // offset is added.
    const float sx = 2.0f / static_cast<float>(std::max(1, width)), sy = 2.0f / static_cast<float>(std::max(1, height));
    return {sx, 0, 0, 0, sy, 0, -1, -1, 1};
}

}  // namespace

// When Init fails, the half-built renderer is destroyed on return and the caller gets null, with
// the reason in `error`.
std::unique_ptr<Renderer> MakeGlRenderer(std::string& error) {
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

std::string GlDriverInfo() {
    // glGetString gives null when it fails, for instance without a current context, and a
    // std::string must not be built from null; hence the "?" below.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(version ? version : "?") + ", " + (renderer ? renderer : "?");
}

bool GlRenderer::Init(std::string& error) {
    // The chain stops at the first part that fails, so `error` holds that part's reason.
    if (!batch_.Init(error) || !lightBuffer_.Init(error) || !ui_.Init(error)) return false;
    const unsigned char whitePixel[4] = {255, 255, 255, 255};
    white_ = textures_.Upload(1, 1, whitePixel);
    // A soft glow: opacity is 1 at the centre and 0.35 halfway out (0.5 to the power 1.5). The
    // inner Clamp01 matters in the corners, where 1 - d is negative and pow with a fractional
    // exponent would give NaN.
    dot_ = MakeRadial(textures_, 64, [](float d) { return std::pow(1.0f - Clamp01(d), 1.5f); });
    // Solid until d = 0.975, where (1 - d) * 40 drops to 1, then fades to 0 at the edge; the steep
    // ramp smooths the outline.
    disc_ = MakeRadial(textures_, 128, [](float d) { return (1.0f - d) * 40.0f; });
    // The smaller distance to the two rims, 0.86 and 1, sets the opacity: full from 0.885 to
    // 0.975, fading out on both sides.
    ring_ = MakeRadial(textures_, 128, [](float d) { return std::min(1.0f - d, d - 0.86f) * 40.0f; });
    items_.reserve(1024);
    lights_.reserve(256);
    return true;
}

// Walks the tree depth first, an object before its children, and numbers the drawable components
// in that order. An inactive or destroyed object ends the walk for its whole subtree. Lights take
// no number, since their order does not matter.
void GlRenderer::Collect(const SceneObject& object, int& sceneIndex) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
            if (sprite->sprite) items_.push_back({sprite->sortingOrder, sceneIndex++, sprite, nullptr});
        } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get())) {
            if (!effect->particles().empty()) items_.push_back({effect->sortingOrder, sceneIndex++, nullptr, effect});
        } else if (const auto* light = dynamic_cast<const Light2D*>(component.get())) {
            lights_.push_back(light);
        }
    }
    for (const SceneObject* child : object.children()) Collect(*child, sceneIndex);
}

void GlRenderer::Render(const Scene& scene, int width, int height, std::span<const OverlayShape> overlay) {
    batch_.ResetCounters();
    // Reset even when the frame has no lights, because the draw call total at the end adds this
    // counter too.
    lightBuffer_.ResetCounters();
    stats_ = {};
    glViewport(0, 0, width, height);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    const Camera* camera = Camera::FindMain(scene);
    if (!camera) {
        if (!warnedNoCamera_) Log::Warning("the scene has no main camera; only the UI and the overlay are drawn");
        warnedNoCamera_ = true;
    } else if (!ui_.CoversScreen(scene, textures_, width, height)) {  // a full-screen page hides the world
        // Clearing keeps the capacity, so later frames reuse the memory. The pointers stored here
        // belong to the scene and are gathered afresh for each frame that draws the world.
        items_.clear();
        lights_.clear();
        int sceneIndex = 0;
        for (const SceneObject* root : scene.roots()) Collect(*root, sceneIndex);
        // std::sort is not stable, but sceneIndex is unique, so items with equal sortingOrder keep
        // their tree order and do not flicker between frames.
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sceneIndex < b.sceneIndex;
        });
        const ViewMatrix view = WorldView(*camera, width, height);
        // DrawSprite tests against this copy, so it must be set before the items are drawn.
        worldView_ = view;

        // No light at all: lit sprites multiply by white.
        GLuint light = white_;
        Vec2 lightScale{0, 0};
        if (!lights_.empty()) {
            // Ambient starts black: a scene with point lights but no Global one is lit only where
            // those lights reach. Global lights add up and are clamped afterwards, so two reds of
            // 0.7 give 1.
            Color ambient{0, 0, 0, 1};
            for (const Light2D* l : lights_)
                if (l->lightType == Light2D::Type::Global) {
                    ambient.r += l->color.r * l->color.a * l->intensity;
                    ambient.g += l->color.g * l->color.a * l->intensity;
                    ambient.b += l->color.b * l->color.a * l->intensity;
                }
            lightBuffer_.Begin(width, height, view, {Clamp01(ambient.r), Clamp01(ambient.g), Clamp01(ambient.b), 1});
            for (const Light2D* l : lights_)
                if (l->lightType == Light2D::Type::Point)
                    lightBuffer_.AddLight(l->transform().position().xy(), l->color, l->intensity, l->innerRadius,
                                          l->outerRadius);
            lightBuffer_.End();
            // The light buffer leaves its own framebuffer and half-size viewport in place. Without
            // these two calls the sprites would be drawn into the light texture.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            light = lightBuffer_.texture();
            lightScale = lightBuffer_.sampleScale();
            stats_.lights = static_cast<int>(lights_.size());
        }

        batch_.Begin(view, light, lightScale);
        for (const DrawItem& item : items_) {
            if (item.sprite) DrawSprite(*item.sprite);
            if (item.particles) DrawParticles(*item.particles);
        }
        batch_.End();
    }
    // Outside the camera branch, so the UI and the overlay appear even without a camera or behind
    // a full-screen page. The batch can be reused here because the world pass has already ended
    // it.
    ui_.Draw(scene, batch_, textures_, width, height);
    stats_.ui = ui_.stats();
    DrawOverlay(overlay, width, height);
    stats_.drawCalls = batch_.drawCalls() + lightBuffer_.drawCalls();
}

void GlRenderer::DrawSprite(const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite;
    const GLuint texture = textures_.Get(sprite.texturePath);
    // No texture means the file failed or is still awaited; the sprite is skipped and not counted.
    if (!texture) return;
    const Vec2 min = sprite.WorldMin(), max = min + sprite.WorldSize();
    // Flipping negates the local coordinates, so the sprite mirrors about its object's origin, not
    // its own middle: x from -1 to 3 becomes 1 to -3. The texture coordinates stay with their
    // corners, which mirrors the picture as well.
    const float x0 = renderer.flipX ? -min.x : min.x, x1 = renderer.flipX ? -max.x : max.x;
    const float y0 = renderer.flipY ? -min.y : min.y, y1 = renderer.flipY ? -max.y : max.y;
    const Affine2& world = renderer.transform().world();
    const std::array<Vec2, 4> corners = {world.Apply({x0, y0}), world.Apply({x1, y0}), world.Apply({x1, y1}),
                                         world.Apply({x0, y1})};
    // Comes after the texture lookup, so an off-screen sprite still gets its texture loaded before
    // it moves into view.
    if (OutsideView(worldView_, corners)) return;
    batch_.Quad(texture, corners, sprite.U0(), sprite.VBottom(), sprite.U1(), sprite.VTop(), renderer.color, renderer.lit);
    ++stats_.sprites;
}

void GlRenderer::DrawParticles(const ParticleEffect& effect) {
    GLuint texture = dot_;
    // The whole picture by default. Row 0 of a texture is its top, so the bottom of the quad takes
    // v = 1 and the top v = 0.
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    if (effect.sprite) {
        texture = textures_.Get(effect.sprite->texturePath);
        if (!texture) return;
        u0 = effect.sprite->U0();
        u1 = effect.sprite->U1();
        vBottom = effect.sprite->VBottom();
        vTop = effect.sprite->VTop();
    }
    // Particles glow: they are not darkened by the dusk.
    for (const ParticleEffect::Particle& particle : effect.particles()) {
        const float half = effect.SizeOf(particle) * 0.5f;
        const Vec2 p = particle.position;
        batch_.Quad(texture, {Vec2{p.x - half, p.y - half}, Vec2{p.x + half, p.y - half}, Vec2{p.x + half, p.y + half},
                              Vec2{p.x - half, p.y + half}},
                    u0, vBottom, u1, vTop, effect.ColorOf(particle), false);
        ++stats_.particles;
    }
}

void GlRenderer::DrawOverlay(std::span<const OverlayShape> overlay, int width, int height) {
    if (overlay.empty()) return;
    batch_.Begin(PixelView(width, height), white_, {0, 0});
    for (const OverlayShape& shape : overlay) {
        const Vec2 c = shape.center;
        const float r = shape.radius;
        // A non-zero half size selects a rectangular frame, and `radius` then serves as the
        // thickness of its sides.
        if (shape.frameHalfSize != Vec2{}) {
            const Vec2 lo = c - shape.frameHalfSize, hi = c + shape.frameHalfSize;
            // The bottom and top strips span the full width and the other two fit between them, so
            // no corner is blended twice in a translucent colour. With half size 10 x 5 and r = 1
            // around the origin, the bottom runs from (-10, -5) to (10, -4) and the left from
            // (-10, -4) to (-9, 4).
            const Rect sides[] = {{lo, {hi.x, lo.y + r}}, {{lo.x, hi.y - r}, hi},
                                  {{lo.x, lo.y + r}, {lo.x + r, hi.y - r}}, {{hi.x - r, lo.y + r}, {hi.x, hi.y - r}}};
            for (const Rect& side : sides)
                batch_.Quad(white_, {side.min, Vec2{side.max.x, side.min.y}, side.max, Vec2{side.min.x, side.max.y}}, 0,
                            1, 1, 0, shape.color, false);
            continue;
        }
        batch_.Quad(shape.ring ? ring_ : disc_,
                    {Vec2{c.x - r, c.y - r}, Vec2{c.x + r, c.y - r}, Vec2{c.x + r, c.y + r}, Vec2{c.x - r, c.y + r}}, 0, 1,
                    1, 0, shape.color, false);
    }
    batch_.End();
    stats_.drawCalls = batch_.drawCalls() + lightBuffer_.drawCalls();
}

void GlRenderer::WaitUntilDrawn() const { glFinish(); }

void GlRenderer::ReadPixels(int width, int height, std::vector<unsigned char>& rgba) const {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The rows are then swapped in pairs from the outside in; with 5 rows, 0 trades with 4 and 1
    // with 3, while the middle one stays.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; files and tests want the top row first.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    // Whatever alpha the framebuffer holds is overwritten, so a saved picture does not turn out
    // translucent.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace Platform::Gl

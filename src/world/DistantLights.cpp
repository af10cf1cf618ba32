/*
 * Each frame LateUpdate takes the main camera's view, asks Place where each mountain's glow
 * belongs and how strong it is, and writes the answer into that mountain's sprite. The sprites are
 * created once by MakeGlows and then kept; a glow with nothing to show is turned transparent, not
 * removed. Place is pure geometry and holds no state, so it can be reasoned about apart from the
 * scene.
 */
#include "world/DistantLights.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "world/MountainController.h"
#include "world/MountainGlow.h"
#include "world/MountainManager.h"

namespace Quillfen::GameLogic {

using Platform::Vec2;

std::optional<DistantLights::Glow> DistantLights::Place(Vec2 eye, Vec2 halfView, Vec2 mountain, float beyondShare,
                                                        float nearDistance, float farDistance, float faintestShare) {
    const Vec2 delta = mountain - eye;
    // How far the mountain lies past the view's edge on each axis, zero on an axis where it is
    // within the view. With the eye at (0, 0), half extents (10, 5) and a mountain at (40, 0),
    // this is (30, 0) and `away` is 30.
    const Vec2 outside{std::max(std::fabs(delta.x) - halfView.x, 0.0f), std::max(std::fabs(delta.y) - halfView.y, 0.0f)};
    const float away = outside.Length();
    // Past this check at least one component of delta exceeds its half extent, so the scale to the
    // edge below is less than 1 and never the 1e9 placeholder.
    if (away <= 0 || halfView.x <= 0 || halfView.y <= 0) return std::nullopt;
    // The line from the centre meets the nearer pair of edges first.
    const float toEdge = std::min(delta.x != 0 ? halfView.x / std::fabs(delta.x) : 1e9f,
                                  delta.y != 0 ? halfView.y / std::fabs(delta.y) : 1e9f);
    // Two ramps are multiplied: one rises from 0 at the view's edge to 1 at nearDistance, the
    // other falls from 1 to faintestShare at farDistance. A zero distance switches its ramp off.
    // For the mountain at (40, 0) with the default settings, the glow sits at x = 40 * 0.25 * 1.1
    // = 11 with strength 1 - 0.65 * 0.06 = 0.961.
    const float rising = nearDistance > 0 ? Platform::Clamp01(away / nearDistance) : 1.0f;
    const float distance = farDistance > 0 ? Platform::Clamp01(away / farDistance) : 0.0f;
    return Glow{eye + delta * (toEdge * beyondShare), rising * Platform::Lerp(1.0f, faintestShare, distance)};
}

void DistantLights::Describe(Platform::Fields& fields) {
    fields.Field("glowSprite", glowSprite);
    fields.Field("color", color);
    fields.Field("sortingOrder", sortingOrder);
    fields.Field("size", size, Platform::FieldRule::Positive);
    fields.Field("beyond", beyond, Platform::FieldRule::Positive);
    fields.Field("near", near, Platform::FieldRule::NonNegative);
    fields.Field("far", far, Platform::FieldRule::NonNegative);
    fields.Field("faintest", faintest, Platform::FieldRule::NonNegative);
}

// One glow per mountain, made once the network knows its mountains (their first frame).
void DistantLights::MakeGlows() {
    const ::MountainManager* mountains = ::MountainManager::Instance;
    if (!mountains) return;
    for (const Platform::SceneObject* object : mountains->Mountains()) {
        const MountainController* mountain = object ? object->GetComponent<MountainController>() : nullptr;
        if (!mountain) continue;
        Platform::SceneObject& glowObject = gameObject().scene().CreateObject(object->name(), &gameObject());
        auto& glow = glowObject.AddComponent<Platform::SpriteRenderer>();
        glow.sprite = glowSprite;
        glow.sortingOrder = sortingOrder;
        glow.lit = false;
        // Starts transparent, so nothing shows until LateUpdate has placed it.
        glow.color = {color.r, color.g, color.b, 0};
        std::vector<MountainGlow*> lights;
        object->GetComponentsInChildren(lights, true);
        // Only the first MountainGlow found is followed; a mountain without one is judged by
        // IsActive instead.
        entries_.push_back({mountain, lights.empty() ? nullptr : lights.front(), &glow});
    }
}

void DistantLights::LateUpdate() {
    // Tried again every frame until at least one glow exists. After that the list stays fixed, so
    // mountains added later get none.
    if (entries_.empty()) MakeGlows();
    const Platform::Camera* camera = Platform::Camera::main();
    if (!camera || !glowSprite) return;
    const float halfHeight = camera->orthographicSize;
    const float aspect = camera->pixelHeight() > 0
                             ? static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight())
                             : 1.0f;
    const Vec2 halfView{halfHeight * aspect, halfHeight};
    const Vec2 eye = camera->transform().position().xy();
    const Vec2 native = glowSprite->WorldSize();
    // Tied to the view's height, so the glow keeps its share of the screen when the camera zooms:
    // 1.6 at a half-height of 5 is 8 world units.
    const float across = size * halfHeight;
    for (Entry& entry : entries_) {
        const float brightness = entry.light ? entry.light->Brightness() : (entry.mountain->IsActive() ? 1.0f : 0.0f);
        const std::optional<Glow> placed =
            brightness > 0 ? Place(eye, halfView, entry.mountain->GetDockPosition().xy(), beyond, near, far, faintest)
                           : std::nullopt;
        if (!placed) {
            entry.glow->color.a = 0;
            continue;
        }
        entry.glow->transform().SetPosition({placed->position.x, placed->position.y, 0});
        // Dividing by the sprite's own size stretches each axis separately to the same width; the
        // floor avoids division by zero.
        entry.glow->transform().SetLocalScale({across / std::max(native.x, 1e-3f), across / std::max(native.y, 1e-3f), 1});
        // The configured alpha is the ceiling: 0.6 at brightness 0.5 and strength 0.961 gives
        // about 0.29.
        entry.glow->color.a = color.a * brightness * placed->strength;
    }
}

}  // namespace Quillfen::GameLogic

/*
 * Tells whether a square on the canvas overlaps a visible picture of the crow or a monster. Covers
 * gathers the sprite renderers when first needed and keeps that list until Watch is called again,
 * but reads their places and visibility afresh each time.
 */
#include "ui/PlayClearance.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "world/MonsterManager.h"

namespace Quillfen::UI {

namespace {
// Half a picture's reach from its centre: all of it that can show, soft edges included.
constexpr float KSeenShare = 0.5f;
}

void PlayClearance::Watch(const Platform::SceneObject* crowBody) {
    crowBody_ = crowBody;
    gathered_ = false;
}

void PlayClearance::Gather() {
    const GameLogic::MonsterManager* monsters = GameLogic::MonsterManager::Instance;
    // Leaves gathered_ false, so the next Covers call tries again until there are monsters.
    if (!monsters || monsters->Monsters().empty()) return;
    pictures_.clear();
    std::vector<Platform::SpriteRenderer*> found;
    if (crowBody_) crowBody_->GetComponentsInChildren(found, true);
    for (const Platform::SceneObject* monster : monsters->Monsters())
        if (monster) monster->GetComponentsInChildren(found, true);
    pictures_.assign(found.begin(), found.end());
    gathered_ = true;
}

bool PlayClearance::Covers(const Platform::Canvas& canvas, const Platform::Camera& camera, Platform::Vec2 centre,
                           float half) {
    if (!gathered_) Gather();
    for (const Platform::SpriteRenderer* picture : pictures_) {
        if (!picture->sprite || !picture->gameObject().activeInHierarchy() || picture->color.a <= 0) continue;
        const Platform::Vec3 at = picture->transform().position();
        const float reach = picture->Reach() * KSeenShare;
        const Platform::Vec2 seen = canvas.WorldToCanvasPoint(at, camera);
        // Projecting a second point `reach` to the right gives the radius in canvas units at the
        // camera's present zoom.
        const float radius = (canvas.WorldToCanvasPoint(at + Platform::Vec3{reach, 0, 0}, camera) - seen).Length();
        // A box test: with half 20 and radius 30, both distances must be under 50.
        if (std::fabs(seen.x - centre.x) < half + radius && std::fabs(seen.y - centre.y) < half + radius) return true;
    }
    return false;
}

}  // namespace Quillfen::UI

/*
 * Keeps an arrow on the edge of the safe area, pointing at a target outside the view. Each frame
 * Update asks Target for a world position, turns it into canvas units from the safe area's centre,
 * and places, turns and fades the arrow. When there is nothing to show it fades and leaves place
 * and angle alone, so the arrow goes out where it last stood.
 */
#include "ui/NextMountainPointer.h"

#include <algorithm>
#include <cmath>

#include "crow/CrowController.h"
#include "crow/WayHome.h"
#include "platform/core/Fields.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/FlightGuide.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace Quillfen::UI {

// On a 400 by 800 canvas with both margins 56, the inner half sizes are 144 and 344. A target at
// (300, 200) is too wide only, so it shrinks by 144 / 300 = 0.48 to (144, 96).
std::optional<NextMountainPointer::Placement> NextMountainPointer::PlaceOnEdge(Platform::Vec2 size, float margin,
                                                                                float topMargin, Platform::Vec2 target) {
    const float halfWidth = std::max(size.x * 0.5f - margin, 0.0f);
    const float halfHeight = std::max(size.y * 0.5f - (target.y > 0 ? topMargin : margin), 0.0f);
    if (std::fabs(target.x) <= halfWidth && std::fabs(target.y) <= halfHeight) return std::nullopt;
    // Shrink the line to the target until it stops at the nearer pair of edges.
    float shrink = 1;
    // The divisor is above halfWidth, which is at least 0, so it can't be zero.
    if (std::fabs(target.x) > halfWidth) shrink = std::min(shrink, halfWidth / std::fabs(target.x));
    if (std::fabs(target.y) > halfHeight) shrink = std::min(shrink, halfHeight / std::fabs(target.y));
    // The angle is taken from the full target, because margins that use up the whole canvas can
    // shrink the offset to zero, which has no direction.
    return Placement{target * shrink, Platform::AngleOf(target)};
}

bool NextMountainPointer::IsInView(Platform::Vec2 size, Platform::Vec2 target) {
    return std::fabs(target.x) <= size.x * 0.5f && std::fabs(target.y) <= size.y * 0.5f;
}

void NextMountainPointer::Describe(Platform::Fields& fields) {
    fields.Reference("crow", crow);
    fields.Reference("guide", guide);
    fields.Reference("wayHome", wayHome);
    fields.Field("mountainSprite", mountainSprite);
    fields.Field("lightSprite", lightSprite);
    fields.Field("homeCalledAlpha", homeCalledAlpha);
    fields.Reference("crowBody", crowBody);
    fields.Field("coveringAlpha", coveringAlpha);
    fields.Field("edgeMargin", edgeMargin);
    fields.Field("topMargin", topMargin);
    fields.Field("maxAlpha", maxAlpha);
    fields.Field("fadeSpeed", fadeSpeed);
}

void NextMountainPointer::Awake() {
    rectTransform_ = GetComponent<Platform::RectTransform>();
    group_ = GetComponent<Platform::CanvasGroup>();
    image_ = GetComponent<Platform::Image>();
    // Must be read before ShowAim first swaps the sprite, or the light mark could be kept as the
    // mountain's.
    if (image_ && !mountainSprite) mountainSprite = image_->sprite;
    clearance_.Watch(crowBody);
    if (group_) group_->alpha = 0;
}

std::optional<Platform::Vec3> NextMountainPointer::Target() const {
    if (guide) {
        const FlightGuide::Goal& goal = guide->Current();
        // A guide with no aim means no arrow; the mountain manager is asked only when there is no
        // guide.
        if (goal.aim == FlightGuide::Aim::None) return std::nullopt;
        return Platform::Vec3{goal.position.x, goal.position.y, 0};
    }
    if (!crow || !crow->IsFlying() || !MountainManager::Instance) return std::nullopt;
    const Quillfen::GameLogic::MountainController* next = MountainManager::Instance->GetNextMountain();
    if (!next) return std::nullopt;
    return next->GetDockPosition();
}

void NextMountainPointer::Update() {
    const Platform::Camera* camera = Platform::Camera::main();
    Platform::Canvas* canvas = rectTransform_ ? rectTransform_->canvas() : nullptr;
    const std::optional<Platform::Vec3> target = Target();
    if (!camera || !canvas || !target) return FadeTo(0);
    ShowAim(guide && guide->Current().aim == FlightGuide::Aim::Light);
    // On the edges of the part of the screen no notch or home bar covers.
    const Platform::Rect safe = canvas->SafeRect();
    const Platform::Vec2 seen = canvas->WorldToCanvasPoint(*target, *camera) - safe.Center();
    // A target the player can see needs no arrow, under the HUD's band at the top too.
    if (IsInView(safe.Size(), seen)) return FadeTo(0);
    const std::optional<Placement> placement = PlaceOnEdge(safe.Size(), edgeMargin, topMargin, seen);
    if (!placement) return FadeTo(0);
    const Platform::Vec2 at = safe.Center() + placement->offset;
    rectTransform_->SetCanvasPosition(at);
    transform().SetLocalRotation(placement->angle);
    // Tested ahead of the call home, so covering something sets the alpha whether or not home is
    // calling.
    if (clearance_.Covers(*canvas, *camera, at, rectTransform_->size().x * 0.5f)) return FadeTo(coveringAlpha);
    // The home marker speaks first while the way home is called.
    FadeTo(wayHome && wayHome->IsCalling() ? maxAlpha * homeCalledAlpha : maxAlpha);
}

void NextMountainPointer::ShowAim(bool towardLight) {
    if (!image_) return;
    const Platform::SpriteHandle& wanted = towardLight && lightSprite ? lightSprite : mountainSprite;
    if (image_->sprite != wanted) image_->sprite = wanted;
}

// Moves one frame's step toward `alpha`. At a speed of 3 and 60 frames a second a step is 0.05, so
// going from 0 to 0.6 takes 12 frames.
void NextMountainPointer::FadeTo(float alpha) {
    if (!group_) return;
    const float step = fadeSpeed * Platform::Time::deltaTime();
    group_->alpha = Platform::MoveTowards(group_->alpha, alpha, step);
}

}  // namespace Quillfen::UI

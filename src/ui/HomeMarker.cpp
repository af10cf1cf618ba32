/*
 * Works out each frame where the marker toward home belongs, and eases its alpha to a matching
 * target. Update fades it to 0 when there is nothing to point at, and otherwise places and turns
 * it, then picks the full or the faint alpha.
 */
#include "ui/HomeMarker.h"

#include "crow/WayHome.h"
#include "platform/core/Fields.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/NextMountainPointer.h"

namespace Quillfen::UI {

void HomeMarker::Describe(Platform::Fields& fields) {
    fields.Reference("wayHome", wayHome);
    fields.Field("edgeMargin", edgeMargin);
    fields.Field("topMargin", topMargin);
    fields.Field("maxAlpha", maxAlpha);
    fields.Field("fadeSpeed", fadeSpeed);
    fields.Reference("crowBody", crowBody);
    fields.Field("coveringAlpha", coveringAlpha);
}

void HomeMarker::Awake() {
    rectTransform_ = GetComponent<Platform::RectTransform>();
    group_ = GetComponent<Platform::CanvasGroup>();
    if (group_) group_->alpha = 0;
    clearance_.Watch(crowBody);
}

bool HomeMarker::IsShown() const { return shown_; }

void HomeMarker::Update() {
    // Cleared first, so each early return leaves it false, even while the marker is still fading
    // out.
    shown_ = false;
    const Platform::Camera* camera = Platform::Camera::main();
    Platform::Canvas* canvas = rectTransform_ ? rectTransform_->canvas() : nullptr;
    // These exits leave position and rotation alone, so the marker fades where it last stood.
    if (!camera || !canvas || !wayHome || !wayHome->IsCalling()) return FadeTo(0);
    const Platform::Rect safe = canvas->SafeRect();
    const Platform::Vec3 home{wayHome->Home().x, wayHome->Home().y, 0};
    const Platform::Vec2 seen = canvas->WorldToCanvasPoint(home, *camera) - safe.Center();
    if (NextMountainPointer::IsInView(safe.Size(), seen)) return FadeTo(0);
    const auto placement = NextMountainPointer::PlaceOnEdge(safe.Size(), edgeMargin, topMargin, seen);
    if (!placement) return FadeTo(0);
    // The offset is measured from the safe area's centre, as seen is, so the centre is added back.
    const Platform::Vec2 at = safe.Center() + placement->offset;
    rectTransform_->SetCanvasPosition(at);
    transform().SetLocalRotation(placement->angle);
    shown_ = true;
    FadeTo(clearance_.Covers(*canvas, *camera, at, rectTransform_->size().x * 0.5f) ? coveringAlpha : maxAlpha);
}

void HomeMarker::FadeTo(float alpha) {
    if (!group_) return;
    // At the default speed, rising from 0 to 0.9 takes 0.3 s.
    group_->alpha = Platform::MoveTowards(group_->alpha, alpha, fadeSpeed * Platform::Time::deltaTime());
}

}  // namespace Quillfen::UI

/*
 * Puts each active mountain label at its mountain's place on the canvas every frame, then fades it
 * by what it would cover. Placement comes first because both tests, IsClear and Covers, work on
 * the placement it returns. A label that is not clear heads for alpha 0; otherwise it heads for
 * coveringAlpha while the crow is behind it and for 1 when not. Awake and KeepClearOf fill the
 * list of graphics that IsClear goes through for each label.
 */
#include "world/MountainLabelLayout.h"

#include <cmath>
#include <optional>

#include "platform/base/Math.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "world/MountainInfo.h"
#include "world/MountainManager.h"

namespace Quillfen::UI {

void MountainLabelLayout::Describe(Platform::Fields& fields) {
    fields.Field("worldOffset", worldOffset);
    fields.Reference("crow", crow);
    fields.Field("crowClearance", crowClearance);
    fields.Field("belowLabel", belowLabel);
    fields.Reference("keepClearOf", keepClearOf);
    fields.Field("coveringAlpha", coveringAlpha);
    fields.Field("fadeSpeed", fadeSpeed);
    fields.Field("keepClearMargin", keepClearMargin);
    fields.Field("clearingSpeed", clearingSpeed);
}

void MountainLabelLayout::Awake() {
    for (Platform::SceneObject* object : keepClearOf)
        if (Platform::Graphic* graphic = object ? object->GetComponent<Platform::Graphic>() : nullptr) KeepClearOf(*graphic);
}

void MountainLabelLayout::KeepClearOf(Platform::Graphic& graphic) {
    // The type is tested once here and kept as a flag, which spares IsClear a dynamic_cast per
    // graphic, label and frame. The handle lets IsClear skip a graphic that no longer exists.
    keepOut_.push_back({Platform::Handle<Platform::Graphic>(graphic), dynamic_cast<Platform::Text*>(&graphic) != nullptr});
}

void MountainLabelLayout::LateUpdate() {
    const Platform::Camera* camera = Platform::Camera::main();
    const Platform::Canvas* canvas = GetComponent<Platform::Canvas>();
    if (!camera || !canvas || !MountainManager::Instance) return;
    // Both speeds are alpha per second, whatever the frame rate: at a speed of 4, a fade from 1 to
    // 0 takes a quarter of a second.
    const float step = fadeSpeed * Platform::Time::deltaTime();
    const float clearingStep = clearingSpeed * Platform::Time::deltaTime();
    // Once for all labels: placing them moves no crow.
    const std::optional<Platform::Vec2> crowOnCanvas = CrowOnCanvas(*canvas, *camera);
    const Platform::Rect safe = canvas->SafeRect();
    const bool skipsUnseen = gameObject().scene().skipsUnseenWork();
    for (Platform::SceneObject* object : MountainManager::Instance->MountainInfos()) {
        if (!object->activeInHierarchy()) continue;
        const MountainInfo* label = object->GetComponent<MountainInfo>();
        Platform::RectTransform* rect = object->GetComponent<Platform::RectTransform>();
        if (!label || !rect) continue;
        const Platform::Vec3 mountain = MountainManager::Instance->GetMountainPosition(label->GetMountainIndex());
        const Platform::Vec3 above{mountain.x + worldOffset.x, mountain.y + worldOffset.y, 0};
        const Platform::Vec2 at = canvas->WorldToCanvasPoint(above, *camera);
        Platform::CanvasGroup* group = object->GetComponent<Platform::CanvasGroup>();
        // Only seen: a label faded out whose pivot, inside its own rect, is off the safe area
        // cannot be clear, so it stays faded out; it is laid out again once that changes.
        if (skipsUnseen && group && group->alpha == 0 && !safe.Contains(at) && rect->rect().Contains({0, 0})) continue;
        const Platform::RectTransform::CanvasPlacement placed = rect->PlaceOnCanvas(at);
        if (group) {
            // Being in the way outranks the crow. The `continue` matters: without it the second
            // fade would pull the alpha back up in the same frame. A label with no CanvasGroup is
            // still placed but never fades.
            if (!IsClear(*canvas, placed)) {
                group->alpha = Platform::MoveTowards(group->alpha, 0, clearingStep);
                continue;
            }
            const float wanted = crowOnCanvas && Covers(placed, *crowOnCanvas) ? coveringAlpha : 1.0f;
            group->alpha = Platform::MoveTowards(group->alpha, wanted, step);
        }
    }
}

// Gives nothing when the crow is unset or inactive, which LateUpdate takes as no label covering
// it.
std::optional<Platform::Vec2> MountainLabelLayout::CrowOnCanvas(const Platform::Canvas& canvas,
                                                               const Platform::Camera& camera) const {
    if (!crow || !crow->activeInHierarchy()) return std::nullopt;
    return canvas.WorldToCanvasPoint(crow->transform().position(), camera);
}

// The crow's offset from the pivot is held against half the label's size plus the clearance, with
// belowLabel added on the lower side only. With a half height of 20, a clearance of 10 and a
// belowLabel of 30, the crow counts as covered from above -60 to below 30. The comparisons are
// strict, so a crow exactly on the limit is not covered.
bool MountainLabelLayout::Covers(const Platform::RectTransform::CanvasPlacement& placed, Platform::Vec2 crowOnCanvas) const {
    const Platform::Vec2 at = crowOnCanvas - placed.pivot;
    const Platform::Vec2 half = placed.local.Size() * 0.5f;
    return std::fabs(at.x) < half.x + crowClearance.x && at.y < half.y + crowClearance.y &&
           at.y > -half.y - belowLabel - crowClearance.y;
}

bool MountainLabelLayout::IsClear(const Platform::Canvas& canvas, const Platform::RectTransform::CanvasPlacement& placed) const {
    // The rect is stretched downwards by belowLabel, so the space under the label must be clear as
    // well. With the pivot at y 100, a local minimum of -20 and a belowLabel of 30, its bottom
    // lies at 50.
    const Platform::Rect label{{placed.pivot.x + placed.local.min.x, placed.pivot.y + placed.local.min.y - belowLabel},
                               placed.pivot + placed.local.max};
    const Platform::Rect safe = canvas.SafeRect();
    // The whole stretched rect has to fit: touching the safe area's edge passes, while sticking
    // out on one side is enough to fail.
    if (label.min.x < safe.min.x || label.min.y < safe.min.y || label.max.x > safe.max.x || label.max.y > safe.max.y)
        return false;
    const float scale = canvas.ScaleFactor();
    for (const KeepOut& keepOut : keepOut_) {
        const Platform::Graphic* graphic = keepOut.graphic.get();
        // A graphic that draws nothing blocks nothing. This is asked every frame, so labels fade
        // back in once a panel is hidden or fully transparent.
        if (!graphic || !graphic->isActiveAndEnabled() || graphic->DrawColor().a <= 0) continue;
        // The static_cast relies on the flag set in KeepClearOf. An empty text still has a rect,
        // but nothing in it to keep clear.
        if (keepOut.text && static_cast<const Platform::Text*>(graphic)->text().empty()) continue;
        const Platform::RectTransform* rect = graphic->rectTransform();
        if (!rect) continue;
        const Platform::Rect box = rect->ScreenBounds();
        // Screen bounds are divided by the scale factor to match the label's canvas units: at a
        // scale of 2, an edge at 300 becomes 150. The margin is added afterwards, so it is in
        // canvas units too.
        const Platform::Rect onCanvas = Platform::Rect{box.min * (1 / scale), box.max * (1 / scale)}.Grown(keepClearMargin);
        if (label.Overlaps(onCanvas)) return false;
    }
    return true;
}

}  // namespace Quillfen::UI

/*
 * Records where the listed parts sit and the box around them all, then scales and shifts them as
 * one group when the canvas's safe size changes. Fit starts from the recorded positions, not the
 * current ones, so repeated fits do not compound. Measure has to come first, since Fit returns
 * early while no part is recorded.
 */
#include "platform/ui/FitInSafeArea.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void FitInSafeArea::Describe(Fields& fields) {
    fields.Reference("parts", parts);
    fields.Field("margin", margin);
    fields.Field("reserveTop", reserveTop);
}

void FitInSafeArea::Awake() { Measure(); }

void FitInSafeArea::Measure() {
    parts_.clear();
    // No real size is negative, so the next Fit recomputes even on an unchanged screen.
    fittedFor_ = {-1, -1};
    bool first = true;
    for (SceneObject* object : parts) {
        RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            Log::Error("FitInSafeArea on '" + gameObject().Path() + "' names a part without a RectTransform");
            continue;
        }
        parts_.push_back({rect, rect->anchoredPosition});
        const Rect local = rect->rect();
        const Rect box{rect->anchoredPosition + local.min, rect->anchoredPosition + local.max};
        bounds_ = first ? box
                        : Rect{{std::min(bounds_.min.x, box.min.x), std::min(bounds_.min.y, box.min.y)},
                               {std::max(bounds_.max.x, box.max.x), std::max(bounds_.max.y, box.max.y)}};
        first = false;
    }
}

void FitInSafeArea::OnEnable() { Fit(); }

void FitInSafeArea::LateUpdate() { Fit(); }

void FitInSafeArea::Fit() {
    const RectTransform* own = GetComponent<RectTransform>();
    const Canvas* canvas = own ? own->canvas() : nullptr;
    if (!canvas || parts_.empty()) return;
    const Vec2 safe = canvas->SafeRect().Size();
    if (safe == fittedFor_) return;
    fittedFor_ = safe;

    // Around the safe rect's centre, where centre anchors put their reference point.
    const Rect room{{-safe.x / 2 + margin, -safe.y / 2 + margin}, {safe.x / 2 - margin, safe.y / 2 - margin - reserveTop}};
    const Vec2 need = bounds_.Size();
    const Vec2 have = room.Size();
    // The tighter axis decides: a 768 x 200 group in a 384 x 284 room gets min(1, 0.5, 1.42) =
    // 0.5. The outer max holds the scale at 0 when the margins exceed the safe rect.
    scale_ = std::max(0.0f, std::min({1.0f, need.x > 0 ? have.x / need.x : 1.0f, need.y > 0 ? have.y / need.y : 1.0f}));
    // Puts the scaled group's centre on the room's, which reserveTop lowers by half its value.
    const Vec2 shift = scale_ < 1 ? room.Center() - bounds_.Center() * scale_ : Vec2{};
    for (const Part& part : parts_) {
        part.rect->anchoredPosition = scale_ < 1 ? part.position * scale_ + shift : part.position;
        const Vec3 s = part.rect->transform().localScale();
        part.rect->transform().SetLocalScale({scale_, scale_, s.z});
    }
}

}  // namespace Platform

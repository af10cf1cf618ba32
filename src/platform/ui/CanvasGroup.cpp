/*
 * Folds the groups met on the walk from an object to the top of its tree into one state;
 * Graphic::DrawColor takes its alpha from it. The result is not kept, so a changed field counts at
 * the next call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Fields.h"

namespace Platform {

void CanvasGroup::Describe(Fields& fields) {
    fields.Field("alpha", alpha, FieldRule::Unit);
    fields.Field("interactable", interactable);
    fields.Field("blocksRaycasts", blocksRaycasts);
    fields.Field("ignoreParentGroups", ignoreParentGroups);
}

GroupState CanvasGroup::StateOf(const SceneObject& object) {
    GroupState state;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        // Asked for every button every frame; most objects on the way have no group, and the
        // object remembers that answer.
        if (!o->GetComponent<CanvasGroup>()) continue;
        bool last = false;
        for (const auto& component : o->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->enabled()) continue;
            // Each alpha is clamped before it multiplies, so 0.5 here under a parent at 1.5 gives
            // 0.5.
            state.alpha *= Clamp01(group->alpha);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            last = last || group->ignoreParentGroups;
        }
        // Tested after the object's whole component list, so a second group beside the one that
        // ignores its parents still counts.
        if (last) break;
    }
    return state;
}

}  // namespace Platform

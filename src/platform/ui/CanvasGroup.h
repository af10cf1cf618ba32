#pragma once
// Fades and locks a UI subtree. Down the tree alphas multiply and the flags AND, up to and
// including the nearest group that ignores its parents. A subtree that does not block raycasts
// lets presses fall through to what is below; one that is not interactable still catches them
// (nothing below gets them) but nothing in it reacts.
#include "platform/core/Component.h"

namespace Platform {

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    void Describe(Fields& fields) override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of every enabled group on `object` and above it.
    static GroupState StateOf(const SceneObject& object);
};

}  // namespace Platform

/*
 * Gathers the tagged markers once in Start and resets the circle on each when asked; before Start
 * the list is empty and a reset does nothing.
 */
#include "world/StoryTipManager.h"

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "world/StoryTipCircle.h"

namespace Quillfen::GameLogic {

void StoryTipManager::Describe(Platform::Fields& fields) { fields.Reference("storyTipRoot", storyTipRoot); }

void StoryTipManager::Start() { PopulateMountainList(storyTipRoot, "StoryTip", storyTipList); }

// The mountain network's collection step, run over the markers.
void StoryTipManager::PopulateMountainList(Platform::SceneObject* root, const char* goTag,
                                           std::vector<Platform::SceneObject*>& list) {
    if (!root) return;
    // Appends without clearing, so a second run over the same root would list its markers twice.
    for (Platform::SceneObject* child : root->children())
        if (child->CompareTag(goTag)) list.push_back(child);
}

void StoryTipManager::ResetAllStatus() {
    // A tagged object without a circle is passed over.
    for (Platform::SceneObject* marker : storyTipList)
        if (UI::StoryTipCircle* circle = marker->GetComponent<UI::StoryTipCircle>()) circle->ResetStatus();
}

}  // namespace Quillfen::GameLogic

#pragma once
// Knows the story markers of the world (the tagged direct children of one root, as they stand on
// the first frame) and re-arms them all when the crow dies.
#include <vector>

#include "platform/Component.h"

namespace Quillfen::GameLogic {

class StoryTipManager : public Platform::Component {
public:
    static StoryTipManager* Instance;

    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Every marker can show its page again.
    void ResetAllStatus();

    const std::vector<Platform::SceneObject*>& StoryTips() const { return storyTipList; }

private:
    static void PopulateMountainList(Platform::SceneObject* root, const char* goTag,
                                     std::vector<Platform::SceneObject*>& list);

    Platform::SceneObject* storyTipRoot = nullptr;
    std::vector<Platform::SceneObject*> storyTipList;  // filled on the first frame
};

}  // namespace Quillfen::GameLogic

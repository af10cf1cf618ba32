#pragma once
// Knows the story markers of the world (the tagged direct children of one root, as they stand on
// the first frame) and re-arms them all when the crow dies.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace Quillfen::GameLogic {

class StoryTipManager : public Platform::Singleton<StoryTipManager> {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;

    // Every marker can show its page again.
    void ResetAllStatus();

    const std::vector<Platform::SceneObject*>& StoryTips() const { return storyTipList; }

    // A marker the crow flew into shows its page: its story id.
    Platform::Event<int> StoryReached;

private:
    static void PopulateMountainList(Platform::SceneObject* root, const char* goTag,
                                     std::vector<Platform::SceneObject*>& list);

    Platform::SceneObject* storyTipRoot = nullptr;
    std::vector<Platform::SceneObject*> storyTipList;  // filled on the first frame
};

}  // namespace Quillfen::GameLogic

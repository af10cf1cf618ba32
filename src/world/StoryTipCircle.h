#pragma once
// A story marker in the sky: the first time the crow flies into it, it shows its story page.
// It stays spent until the manager re-arms it after the crow's next death; the state is never
// saved, so a restarted game has every marker armed.
#include "platform/core/Component.h"

namespace Quillfen::UI {

class StoryTipCircle : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    // Reads its picture as the scene loads, so that no frame in flight waits on a file.
    void Awake() override;
    void OnTriggerEnter2D(Platform::Collider2D& other) override;

    void ResetStatus();
    bool HasShown() const { return hasShown; }

    int storyId = 1;

private:
    void ShowStoryTip(int id);

    bool hasShown = false;
};

}  // namespace Quillfen::UI

#pragma once
// A story marker in the sky: the first time the crow flies into it, it shows its story page.
// It stays spent until the manager re-arms it after the crow's next death; the state is never
// saved, so a restarted game has every marker armed.
#include "platform/core/Component.h"

namespace Platform {
class InlineText;
}

namespace Quillfen::UI {

class StoryTipCircle : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    // Reads its picture as the scene loads, so that no frame in flight waits on a file.
    void Awake() override;
    void OnTriggerEnter2D(Platform::Collider2D& other) override;

    void ResetStatus();
    bool HasShown() const { return hasShown; }

    // The story page's picture: the id with at least two digits, 3 -> "Story/narrative_03",
    // 123 -> "Story/narrative_123", -3 -> "Story/narrative_-03".
    static void PicturePath(int storyId, Platform::InlineText& out);

    int storyId = 1;

private:
    void ShowStoryTip(int id);

    bool hasShown = false;
};

}  // namespace Quillfen::UI

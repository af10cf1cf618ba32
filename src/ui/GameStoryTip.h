#pragma once
// The story picture shown when the crow passes a story marker, chosen by the story's number.
// For now it appears and goes at once; its alpha fades come with its artwork.
#include "platform/Component.h"

namespace Platform {
class CanvasGroup;
class Image;
}  // namespace Platform

namespace Quillfen::UI {

class GameStoryTip : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;

    // Loads "Story/narrative_NN" and shows the tip's own object.
    void ShowStoryTip(int storyId);
    // The object stays shown, at alpha 0.
    void HideTip();

private:
    Platform::Image* storyTip = nullptr;
    Platform::CanvasGroup* canvasGroup = nullptr;  // added on creation
};

}  // namespace Quillfen::UI

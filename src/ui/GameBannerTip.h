#pragma once
// The one-line banner of a flight (a discovered mountain, one that can now be lit, low stamina).
// For now it pops in and out at once; its scale and alpha animation comes with its artwork.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class CanvasGroup;
class Text;
}  // namespace Platform

class GameBannerTip : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;

    // Sets the text and shows the banner's own object.
    void ShowTip(std::string_view newText);
    // Hides the banner's own object.
    void HideTip();

private:
    Platform::Text* tipText = nullptr;
    Platform::CanvasGroup* canvasGroup = nullptr;  // added on creation
    Platform::Vec3 originalScale{1, 1, 1};         // as authored
};

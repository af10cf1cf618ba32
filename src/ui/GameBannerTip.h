#pragma once
// The one-line banner of a flight (a discovered mountain, one that can now be lit, low stamina):
// it pops in along its scale and alpha curves and shrinks away along the same curves backwards.
// A show or hide started while another runs does not stop it; both write until one ends.
#include <cstddef>
#include <string_view>

#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class CanvasGroup;
class Text;
}  // namespace Platform

class GameBannerTip : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;

    // Sets the text, shows the banner's own object and pops it in from scaleCurve(0).
    void ShowTip(std::string_view newText);
    // Shrinks it away; at the end the banner hides its own object.
    void HideTip();

private:
    Platform::Routine ShowRoutine();
    Platform::Routine HideRoutine();
    void Pose(float t);

    Platform::Text* tipText = nullptr;
    float animationDuration = 3;  // seconds of the show, and of the hide
    Platform::Curve scaleCurve;   // factor of the authored scale over normalised time
    Platform::Curve alphaCurve;   // group alpha over normalised time
    Platform::CanvasGroup* canvasGroup = nullptr;  // added on creation
    Platform::Vec3 originalScale{1, 1, 1};         // as authored, read on creation
    static constexpr std::size_t KTipRoom = 256;    // bytes: the longest banner the HUD puts together
};

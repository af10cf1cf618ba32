/*
 * Collects the joystick's shapes and, when a control has the focus, two frame shapes into one
 * fixed array, and returns a view of the part that was filled. The view points into the object
 * itself, so the overlay must outlive its use.
 */
#include "app/ScreenOverlay.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Quillfen::App {
namespace {
constexpr Platform::Color KInk{1.0f, 0.914f, 0.69f, 1.0f};    // the labels' #FFE9B0
constexpr Platform::Color KDusk{0.114f, 0.086f, 0.188f, 0.75f};  // the panels' #1D1630
}  // namespace

std::span<const Platform::OverlayShape> ScreenOverlay::Shapes(Platform::Engine& engine, int screenHeight) {
    const std::span<const Platform::OverlayShape> joystick = joystick_.Shapes(engine);
    // Two of the four slots are held back for the frame, so at most two joystick shapes are
    // copied.
    std::size_t count = std::min(joystick.size(), std::size(shapes_) - 2);
    std::copy_n(joystick.begin(), count, shapes_);
    const Platform::SceneObject* focused = engine.focus().focused();
    const auto* rect = focused ? focused->GetComponent<Platform::RectTransform>() : nullptr;
    if (!rect) return {shapes_, count};
    const Platform::Rect bounds = rect->ScreenBounds();
    const float scale = static_cast<float>(screenHeight) / 720.0f;
    // At a height of 1440 the scale is 2, giving a gap of 12 and a line of 8. At 240 the line
    // would be 1.33 pixels, so the minimum of 2 applies.
    const float gap = KFocusGap * scale, width = std::max(2.0f, KFocusWidth * scale);
    const Platform::Vec2 half = bounds.Size() * 0.5f + Platform::Vec2{gap + width, gap + width};
    // The dusk shape goes in first and is slightly larger, leaving an edge around the ink one.
    shapes_[count++] = {bounds.Center(), width + 2 * scale, KDusk, false, half + Platform::Vec2{scale, scale}};
    shapes_[count++] = {bounds.Center(), width, KInk, false, half};
    return {shapes_, count};
}

}  // namespace Quillfen::App

#pragma once
// Turns world positions into anchored positions on the map square. The mapped world rectangle
// is fixed when the component is created: the map always shows x -650..530 and y -510..600,
// whatever the square's size; points outside it land outside the square.
#include "platform/base/Math.h"
#include "platform/core/Singleton.h"

namespace Platform {
class RectTransform;
}

namespace Quillfen::UI {

class UIMapper : public Platform::Singleton<UIMapper> {
public:
    // The world rectangle the map shows; the world's mountains are laid out inside it.
    static constexpr Platform::Vec2 KMapMin{-650, -510};
    static constexpr Platform::Vec2 KMapMax{530, 600};

    void Describe(Platform::Fields& fields) override;
    void Awake() override;

    // `uiIcon` must be anchored at the square's centre: its anchored position is set.
    void UpdateUIPosition(Platform::RectTransform* uiIcon, Platform::Vec2 worldPosition) const;
    // How large a world extent shows on the map square (always positive).
    Platform::Vec2 MapSizeToUI(Platform::Vec2 worldSize) const;

private:
    friend struct UIMapperProbe;  // lets the tests try other bounds

    // Relative to the square's centre, scaled by its size (each side at least 1).
    Platform::Vec2 MapToUIScreen(Platform::Vec2 worldPosition) const;
    // Nothing calls it: the bounds set on creation hold for the whole run.
    void InitializeMapBounds(Platform::Vec2 min, Platform::Vec2 max);

    Platform::RectTransform* uiSquare = nullptr;  // only its width and height count
    Platform::Vec2 mapMin{};                      // world units, lower-left of the mapped rectangle
    Platform::Vec2 mapMax{};                      // upper-right; both set on creation
};

}  // namespace Quillfen::UI

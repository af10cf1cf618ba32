/*
 * Linear mapping from the world rectangle to the map square, computed afresh from the square's
 * current size on each call. Positions and extents both go through MapToUIScreen, so icons and
 * sizes keep the same scale. Awake must run first, because until then both corners are zero and
 * each mapping logs an error and yields (0, 0).
 */
#include "ui/UIMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace Quillfen::UI {

void UIMapper::Describe(Platform::Fields& fields) { fields.Reference("uiSquare", uiSquare); }

void UIMapper::Awake() {
    Singleton::Awake();
    // The mapped rectangle belongs to the map artwork, not to the scene.
    mapMin = KMapMin;
    mapMax = KMapMax;
}

void UIMapper::UpdateUIPosition(Platform::RectTransform* uiIcon, Platform::Vec2 worldPosition) const {
    if (uiIcon) uiIcon->anchoredPosition = MapToUIScreen(worldPosition);
}

Platform::Vec2 UIMapper::MapSizeToUI(Platform::Vec2 worldSize) const {
    // Subtracting two mapped points cancels the centre offset and leaves pure scale: 118 world
    // units across a 1180-unit map on a 400-wide square give 40. Reversed bounds would make the
    // difference negative, hence the absolute values.
    const Platform::Vec2 size = MapToUIScreen(mapMin + worldSize) - MapToUIScreen(mapMin);
    return {std::fabs(size.x), std::fabs(size.y)};
}

Platform::Vec2 UIMapper::MapToUIScreen(Platform::Vec2 worldPosition) const {
    const float dx = mapMax.x - mapMin.x;
    const float dy = mapMax.y - mapMin.y;
    if (dx == 0 || dy == 0) {
        Platform::Log::Error("Map bounds are invalid (width or height is zero).");
        return {0, 0};
    }
    // Without a square both sides fall back to 1, so points inside the map come out between -0.5
    // and 0.5.
    const Platform::Vec2 size = uiSquare ? uiSquare->size() : Platform::Vec2{};
    const float width = std::max(size.x, 1.0f);
    const float height = std::max(size.y, 1.0f);
    // Reversed bounds are allowed: they mirror the map.
    return {((worldPosition.x - mapMin.x) / dx - 0.5f) * width, ((worldPosition.y - mapMin.y) / dy - 0.5f) * height};
}

void UIMapper::InitializeMapBounds(Platform::Vec2 min, Platform::Vec2 max) {
    mapMin = min;
    mapMax = max;
}

}  // namespace Quillfen::UI

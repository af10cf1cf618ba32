/*
 * Lists a sprite component's settings by name through Fields, and works out how far its picture
 * can reach.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"

namespace Platform {

void SpriteRenderer::Describe(Fields& fields) {
    fields.Field("sprite", sprite);
    fields.Field("color", color);
    fields.Field("sortingOrder", sortingOrder);
    fields.Field("flipX", flipX);
    fields.Field("flipY", flipY);
    fields.Field("lit", lit);
}

float SpriteRenderer::Reach() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return 0;
    const Vec3 scale = transform().lossyScale();
    const float pixels = static_cast<float>(std::max(sprite->region.width, sprite->region.height));
    // The larger scale is used, and fabs keeps a mirrored axis positive: 64 x 32 pixels at 100 per
    // unit, scaled by -2 and 1, give 1.28.
    return pixels / sprite->pixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace Platform

/*
 * Binds a sprite renderer's settings to named fields; none of them carries a rule, so negative
 * sorting orders are accepted here.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Fields.h"

namespace Platform {

void SpriteRenderer::Describe(Fields& fields) {
    fields.Field("sprite", sprite);
    fields.Field("color", color);
    fields.Field("sortingOrder", sortingOrder);
    fields.Field("flipX", flipX);
    fields.Field("flipY", flipY);
    fields.Field("lit", lit);
}

}  // namespace Platform

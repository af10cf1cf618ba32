/*
 * Binds a light's settings to named fields, with the NonNegative rule on the intensity and both
 * radii; colour and type carry no rule.
 */
#include "platform/render/Light2D.h"

#include "platform/core/Fields.h"

namespace Platform {

void Light2D::Describe(Fields& fields) {
    fields.Enum("lightType", lightType, {{"Point", Type::Point}, {"Global", Type::Global}});
    fields.Field("color", color);
    fields.Field("intensity", intensity, FieldRule::NonNegative);
    fields.Field("innerRadius", innerRadius, FieldRule::NonNegative);
    fields.Field("outerRadius", outerRadius, FieldRule::NonNegative);
}

}  // namespace Platform

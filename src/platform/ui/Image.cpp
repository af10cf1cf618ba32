/*
 * Turns the element's rect and its sprite into the box and uv range to draw. GetDrawQuad starts
 * from the whole rect, fits it to the sprite's aspect if asked, then cuts box and uv by the same
 * fraction, so a filled sprite is cropped and not squeezed. The fit has to come first: the fill is
 * a fraction of the fitted box, not of the spare room beside it.
 */
#include "platform/ui/Image.h"

#include "platform/core/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

// Gives a reference, so the fill code can read and write either axis through one path.
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Field("sprite", sprite);
    fields.Enum("imageType", type, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    fields.Enum("fillMethod", fillMethod,
                {{"Horizontal", ImageFillMethod::Horizontal}, {"Vertical", ImageFillMethod::Vertical}});
    fields.Enum("fillOrigin", fillOrigin,
                {{"LeftOrBottom", ImageFillOrigin::LeftOrBottom}, {"RightOrTop", ImageFillOrigin::RightOrTop}});
    fields.Field("fillAmount", fillAmount, FieldRule::Unit);
    fields.Field("preserveAspect", preserveAspect);
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    const Canvas* root = canvas();
    const float referencePixels = root ? root->referencePixelsPerUnit : 100.0f;
    // A sprite 200 pixels wide at 50 pixels per unit, against a reference of 100, gets a factor of
    // 2 and becomes 400 canvas units wide.
    const float unitsPerPixel = sprite->pixelsPerUnit > 0 ? referencePixels / sprite->pixelsPerUnit : 1.0f;
    // With the anchors together their span is zero, so sizeDelta alone is the size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {static_cast<float>(sprite->region.width) * unitsPerPixel,
                       static_cast<float>(sprite->region.height) * unitsPerPixel};
}

bool Image::GetDrawQuad(ImageQuad& quad) const {
    const RectTransform* rect = rectTransform();
    if (!rect) return false;
    quad.local = rect->rect();
    quad.uv = {{0, 0}, {1, 1}};
    const Vec2 size = quad.local.Size();

    if (preserveAspect && sprite && sprite->region.width > 0 && sprite->region.height > 0 && size.x > 0 && size.y > 0) {
        const float spriteAspect = static_cast<float>(sprite->region.width) / static_cast<float>(sprite->region.height);
        // The spare room is shared out by the pivot, so a pivot at a corner keeps that corner.
        if (size.x / size.y > spriteAspect) {
            // A square sprite in a 200 by 100 rect gets width 100; a pivot of 0.5 moves min.x in
            // by 50.
            const float width = size.y * spriteAspect;
            quad.local.min.x += (size.x - width) * rect->pivot.x;
            quad.local.max.x = quad.local.min.x + width;
        } else {
            const float height = size.x / spriteAspect;
            quad.local.min.y += (size.y - height) * rect->pivot.y;
            quad.local.max.y = quad.local.min.y + height;
        }
    }

    if (type == ImageType::Filled) {
        const float amount = Clamp01(fillAmount);
        if (amount <= 0) return false;
        const int axis = fillMethod == ImageFillMethod::Horizontal ? 0 : 1;
        const float low = Along(quad.local.min, axis), high = Along(quad.local.max, axis);
        if (fillOrigin == ImageFillOrigin::LeftOrBottom) {
            Along(quad.local.max, axis) = low + (high - low) * amount;
            Along(quad.uv.max, axis) = amount;
        } else {
            // An amount of 0.25 on a box from 0 to 100 keeps 75..100 and uv 0.75..1.
            Along(quad.local.min, axis) = high - (high - low) * amount;
            Along(quad.uv.min, axis) = 1 - amount;
        }
    }
    return true;
}

}  // namespace Platform

#pragma once
// A sprite (or a plain colour when it has none) stretched over its element's rect, optionally
// fitted to the sprite's aspect, or filled part way along x or y. Scene files call it "Image"
// (its kind there is "imageType"); Platform::Image is taken by decoded pixels.
#include "platform/base/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Platform {

enum class ImageType { Simple, Filled };
enum class ImageFillMethod { Horizontal, Vertical };
enum class ImageFillOrigin { LeftOrBottom, RightOrTop };

// What to draw: a box in the element's own units (as RectTransform::rect gives them) and the
// part of the sprite's region it shows, as fractions from the region's bottom-left, y up.
struct ImageQuad {
    Rect local;
    Rect uv{{0, 0}, {1, 1}};
};

class Image : public Graphic {
public:
    void Describe(Fields& fields) override;

    SpriteHandle sprite;  // none: a plain box of the colour
    ImageType type = ImageType::Simple;  // designer field "imageType"
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    ImageFillOrigin fillOrigin = ImageFillOrigin::LeftOrBottom;
    float fillAmount = 1;  // Filled: 0..1 of the rect shown
    bool preserveAspect = false;  // fit the sprite inside the rect, placed by the pivot

    // The rect takes the sprite's pixel size in canvas units (scaled by the sprite's pixels per
    // unit against the canvas's reference) and its anchors close on anchorMin. Nothing without
    // a sprite or a RectTransform.
    void SetNativeSize();

    // False when nothing shows (no rect, or filled to 0).
    bool GetDrawQuad(ImageQuad& quad) const;
};

}  // namespace Platform

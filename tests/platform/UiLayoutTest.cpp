/*
 * Builds small canvases and elements through the UI fixture and compares where they land with
 * rects worked out by hand, on a screen of 1280 by 720 pixels unless a test resizes it. A test
 * sets an element's anchors, offset, size and pivot, then reads its bounds in pixels, with y
 * growing upwards from the bottom edge. Later tests carry the same rects on to hit testing, canvas
 * scaling, camera projection and the quad an image draws. Changes to an element show at the next
 * read, while a canvas that already exists gets an engine tick after its screen or reference
 * resolution changes.
 */
#include <cmath>
#include <memory>
#include <tuple>

#include "platform/UiFixture.h"
#include "platform/base/Sprite.h"

namespace Platform {
namespace {

using DuskCrowTest::ExpectRect;
using DuskCrowTest::ExpectVec;

class UiLayoutTest : public DuskCrowTest::UiFixture {};

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceTheRectInTheCanvas) {
    Canvas& canvas = MakeCanvas();
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, position, size, pivot;
        Rect screen;
    };
    // Each size here is added to the span between the anchors, and the position moves the pivot
    // away from the anchor point. In the last case the anchors span 320 to 960, so the width is
    // 640 + 0; the pivot at the left edge then moves 5 to the right, which gives 325 to 965.
    for (const Case& c : {
             Case{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {{590, 335}, {690, 385}}},
             Case{"bottom-left corner", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {{10, 20}, {110, 70}}},
             Case{"top-right corner, inset", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}, {{1170, 660}, {1270, 710}}},
             Case{"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}, {{10, 20}, {1270, 700}}},
             Case{"top bar", {0, 1}, {1, 1}, {0, 0}, {0, 80}, {0.5f, 1}, {{0, 640}, {1280, 720}}},
             Case{"pivot at its top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 1}, {{640, 310}, {740, 360}}},
             Case{"stretched, pivot off centre, moved",
                  {0.25f, 0}, {0.75f, 0}, {5, 0}, {0, 30}, {0, 0}, {{325, 0}, {965, 30}}},
         }) {
        RectTransform& rect = Element(c.what, canvas.gameObject(), {}, c.position, c.size, c.pivot);
        // Element takes a single anchor, so both are overwritten here to allow a stretched span.
        // No frame runs before the bounds are read, so they have to follow from the fields as they
        // now stand.
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        ExpectRect(rect.ScreenBounds(), c.screen, c.what);
        ExpectVec(rect.size(), c.screen.Size(), c.what);
    }
}

// A notch on the left, a status bar above and a home bar below: what an anchor point places moves
// inside them, a bar stretched along the top edge keeps its width and drops below the status bar,
// what is stretched over the screen still covers it, and elements inside a panel keep to the panel.
TEST_F(UiLayoutTest, ElementsPinnedByTheirAnchorsStayInsideTheSafeArea) {
    // The insets are set before the canvas is made, so its safe rect can be checked without a
    // tick. With y upwards the bottom inset raises the lower edge to 30, and the top one lowers
    // the upper edge to 720 - 20 = 700.
    camera->SetScreenSize(1280, 720, {.left = 60, .right = 0, .top = 20, .bottom = 30});
    Canvas& canvas = MakeCanvas();
    ExpectRect(canvas.SafeRect(), {{60, 30}, {1280, 700}}, "the safe rect");
    // A full-screen layer with a pivot off the centre. The buttons below are its children, and
    // they must find the safe area through it just as a child of the canvas does, wherever its
    // pivot is.
    RectTransform& screen = Element("Screen", canvas.gameObject(), {0, 0}, {0, 0}, {0, 0}, {0.3f, 0.8f});
    screen.anchorMax = {1, 1};
    RectTransform& background = Element("Background", screen.gameObject(), {0, 0}, {0, 0}, {0, 0});
    background.anchorMax = {1, 1};
    RectTransform& panel = Element("Panel", canvas.gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 200});
    struct Case {
        const char* what;
        SceneObject& parent;
        Vec2 anchor, position, size, pivot;
        Rect screen;
    };
    // An anchor on the canvas or on the full-screen layer is measured in the safe rect: the
    // bottom-centre button stands at x = (60 + 1280) / 2 = 670, not 640. The panel has already
    // moved as a whole, so its own child starts at the panel's corner (470, 265) and must not be
    // inset a second time.
    for (const Case& c : {
             Case{"bottom-left button", screen.gameObject(), {0, 0}, {10, 10}, {100, 50}, {0, 0}, {{70, 40}, {170, 90}}},
             Case{"bottom-centre button", screen.gameObject(), {0.5f, 0}, {0, 0}, {100, 50}, {0.5f, 0}, {{620, 30}, {720, 80}}},
             Case{"top-right corner", screen.gameObject(), {1, 1}, {0, 0}, {100, 50}, {1, 1}, {{1180, 650}, {1280, 700}}},
             Case{"on the canvas itself", canvas.gameObject(), {0, 0}, {0, 0}, {10, 10}, {0, 0}, {{60, 30}, {70, 40}}},
             Case{"in a panel: the panel's corner", panel.gameObject(), {0, 0}, {0, 0}, {10, 10}, {0, 0},
                  {{470, 265}, {480, 275}}},
         }) {
        RectTransform& rect = Element(c.what, c.parent, c.anchor, c.position, c.size, c.pivot);
        ExpectRect(rect.ScreenBounds(), c.screen, c.what);
    }
    // The two axes are treated apart. Across, the anchors are stretched and the bar runs from 0 to
    // 1280 under the notch; upwards, both sit on the top edge, so the bar hangs from 700 and ends
    // at 700 - 56 = 644.
    RectTransform& bar = Element("Top bar", screen.gameObject(), {0, 1}, {0, 0}, {0, 56}, {0.5f, 1});
    bar.anchorMax = {1, 1};
    ExpectRect(bar.ScreenBounds(), {{0, 644}, {1280, 700}}, "a bar along the top edge");
    ExpectRect(background.ScreenBounds(), {{0, 0}, {1280, 720}}, "a stretched background still fills the screen");
    ExpectRect(panel.ScreenBounds(), {{470, 265}, {870, 465}}, "centred in the safe area");
    // The element's anchor point lies at the safe area's centre, (670, 365). Setting a canvas
    // position has to measure the offset from there, here (-570, -265), or the element would land
    // beside the point asked for.
    RectTransform& free = Element("Free", canvas.gameObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    free.SetCanvasPosition({100, 100});
    ExpectVec(free.CanvasPosition(), {100, 100}, "placing by a canvas point lands on the point");
}

TEST_F(UiLayoutTest, ChildrenFollowTheirParentsRectRotationAndScale) {
    Canvas& canvas = MakeCanvas();
    // The panel covers 440 to 840 across and 260 to 460 upwards, with its pivot at (640, 360). The
    // numbers below are all measured from that point.
    RectTransform& panel = Element("Panel", canvas.gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 200});
    // A child in the panel's top-right corner, and a grandchild stretched over the child.
    RectTransform& corner = Element("Corner", panel.gameObject(), {1, 1}, {0, 0}, {100, 100}, {1, 1});
    RectTransform& fill = Element("Fill", corner.gameObject(), {0, 0}, {0, 0}, {0, 0});
    fill.anchorMax = {1, 1};

    ExpectRect(corner.ScreenBounds(), {{740, 360}, {840, 460}}, "corner");
    ExpectRect(fill.ScreenBounds(), {{740, 360}, {840, 460}}, "fill");
    ExpectVec(corner.CanvasPosition(), {840, 460}, "the pivot");

    // Halving pulls each corner half way to the pivot: x 740 and 840 become 690 and 740, y 460
    // becomes 410, and y 360 stays because it is level with the pivot.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(corner.ScreenBounds(), {{690, 360}, {740, 410}}, "scaled about the panel's pivot");
    // The rotation is in degrees and counter-clockwise, and it comes on top of the scale. The
    // child's offsets from the pivot, 50 to 100 across and 0 to 50 up, turn into -50 to 0 across
    // and 50 to 100 up.
    panel.transform().SetLocalRotation(90);
    ExpectRect(fill.ScreenBounds(), {{590, 410}, {640, 460}}, "turned a quarter");
    EXPECT_NEAR(corner.size().x, 100, 1e-4f) << "the rect itself keeps its size";

    // A plain object without a rect between the canvas and the element: laid out in the canvas.
    SceneObject& plain = scene.CreateObject("Plain", &canvas.gameObject());
    // This offset must not reach the child: the anchor (1, 0) still means the canvas corner at
    // (1280, 0), as if the plain object were not in between.
    plain.transform().SetLocalPosition({300, 300, 0});
    RectTransform& loose = Element("Loose", plain, {1, 0}, {0, 0}, {20, 20}, {1, 0});
    ExpectRect(loose.ScreenBounds(), {{1260, 0}, {1280, 20}}, "a parent without a rect");
}

// Twins, one moved and then looked at, one placed in one go: the same bits, so a caller may take
// either way.
TEST_F(UiLayoutTest, PlacingOnTheCanvasGivesExactlyWhatMovingThenLookingGives) {
    camera->SetScreenSize(1280, 720, {.left = 60, .right = 0, .top = 20, .bottom = 30});
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Element("Panel", canvas.gameObject(), {0.3f, 0.6f}, {7.25f, -3.5f}, {400, 200});
    panel.transform().SetLocalRotation(33);
    panel.transform().SetLocalScale({0.7f, 1.3f, 1});
    // The two parents take different paths: on the canvas the anchor goes through the safe area,
    // and in the panel the point has to be carried back through a turn and an uneven scale.
    for (SceneObject* parent : {&canvas.gameObject(), &panel.gameObject()}) {
        RectTransform* twins[2];
        for (RectTransform*& twin : twins) {
            twin = &Element("Twin", *parent, {0.1f, 0.9f}, {1.5f, 2.5f}, {30, 20}, {0.25f, 0.75f});
            twin->transform().SetLocalRotation(-12);
        }
        twins[0]->SetCanvasPosition({123.4f, 567.8f});
        const RectTransform::CanvasPlacement looked = twins[0]->CanvasPlacementOf();
        const RectTransform::CanvasPlacement placed = twins[1]->PlaceOnCanvas({123.4f, 567.8f});
        // Exact equality is meant here and below. The two ways have to do the same arithmetic in
        // the same order, since a change that only rounds differently already breaks the promise
        // to callers.
        EXPECT_EQ(twins[1]->anchoredPosition, twins[0]->anchoredPosition) << parent->name();
        EXPECT_EQ(placed.pivot, looked.pivot) << parent->name();
        EXPECT_EQ(placed.local.min, looked.local.min) << parent->name();
        EXPECT_EQ(placed.local.max, looked.local.max) << parent->name();
        // Landing on the point itself gets a tolerance, because going into the parent's space and
        // back out again rounds.
        ExpectVec(placed.pivot, {123.4f, 567.8f}, "the pivot lands on the point", 1e-3f);
    }
}

TEST_F(UiLayoutTest, PressesLandInsideTheTurnedRectOnly) {
    Canvas& canvas = MakeCanvas();
    RectTransform& diamond = Element("Diamond", canvas.gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    diamond.transform().SetLocalRotation(45);
    // Turned by 45 degrees, the square reaches 70.7 from its centre along the axes, so 60 is
    // inside. The point (45, 45) is 63.6 away, but in that direction the side lies only 50 out.
    EXPECT_TRUE(diamond.ContainsScreenPoint({640 + 60, 360}));
    EXPECT_FALSE(diamond.ContainsScreenPoint({640 + 45, 360 + 45})) << "inside the bounds, outside the diamond";
    // The topmost corner on screen. Turning (0, 70.7107) back by 45 degrees gives (50, 50), the
    // element's own top-right corner measured from its pivot.
    const std::optional<Vec2> local = diamond.ScreenToLocalPoint({640, 360 + 70.7107f});
    ASSERT_TRUE(local);
    ExpectVec(*local, {50, 50}, "a corner back in the element's own units", 1e-2f);

    // A scale of zero on one axis cannot be undone, so the conversion returns an empty optional,
    // and the hit test has to answer false even for a point right on the pivot.
    diamond.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(diamond.ScreenToLocalPoint({640, 360}));
    EXPECT_FALSE(diamond.ContainsScreenPoint({640, 360})) << "squashed to nothing";
}

TEST_F(UiLayoutTest, TheCanvasScalesItsReferenceToTheScreen) {
    Canvas& canvas = MakeCanvas();
    RectTransform& full = Element("Full", canvas.gameObject(), {0, 0}, {0, 0}, {0, 0});
    full.anchorMax = {1, 1};
    RectTransform& button = Element("Button", canvas.gameObject(), {1, 0}, {-10, 10}, {100, 50}, {1, 0});
    struct Case {
        int width, height;
        CanvasScaleMode mode;
        float match;
        float scale;
    };
    constexpr auto kScaled = CanvasScaleMode::ScaleWithScreenSize;
    // The reference is 1280 by 720. A match of 0 takes the width's ratio and 1 the height's, and
    // values between blend them as powers rather than as a plain average: at 2560x720 the ratios
    // are 2 and 1, and one half gives the square root of 2, not 1.5. The constant mode ignores the
    // screen and uses the canvas's own factor.
    for (const Case& c : {Case{1280, 720, kScaled, 0, 1}, Case{2560, 1440, kScaled, 0, 2}, Case{2560, 1440, kScaled, 1, 2},
                          Case{2560, 720, kScaled, 0, 2}, Case{2560, 720, kScaled, 1, 1},
                          Case{2560, 720, kScaled, 0.5f, std::sqrt(2.0f)}, Case{640, 720, kScaled, 0, 0.5f},
                          Case{640, 720, kScaled, 1, 1}, Case{1000, 1000, CanvasScaleMode::ConstantPixelSize, 0, 1.5f}}) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                                 std::to_string(c.match);
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        // Set for each case, so the scaled modes also show that they leave this factor out.
        canvas.scaleFactor = 1.5f;
        camera->SetScreenSize(c.width, c.height);
        engine.Tick(1.0f / 60);  // the canvas reads the new screen on the next frame

        const Vec2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << what;
        ExpectVec(canvas.Size(), screen / c.scale, what, 1e-2f);
        ExpectRect(full.ScreenBounds(), {{0, 0}, screen}, what + ": a stretched rect covers the screen", 1e-2f);
        // At 2560x1440 the scale is 2, so a button of 100 by 50 with a margin of 10 covers 2340 to
        // 2540 across and 20 to 120 upwards.
        ExpectRect(button.ScreenBounds(),
                   {{screen.x - 110 * c.scale, 10 * c.scale}, {screen.x - 10 * c.scale, 60 * c.scale}},
                   what + ": a corner button keeps its reference size", 1e-2f);
        ExpectVec(canvas.CanvasToScreenPoint(canvas.ScreenToCanvasPoint({123, 45})), {123, 45}, what, 1e-3f);
    }
}

TEST_F(UiLayoutTest, WorldPointsReachTheCanvasThroughACamera) {
    camera->transform().SetPosition({10, 5, -10});
    camera->orthographicSize = 5;  // 16:9, so the view is 17.78 x 10 world units
    Canvas& hud = MakeCanvas("Hud");
    hud.referenceResolution = {640, 360};  // two pixels a unit
    // A frame runs before the first conversion, so the canvas can take up its new reference
    // resolution.
    engine.Tick(1.0f / 60);

    const float halfWidth = 5.0f * 1280 / 720;
    // These results are in canvas units, not pixels: the middle of the screen is (640, 360) in
    // pixels and (320, 180) on this canvas.
    ExpectVec(hud.WorldToCanvasPoint({10, 5, 0}, *camera), {320, 180}, "the view's centre");
    ExpectVec(hud.WorldToCanvasPoint({10 + halfWidth, 10, 0}, *camera), {640, 360}, "its top-right corner");
    ExpectVec(hud.WorldToCanvasPoint({10 - halfWidth / 2, 5 - 2.5f, 0}, *camera), {160, 90}, "half way down-left");

    // An icon put where a world point is seen stands on that point's pixel.
    RectTransform& icon = Element("Icon", hud.gameObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The view shows 720 pixels over 10 units, 72 a unit. The crow is 2 right of and 2 below the
    // camera, so its pixel is (784, 216) and its canvas point (392, 108).
    const Vec3 crow{12, 3, 0};
    icon.SetCanvasPosition(hud.WorldToCanvasPoint(crow, *camera));
    ExpectVec(icon.ScreenPosition(), camera->WorldToScreenPoint(crow).xy(), "icon over the crow", 1e-2f);
    const Vec3 overlayWorld = icon.WorldPosition();
    ExpectVec(overlayWorld.xy(), icon.ScreenPosition(), "an overlay element's world point is its pixel");
    EXPECT_EQ(overlayWorld.z, 0);

    // On a camera canvas the element stands on the canvas plane, and the camera sees it there.
    hud.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    hud.worldCamera = camera;
    hud.planeDistance = 100;
    const Vec3 onPlane = icon.WorldPosition();
    // The camera stands at z = -10 and looks along positive z, so a plane 100 in front of it lies
    // at 90.
    EXPECT_NEAR(onPlane.z, 90, 1e-4f);
    ExpectVec(camera->WorldToScreenPoint(onPlane).xy(), icon.ScreenPosition(), "seen through the camera", 1e-2f);
    // The crow is at z = 0 and the icon at 90, but an orthographic view does not shift things with
    // depth, so equal pixels mean equal x and y.
    ExpectVec(onPlane.xy(), crow.xy(), "the plane point lies over the crow", 1e-3f);
}

TEST_F(UiLayoutTest, NativeSizeComesFromTheSpritesPixels) {
    Canvas& canvas = MakeCanvas();
    auto sprite = std::make_shared<Sprite>();
    sprite->region = {0, 0, 64, 32};
    sprite->textureWidth = 64;
    sprite->textureHeight = 32;
    Image& image = Box("Picture", canvas.gameObject(), {200, 200}, {10, 10});
    RectTransform& rect = *image.rectTransform();
    // The anchors start apart so that the call has something to close. With a span left between
    // them, sizeDelta alone would not be the size.
    rect.anchorMin = {0.2f, 0.2f};
    rect.anchorMax = {0.8f, 0.9f};

    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta, (Vec2{10, 10})) << "no sprite: nothing changes";

    image.sprite = sprite;
    // The size is pixels / sprite pixels per unit * canvas pixels per unit, so 64 pixels at 50
    // against 100 become 128. It is worked out afresh from the sprite each time; the size left by
    // the pass before must not count.
    for (auto [spritePixelsPerUnit, canvasPixelsPerUnit, expected] :
         {std::tuple{100.0f, 100.0f, Vec2{64, 32}}, std::tuple{50.0f, 100.0f, Vec2{128, 64}},
          std::tuple{100.0f, 50.0f, Vec2{32, 16}}}) {
        sprite->pixelsPerUnit = spritePixelsPerUnit;
        canvas.referencePixelsPerUnit = canvasPixelsPerUnit;
        image.SetNativeSize();
        EXPECT_EQ(rect.anchorMax, rect.anchorMin) << "the anchors close";
        ExpectVec(rect.size(), expected, "native size");
    }
}

TEST_F(UiLayoutTest, ImagesKeepTheSpritesAspectAndFillPartWay) {
    Canvas& canvas = MakeCanvas();
    auto square = std::make_shared<Sprite>();
    square->region = {0, 0, 50, 50};
    Image& image = Box("Bar", canvas.gameObject(), {640, 360}, {200, 100});
    struct Case {
        const char* what;
        bool preserveAspect;
        Vec2 pivot;
        ImageType type;
        ImageFillMethod method;
        ImageFillOrigin origin;
        float amount;
        Rect local, uv;
    };
    constexpr auto kH = ImageFillMethod::Horizontal, kV = ImageFillMethod::Vertical;
    constexpr auto kLow = ImageFillOrigin::LeftOrBottom, kHigh = ImageFillOrigin::RightOrTop;
    constexpr auto kSimple = ImageType::Simple, kFilled = ImageType::Filled;
    // Local rects are measured from the pivot. A square fitted into 200 by 100 is 100 wide, and
    // the pivot shares out the 100 left over: half on each side when centred, all of it on the
    // right when the pivot is at the left. A partial fill cuts the quad and the uv by the same
    // share, so the picture is cropped and not squeezed: a quarter from the right keeps x 50 to
    // 100 and u 0.75 to 1. An amount above 1 counts as 1.
    for (const Case& c : {
             Case{"stretched", false, {0.5f, 0.5f}, kSimple, kH, kLow, 1, {{-100, -50}, {100, 50}}, {{0, 0}, {1, 1}}},
             Case{"fitted, centred", true, {0.5f, 0.5f}, kSimple, kH, kLow, 1, {{-50, -50}, {50, 50}}, {{0, 0}, {1, 1}}},
             Case{"fitted, pivot at the left", true, {0, 0.5f}, kSimple, kH, kLow, 1, {{0, -50}, {100, 50}}, {{0, 0}, {1, 1}}},
             Case{"quarter from the left", false, {0.5f, 0.5f}, kFilled, kH, kLow, 0.25f, {{-100, -50}, {-50, 50}},
                  {{0, 0}, {0.25f, 1}}},
             Case{"quarter from the right", false, {0.5f, 0.5f}, kFilled, kH, kHigh, 0.25f, {{50, -50}, {100, 50}},
                  {{0.75f, 0}, {1, 1}}},
             Case{"half from the bottom", false, {0.5f, 0.5f}, kFilled, kV, kLow, 0.5f, {{-100, -50}, {100, 0}},
                  {{0, 0}, {1, 0.5f}}},
             Case{"over-full", false, {0.5f, 0.5f}, kFilled, kV, kHigh, 3, {{-100, -50}, {100, 50}}, {{0, 0}, {1, 1}}},
         }) {
        image.sprite = square;
        image.preserveAspect = c.preserveAspect;
        image.rectTransform()->pivot = c.pivot;
        image.type = c.type;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        ImageQuad quad;
        ASSERT_TRUE(image.GetDrawQuad(quad)) << c.what;
        ExpectRect(quad.local, c.local, c.what);
        ExpectRect(quad.uv, c.uv, c.what);
    }
    // The image is still of the filled type from the last case, and the empty result depends on
    // that.
    image.fillAmount = 0;
    ImageQuad quad;
    EXPECT_FALSE(image.GetDrawQuad(quad)) << "filled to nothing draws nothing";
}

}  // namespace
}  // namespace Platform

/*
 * Checks that FitInSafeArea leaves a group of parts alone when it fits the screen's safe area and
 * otherwise shrinks it as one. The constructor builds the popup and measures it once; each case
 * then sets a screen size, ticks the engine and compares the resulting rectangles. All cases run
 * on the same popup, so a fitting case after a shrunk one also shows that the original placement
 * returns.
 */
#include "platform/UiFixture.h"
#include "platform/ui/FitInSafeArea.h"

namespace Platform {
namespace {

using DuskCrowTest::ExpectRect;
using DuskCrowTest::ExpectVec;

// A popup's panel with a row of tabs over it, on a root that covers the canvas.
class UiFitInSafeAreaTest : public DuskCrowTest::UiFixture {
protected:
    UiFitInSafeAreaTest() {
        SceneObject& canvas = MakeCanvas().gameObject();
        RectTransform& root = Element("Popup", canvas, {0, 0}, {0, 0}, {0, 0});
        // With the anchors at opposite corners and a size of zero, the root stretches over the
        // whole canvas.
        root.anchorMax = {1, 1};
        panel = &Element("Panel", root.gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 600});
        // Centred on the panel's top edge at 300, the tabs span 256 to 344, so the group runs from
        // -300 to 344.
        tabs = &Element("Tabs", root.gameObject(), {0.5f, 0.5f}, {0, 300}, {560, 88});
        fit = &root.gameObject().AddComponent<FitInSafeArea>();
        fit->parts = {&panel->gameObject(), &tabs->gameObject()};
        fit->margin = 10;
        // Measured after the parts and margin are set and before any frame has moved or scaled the
        // parts.
        fit->Measure();
    }
    void Frame(int width, int height, EdgeInsets insets = {}) {
        // The size is set before the tick, so that frame lays out for the new screen.
        engine.SetScreenSize(width, height, insets);
        engine.Tick(1.0f / 60);
    }
    // Both parts in screen pixels.
    Rect Group() const {
        const Rect a = panel->ScreenBounds(), b = tabs->ScreenBounds();
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
    }

    RectTransform* panel = nullptr;
    RectTransform* tabs = nullptr;
    FitInSafeArea* fit = nullptr;
};

TEST_F(UiFitInSafeAreaTest, PartsThatFitStayAsPlacedAndOnesThatDoNotShrinkTogetherIntoTheSafeArea) {
    struct Case {
        int width, height;
        EdgeInsets insets;
        bool fits;
    };
    // The group is 600 x 644 canvas units; the canvas is 1280 x 720 units scaled to the screen's
    // width (match 0).
    for (const Case& c : {Case{1280, 720, {}, true}, Case{2000, 300, {}, false}, Case{1280, 720, {0, 0, 47, 34}, false},
                          Case{300, 300, {}, true}, Case{1280, 720, {}, true}}) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        Frame(c.width, c.height, c.insets);
        if (c.fits) {
            EXPECT_EQ(fit->scale(), 1.0f) << what;
            ExpectVec(tabs->anchoredPosition, {0, 300}, what + ": the tabs where the scene puts them");
            ExpectVec(panel->anchoredPosition, {0, 0}, what + ": the panel where the scene puts them");
            continue;
        }
        EXPECT_LT(fit->scale(), 1.0f) << what;
        const float pixels = panel->canvas()->ScaleFactor();
        const Rect group = Group();
        // The margin is in canvas units and the insets are in pixels, so only the margin is
        // scaled: 10 units are 15.625 pixels at 2000 wide.
        const Rect safe{{c.insets.left, c.insets.bottom + 10 * pixels},
                        {static_cast<float>(c.width) - c.insets.right, static_cast<float>(c.height) - c.insets.top - 10 * pixels}};
        EXPECT_NEAR(group.max.y - group.min.y, safe.max.y - safe.min.y, 0.5f) << what << ": as tall as the room";
        // The horizontal limits are the group's own, so only the vertical ones are tested here.
        ExpectRect(group, {{group.min.x, safe.min.y}, {group.max.x, safe.max.y}}, what + ": inside the safe area", 0.5f);
        EXPECT_NEAR(tabs->ScreenBounds().Size().x / panel->ScreenBounds().Size().x, 560.0f / 600.0f, 1e-4f) << what;
        // The tabs reach half their 88 units, 44, below the panel's top, and that overlap shrinks
        // with the group.
        EXPECT_NEAR(tabs->ScreenBounds().min.y, panel->ScreenBounds().max.y - 44 * fit->scale() * pixels, 0.5f)
            << what << ": the tabs keep their place on the panel";
    }
}

}  // namespace
}  // namespace Platform

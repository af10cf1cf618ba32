#include "platform/UiFixture.h"
#include "platform/ui/PortraitLayout.h"

namespace Platform {
namespace {

using DuskCrowTest::ExpectVec;

class UiPortraitLayoutTest : public DuskCrowTest::UiFixture {
protected:
    // A picture pinned to the top in landscape and to the middle in portrait.
    UiPortraitLayoutTest() : rect(Element("Picture", MakeCanvas().gameObject(), {0.5f, 1}, {0, -40}, {600, 300}, {0.5f, 1})) {
        layout = &rect.gameObject().AddComponent<PortraitLayout>();
        layout->portrait = {{0, 0.5f}, {1, 0.5f}, {0, 20}, {-48, 400}, {0.5f, 0}};
    }

    void ExpectPlacement(const PortraitLayout::Placement& expected, const std::string& what) {
        ExpectVec(rect.anchorMin, expected.anchorMin, what + ": anchorMin");
        ExpectVec(rect.anchorMax, expected.anchorMax, what + ": anchorMax");
        ExpectVec(rect.anchoredPosition, expected.anchoredPosition, what + ": anchoredPosition");
        ExpectVec(rect.sizeDelta, expected.sizeDelta, what + ": sizeDelta");
        ExpectVec(rect.pivot, expected.pivot, what + ": pivot");
    }

    const PortraitLayout::Placement landscape{{0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 300}, {0.5f, 1}};
    RectTransform& rect;
    PortraitLayout* layout = nullptr;
};

// One element through a run of resizes and rotations: each frame's shape picks the placement, and
// turning back to a wide screen puts the element's own fields back as they were.
TEST_F(UiPortraitLayoutTest, TheScreenShapeOfEachFramePicksThePlacement) {
    struct Case {
        int width, height;
        bool portrait;
    };
    for (const Case& c : {Case{1280, 720, false}, Case{390, 844, true}, Case{360, 640, true}, Case{600, 600, false},
                          Case{390, 844, true}, Case{844, 390, false}, Case{601, 600, false}, Case{600, 601, true}}) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        engine.SetScreenSize(c.width, c.height);
        engine.Tick(1.0f / 60);
        EXPECT_EQ(layout->IsPortraitApplied(), c.portrait) << what;
        ExpectPlacement(c.portrait ? layout->portrait : landscape, what);
    }
}

TEST_F(UiPortraitLayoutTest, AnElementShownOnAnUprightScreenIsLaidOutForItBeforeItsFirstFrame) {
    rect.gameObject().SetActive(false);
    engine.SetScreenSize(390, 844);
    engine.Tick(1.0f / 60);
    ExpectPlacement(landscape, "hidden: left alone");
    rect.gameObject().SetActive(true);
    ExpectPlacement(layout->portrait, "shown");
    // The portrait block's picture: the canvas's width less the margins, its bottom on the middle.
    const Vec2 canvas = rect.canvas()->Size();
    ExpectVec(rect.CanvasPosition(), {canvas.x / 2, canvas.y / 2 + 20}, "pivot on the canvas", 1e-2f);
    ExpectVec(rect.size(), {canvas.x - 48, 400}, "size", 1e-2f);
}

// Game code that moves the element on a wide screen keeps its move across a turn to portrait and back.
TEST_F(UiPortraitLayoutTest, WideScreenFieldsChangedInPlayAreTheOnesPutBack) {
    rect.anchoredPosition = {12, -60};
    engine.SetScreenSize(390, 844);
    engine.Tick(1.0f / 60);
    engine.SetScreenSize(1280, 720);
    engine.Tick(1.0f / 60);
    ExpectVec(rect.anchoredPosition, {12, -60}, "moved position");
}

}  // namespace
}  // namespace Platform

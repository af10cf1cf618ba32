#include "platform/UiFixture.h"
#include "platform/ui/ScrollRect.h"

namespace Platform {
namespace {

// A 200 x 200 viewport over content 600 high and 300 wide, hung from the viewport's top-left.
class UiScrollTest : public DuskCrowTest::UiFixture {
protected:
    UiScrollTest() {
        Canvas& canvas = MakeCanvas();
        RectTransform& view = Element("Scroll", canvas.gameObject(), {0, 0}, {640, 360}, {200, 200});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &Element("Content", view.gameObject(), {0, 1}, {0, 0}, {300, 600}, {0, 1});
        scroll->content = content;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiScrollTest, NormalizedPositionsTellAndSetWhereTheContentShows) {
    struct Case {
        Vec2 anchored, normalized;
    };
    for (const Case& c : {Case{{0, 0}, {0, 1}}, Case{{0, 400}, {0, 0}}, Case{{0, 200}, {0, 0.5f}},
                          Case{{-100, 100}, {1, 0.75f}}, Case{{-50, 300}, {0.5f, 0.25f}}}) {
        content->anchoredPosition = c.anchored;
        DuskCrowTest::ExpectVec(scroll->normalizedPosition(), c.normalized, "read");
        content->anchoredPosition = {12, 34};
        scroll->SetNormalizedPosition(c.normalized);
        DuskCrowTest::ExpectVec(content->anchoredPosition, c.anchored, "set", 1e-3f);
    }
    scroll->SetVerticalNormalizedPosition(7);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << "clamped to the top";

    // The scrolling distance the credits measure: content height minus viewport height.
    EXPECT_NEAR(content->size().y - scroll->ViewportRect()->size().y, 400, 1e-4f);

    // Content no larger than the view has nothing to scroll.
    content->sizeDelta = {150, 150};
    content->anchoredPosition = {0, 0};
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_EQ(content->anchoredPosition, (Vec2{0, 0}));
    scroll->ScrollBy({30, 30});
    EXPECT_EQ(content->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(UiScrollTest, DraggingMovesAlongTheAllowedAxesInsideTheView) {
    scroll->vertical = false;
    scroll->ScrollBy({-40, 50});
    EXPECT_EQ(content->anchoredPosition, (Vec2{-40, 0}));
    scroll->ScrollBy({-500, 0});
    EXPECT_EQ(content->anchoredPosition, (Vec2{-100, 0})) << "the right edge stops at the view's";
    scroll->vertical = true;
    scroll->ScrollBy({0, 1000});
    EXPECT_EQ(content->anchoredPosition, (Vec2{-100, 400}));
    scroll->ScrollBy({0, -1000});
    EXPECT_EQ(content->anchoredPosition, (Vec2{-100, 0}));

    // Canvas scaling: a finger's pixels are fewer canvas units on a bigger screen.
    camera->SetScreenSize(2560, 1440);
    engine.Tick(1.0f / 60);
    scroll->ScrollBy({0, 100});
    EXPECT_NEAR(content->anchoredPosition.y, 50, 1e-3f);
}

}  // namespace
}  // namespace Platform

/*
 * Drives a slider whose fill and handle are children of its track, and checks what listeners hear
 * and where the two rects land. Values go in through SetValue or SetValueWithoutNotify; results
 * come back through the heard list, the value and the rects' anchors. The slider keeps its state
 * within a test, so the rows of a table build on the rows before them.
 */
#include <optional>
#include <vector>

#include "platform/UiFixture.h"
#include "platform/ui/Slider.h"

namespace Platform {
namespace {

class UiSliderTest : public DuskCrowTest::UiFixture {
protected:
    UiSliderTest() {
        Canvas& canvas = MakeCanvas();
        RectTransform& track = Element("Slider", canvas.gameObject(), {0, 0}, {640, 360}, {200, 20});
        slider = &track.gameObject().AddComponent<Slider>();
        fill = &Element("Fill", track.gameObject(), {0, 0}, {}, {0, 0});
        fill->anchorMax = {1, 1};
        handle = &Element("Handle", track.gameObject(), {0, 0.5f}, {}, {20, 20});
        slider->fillRect = fill;
        slider->handleRect = handle;
        hearing = slider->onValueChanged.Subscribe([this](float v) { heard.push_back(v); });
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;
    // Declared after heard, so it is destroyed before the vector its listener appends to.
    Subscription hearing;
};

TEST_F(UiSliderTest, ListenersHearOnlyRealChanges) {
    struct Step {
        const char* what;
        float set;
        bool quietly;
        float value;
        std::optional<float> heard;
    };
    // Each row starts from the value the row before left: 1.7 is clamped to 1 and heard, then 2 is
    // clamped to the same 1 and stays silent. The quiet 0.4 still changes the value, which is why
    // setting 0.4 again is no change. NaN ends up as 0.
    for (const Step& s : {Step{"a new value", 0.5f, false, 0.5f, 0.5f}, Step{"the same again", 0.5f, false, 0.5f, {}},
                          Step{"above the range", 1.7f, false, 1, 1.0f}, Step{"still clamped to 1", 2, false, 1, {}},
                          Step{"below the range", -0.3f, false, 0, 0.0f}, Step{"without notice", 0.4f, true, 0.4f, {}},
                          Step{"then the same by code", 0.4f, false, 0.4f, {}},
                          Step{"not a number", std::nanf(""), false, 0, 0.0f}}) {
        heard.clear();
        if (s.quietly)
            slider->SetValueWithoutNotify(s.set);
        else
            slider->SetValue(s.set);
        EXPECT_EQ(slider->value(), s.value) << s.what;
        if (s.heard) {
            ASSERT_EQ(heard.size(), 1u) << s.what;
            EXPECT_EQ(heard[0], *s.heard) << s.what;
        } else {
            EXPECT_TRUE(heard.empty()) << s.what;
        }
    }

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    heard.clear();
    // 3.4, 3.2 and 2.6 all round to 3, so one notice covers them; 7.5 rounds to 8, which is 0.8 of
    // the range 0 to 10.
    for (float v : {3.4f, 3.2f, 2.6f, 7.5f}) slider->SetValue(v);
    EXPECT_EQ(heard, (std::vector<float>{3, 8})) << "rounded values that repeat are no change";
    EXPECT_NEAR(slider->normalizedValue(), 0.8f, 1e-6f);
}

TEST_F(UiSliderTest, FillAndHandleShowTheValueAlongTheDirection) {
    struct Case {
        SliderDirection direction;
        Vec2 fillMin, fillMax, handleAt;
    };
    for (const Case& c : {Case{SliderDirection::LeftToRight, {0, 0}, {0.3f, 1}, {0.3f, 0.5f}},
                          Case{SliderDirection::RightToLeft, {0.7f, 0}, {1, 1}, {0.7f, 0.5f}},
                          Case{SliderDirection::BottomToTop, {0, 0}, {1, 0.3f}, {0, 0.3f}},
                          Case{SliderDirection::TopToBottom, {0, 0.7f}, {1, 1}, {0, 0.7f}}}) {
        // Put the anchors back first: a direction moves them along its own axis only, so the
        // handle's other coordinate (0.5 or 0) in the expected values comes from here.
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        handle->anchorMin = handle->anchorMax = {0, 0.5f};
        slider->direction = c.direction;
        slider->SetValueWithoutNotify(0.3f);
        const std::string what = "direction " + std::to_string(static_cast<int>(c.direction));
        DuskCrowTest::ExpectVec(fill->anchorMin, c.fillMin, what);
        DuskCrowTest::ExpectVec(fill->anchorMax, c.fillMax, what);
        DuskCrowTest::ExpectVec(handle->anchorMin, c.handleAt, what);
        DuskCrowTest::ExpectVec(handle->anchorMax, c.handleAt, what);
    }
    // The last row left the fill on the top 30% of the track, which spans y 350 to 370, so the
    // fill starts at 350 + 14 = 364.
    DuskCrowTest::ExpectRect(fill->ScreenBounds(), {{540, 350 + 0.7f * 20}, {740, 370}}, "a top-down fill on screen");

    // A filled image is filled to the value instead, its rect left as it is.
    Image& bar = fill->gameObject().AddComponent<Image>();
    bar.type = ImageType::Filled;
    slider->direction = SliderDirection::LeftToRight;
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    slider->SetValue(0.6f);
    EXPECT_EQ(bar.fillAmount, 0.6f);
    EXPECT_EQ(fill->anchorMax, (Vec2{1, 1}));
}

TEST_F(UiSliderTest, ListenersAddedWhileNotifiedWaitForTheNextChange) {
    int late = 0;
    Subscription lateOne;
    // The IsSubscribed test makes this listener add the late one once, not again at the second
    // change.
    const Subscription adding = slider->onValueChanged.Subscribe([&](float) {
        if (!lateOne.IsSubscribed()) lateOne = slider->onValueChanged.Subscribe([&late](float) { ++late; });
    });
    slider->SetValue(0.2f);
    EXPECT_EQ(late, 0) << "added during the call: not called in it";
    slider->SetValue(0.3f);
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace Platform

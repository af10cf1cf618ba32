/*
 * Sends gamepad presses through the engine and checks which control holds the focus and which
 * buttons click. Each press is queued as input and acted on in the next frame, so a test ticks the
 * engine before it reads the focus. The constructor lays out the menu and the popup is added on
 * demand, while every button made here writes its name into one shared click list.
 */
#include "platform/ui/UIFocus.h"

#include <string>
#include <vector>

#include "platform/UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

namespace Platform {
namespace {

// Counts the taps its own object receives. The unnamed namespace keeps it apart from the class of
// the same name in the pointer tests.
class TapCounter : public Component {
public:
    void OnPointerClick() override { ++taps; }
    int taps = 0;
};

// A menu as a gamepad meets it, on a 1280 x 720 screen:
//      Map (menu)
//   Left   Middle   Right
//      Volume (slider)
class UiFocusTest : public DuskCrowTest::UiFixture {
protected:
    // The order of creation matters: Left is made first, so it is the first control drawn and the
    // one the tests expect when the focus appears.
    UiFocusTest() : canvas(MakeCanvas()) {
        left = &MakeButton("Left", canvas.gameObject(), {340, 360});
        middle = &MakeButton("Middle", canvas.gameObject(), {640, 360});
        right = &MakeButton("Right", canvas.gameObject(), {940, 360});
        map = &MakeButton("Map", canvas.gameObject(), {640, 600});
        map->gamepadMenu = true;
        Image& track = Box("Volume", canvas.gameObject(), {640, 150}, {400, 60});
        volume = &track.gameObject().AddComponent<Slider>();
        // Set before any test subscribes, so no listener hears this change.
        volume->SetValue(0.5f);
    }

    Button& MakeButton(std::string name, SceneObject& parent, Vec2 center) {
        Image& image = Box(std::move(name), parent, center, {200, 80});
        auto& button = image.gameObject().AddComponent<Button>();
        // The capture is valid after this function returns because button is a reference to the
        // component, not a local object. The subscription is stored so that it lasts as long as
        // the fixture.
        clicking.push_back(button.onClick.Subscribe([this, &button] { clicks.push_back(button.gameObject().name()); }));
        return button;
    }

    // A full-screen popup that closes on a tap anywhere, on a canvas above the menu.
    TapCounter& OpenPopup() {
        // Order 5 beats the menu canvas's default of 0, and the backdrop covers the whole screen,
        // so no menu control is left uncovered.
        Canvas& popups = MakeCanvas("Popups", 5);
        Image& backdrop = Box("Popup", popups.gameObject(), {640, 360}, {1280, 720});
        popup = &backdrop.gameObject();
        return backdrop.gameObject().AddComponent<TapCounter>();
    }

    // Runs one frame for each press, so calls in a row count as separate presses.
    void Press(PadButton button) {
        engine.input().Pad(button);
        engine.Tick(1.0f / 60);
    }
    // Gives a word for no focus, so a failed check prints readable names and needs no null test.
    std::string Focused() {
        const SceneObject* object = engine.focus().focused();
        return object ? object->name() : "nothing";
    }

    Canvas& canvas;
    Button *left = nullptr, *middle = nullptr, *right = nullptr, *map = nullptr;
    Slider* volume = nullptr;
    SceneObject* popup = nullptr;
    std::vector<std::string> clicks;
    std::vector<Subscription> clicking;
};

TEST_F(UiFocusTest, TheDpadWalksToTheNearestControlInItsDirectionAndSouthTapsIt) {
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Focused(), "nothing") << "no focus shows before the pad is used";
    Press(PadButton::South);
    EXPECT_EQ(Focused(), "Left") << "the first press shows the first control drawn";
    EXPECT_TRUE(clicks.empty()) << "and taps nothing";

    struct Step {
        PadButton button;
        const char* focused;
    };
    // The third Right stays put because nothing lies further that way. Down from Map picks Middle,
    // straight below it, over Left and Right, which are 300 pixels to the side.
    for (const Step& step : {Step{PadButton::Right, "Middle"}, Step{PadButton::Right, "Right"},
                             Step{PadButton::Right, "Right"}, Step{PadButton::Up, "Map"}, Step{PadButton::Down, "Middle"},
                             Step{PadButton::Down, "Volume"}, Step{PadButton::Up, "Middle"}, Step{PadButton::Left, "Left"}})
    {
        Press(step.button);
        EXPECT_EQ(Focused(), step.focused) << "after pressing " << static_cast<int>(step.button);
    }

    Press(PadButton::South);
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
}

TEST_F(UiFocusTest, LeftAndRightMoveAFocusedSliderAndItsListenersHear) {
    std::vector<float> heard;
    const Subscription hearing = volume->onValueChanged.Subscribe([&](float value) { heard.push_back(value); });
    // The first Down only shows the focus on Left. Volume is the one control lower than the row,
    // so the presses after it end there.
    Press(PadButton::Down);
    Press(PadButton::Down);
    Press(PadButton::Down);
    ASSERT_EQ(Focused(), "Volume");
    // From 0.5 each press moves the value by 0.1: up to 0.6, up to 0.7, then back to 0.6.
    Press(PadButton::Right);
    Press(PadButton::Right);
    Press(PadButton::Left);
    // Stops the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.6f, 1e-5f);
    EXPECT_NEAR(heard[1], 0.7f, 1e-5f);
    EXPECT_NEAR(heard[2], 0.6f, 1e-5f);
    EXPECT_EQ(Focused(), "Volume") << "sideways presses stay on the slider";
    Press(PadButton::South);
    EXPECT_EQ(heard.size(), 3u) << "south leaves a slider as it is";
}

TEST_F(UiFocusTest, AnOpenPopupKeepsTheFocusAndEastOrSouthTapItsBackdrop) {
    Press(PadButton::Down);
    Press(PadButton::Right);
    ASSERT_EQ(Focused(), "Middle");

    TapCounter& closer = OpenPopup();
    // The focus notices the new popup only when a frame runs.
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Focused(), "nothing") << "the menu under the popup is covered";
    Press(PadButton::Right);
    EXPECT_EQ(Focused(), "nothing");
    Press(PadButton::Menu);
    EXPECT_TRUE(clicks.empty()) << "a covered menu button is not clicked";
    Press(PadButton::South);
    EXPECT_EQ(closer.taps, 1) << "with nothing to focus, south taps the page";

    // The popup's lower left corner is the screen's, so these are screen pixels too. As a child of
    // the popup, Ok lies above the backdrop and is hidden along with it.
    MakeButton("Ok", *popup, {640, 360});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Focused(), "Ok") << "a control shown in the popup takes the focus";
    // Ok spans 540 to 740 across and 320 to 400 up, right over the backdrop's centre, so a tap
    // there would click Ok and leave the counter at 1.
    Press(PadButton::East);
    EXPECT_EQ(closer.taps, 2) << "east taps the backdrop beside the control in its middle";
    EXPECT_TRUE(clicks.empty());
    Press(PadButton::South);
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    popup->SetActive(false);
    engine.Tick(1.0f / 60);
    // Middle had the focus before the popup opened, but that place is not restored.
    EXPECT_EQ(Focused(), "Left") << "the focus comes back to the first control shown";
}

TEST_F(UiFocusTest, MenuClicksTheMarkedButtonAndAFingerOrTheStickHidesTheFocus) {
    Press(PadButton::Menu);
    EXPECT_EQ(clicks, std::vector<std::string>{"Map"}) << "menu works from the first press";

    auto& group = map->gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0;
    Press(PadButton::Menu);
    // Map is the only control above the row, so with it faded out Up finds no target and the focus
    // is on Left.
    Press(PadButton::Up);
    EXPECT_EQ(clicks.size(), 1u) << "a faded-out button is not there to click";
    EXPECT_EQ(Focused(), "Left");

    // An empty corner, so the touch hides the focus without pressing a control.
    engine.input().PointerDown(1, {20, 20});
    engine.input().PointerUp(1, {20, 20});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Focused(), "nothing");
    // This press only shows the focus; had it also moved, Middle would be focused.
    Press(PadButton::Right);
    EXPECT_EQ(Focused(), "Left") << "the pad's first press after a finger shows the focus again";

    // The two deflections, 0.1 and 0.9, lie on either side of the stick's threshold without fixing
    // its exact value.
    engine.input().Stick({0, 0.1f});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Focused(), "Left") << "a stick wobbling at rest is no flight";
    engine.input().Stick({0, 0.9f});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Focused(), "nothing") << "the stick flies: the frame goes";
}

}  // namespace
}  // namespace Platform

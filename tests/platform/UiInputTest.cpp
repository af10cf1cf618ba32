/*
 * Feeds pointer events at pixel positions to a UIInput and checks which object is hit and what
 * reacts. The tests call this object directly, apart from the engine's own input, so presses take
 * effect at once. A frame is ticked only where a component has to update itself or a destroyed
 * object has to be freed. Buttons record their clicks in one shared list, and tap counters tell
 * which of several stacked objects was reached.
 */
#include <vector>

#include "platform/UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonListener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"

namespace Platform {
namespace {

// Hears taps with or without a Button on the same object, so it can show that a plain image
// received the press.
class TapCounter : public Component {
public:
    void OnPointerClick() override { ++taps; }
    int taps = 0;
};

// Covers the second way to hear a click, the button's listener list, beside the onClick
// subscription that MakeButton uses.
class ClickRecorder : public ButtonListener {
public:
    void OnButtonClick(Button& button) override { clicked.push_back(&button); }
    std::vector<Button*> clicked;
};

class UiInputTest : public DuskCrowTest::UiFixture {
protected:
    UiInputTest() : canvas(MakeCanvas()) {}

    // Records the button's address, so a test can compare with the very component it made. A
    // button clicked twice appears twice.
    Button& MakeButton(std::string name, SceneObject& parent, Vec2 center, Vec2 size) {
        Image& image = Box(std::move(name), parent, center, size);
        auto& button = image.gameObject().AddComponent<Button>();
        clicking.push_back(button.onClick.Subscribe([this, &button] { clicks.push_back(&button); }));
        return button;
    }

    Canvas& canvas;
    // Can use the scene here because the base class that owns it is constructed before the
    // members.
    UIInput input{scene};
    std::vector<Button*> clicks;
    std::vector<Subscription> clicking;
};

TEST_F(UiInputTest, ThePressGoesToTheTopmostTarget) {
    // Below spans 300 to 500 across and Above 400 to 600, so they share the strip from 400 to 500.
    // Child's position counts from Below's lower left corner, which puts its centre at (325, 325).
    Image& below = Box("Below", canvas.gameObject(), {400, 400}, {200, 200});
    Image& above = Box("Above", canvas.gameObject(), {500, 400}, {200, 200});  // a later sibling
    Image& child = Box("Child", below.gameObject(), {25, 25}, {50, 50});  // over its parent's corner
    Canvas& popups = MakeCanvas("Popups", 1);
    Image& popup = Box("Popup", popups.gameObject(), {1000, 600}, {100, 100});
    Canvas& toasts = MakeCanvas("Toasts", 2);
    Image& toast = Box("Toast", toasts.gameObject(), {1000, 600}, {20, 20});
    Canvas& world = MakeCanvas("WorldUi", 50);
    world.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    world.worldCamera = camera;
    // Label covers Popup and Toast completely, and its canvas has the highest order, yet it must
    // lose to both because a camera canvas lies under the overlay ones.
    Box("Label", world.gameObject(), {1000, 600}, {300, 300});
    Image& worldOnly = Box("Marker", world.gameObject(), {1200, 100}, {50, 50});

    struct Case {
        Vec2 at;
        const Graphic* expected;
    };
    // (450, 400) is in the shared strip and goes to the later sibling. (980, 620) is inside Popup
    // but beyond Toast, which reaches only from 990 to 1010. Marker is hit because no overlay
    // element lies over it.
    for (const Case& c : {Case{{350, 400}, &below}, Case{{450, 400}, &above}, Case{{550, 400}, &above},
                          Case{{310, 310}, &child}, Case{{980, 620}, &popup}, Case{{1000, 600}, &toast},
                          Case{{1200, 100}, &worldOnly}, Case{{50, 50}, nullptr}}) {
        SceneObject* hit = input.Raycast(c.at);
        EXPECT_EQ(hit, c.expected ? &c.expected->gameObject() : nullptr)
            << "at " << c.at.x << "," << c.at.y << " got " << (hit ? hit->name() : "nothing");
    }
    // The result tells whether the UI took the press. Each press is released again so that none is
    // still held when the next one starts.
    EXPECT_FALSE(input.PointerDown({50, 50})) << "an empty spot is the joystick's";
    input.PointerUp({50, 50});
    EXPECT_TRUE(input.PointerDown({400, 400}));
    input.PointerUp({400, 400});
}

TEST_F(UiInputTest, GroupsLetPressesThroughOrSwallowThem) {
    Button& back = MakeButton("Back", canvas.gameObject(), {640, 360}, {400, 400});
    auto& backTaps = back.gameObject().AddComponent<TapCounter>();
    Image& front = Box("Front", canvas.gameObject(), {640, 360}, {200, 200});
    auto& frontTaps = front.gameObject().AddComponent<TapCounter>();
    auto& group = front.gameObject().AddComponent<CanvasGroup>();

    // Both objects are centred on the tapped point, so the two counters show which one received
    // it.
    EXPECT_TRUE(input.Tap({640, 360}));
    EXPECT_EQ(frontTaps.taps, 1);
    EXPECT_EQ(backTaps.taps, 0);

    group.blocksRaycasts = false;  // fading in: presses fall through to the button below
    EXPECT_TRUE(input.Tap({640, 360}));
    EXPECT_EQ(frontTaps.taps, 1);
    EXPECT_EQ(backTaps.taps, 1);
    EXPECT_EQ(clicks, std::vector<Button*>{&back});

    group.blocksRaycasts = true;
    group.interactable = false;  // shown but locked: it shields the button and reacts itself to nothing
    // The tap still reports true although nothing reacted: being blocked and being handled count
    // alike as taken by the UI.
    EXPECT_TRUE(input.Tap({640, 360}));
    EXPECT_EQ(frontTaps.taps, 1);
    EXPECT_EQ(backTaps.taps, 1);
    EXPECT_EQ(clicks.size(), 1u);

    group.interactable = true;
    // This flag belongs to the one graphic, and it lets presses through even while the group
    // blocks them.
    front.raycastTarget = false;  // decoration only
    input.Tap({640, 360});
    EXPECT_EQ(backTaps.taps, 2);
    front.raycastTarget = true;
    front.gameObject().SetActive(false);  // hidden
    input.Tap({640, 360});
    EXPECT_EQ(backTaps.taps, 3);
    // Pad focus skips a control that is faded out, but a pointer press does not. Front therefore
    // takes this tap and Back's count stays at 3.
    group.alpha = 0;
    front.gameObject().SetActive(true);  // invisible still catches presses
    input.Tap({640, 360});
    EXPECT_EQ(backTaps.taps, 3);
    EXPECT_EQ(frontTaps.taps, 2);
}

TEST_F(UiInputTest, ButtonsClickOnlyOnATapThatStartsAndEndsOnThemWhileInteractable) {
    Button& start = MakeButton("Start", canvas.gameObject(), {640, 360}, {200, 80});
    // The label covers 590 to 690 across and 340 to 380 up, in the middle of a button that covers
    // 540 to 740 and 320 to 400.
    RectTransform& labelRect = Element("Label", start.gameObject(), {0.5f, 0.5f}, {}, {100, 40});
    auto& label = labelRect.gameObject().AddComponent<Text>();
    auto& labelTaps = label.gameObject().AddComponent<TapCounter>();
    SceneObject& listenerObject = scene.CreateObject("Listener");
    auto& recorder = listenerObject.AddComponent<ClickRecorder>();
    start.listeners = {&recorder};
    // The list was filled after the button was added, so Awake is called by hand, and only once
    // the list is set.
    start.Awake();  // the scene's listeners are bound as the button awakes

    input.Tap({640, 360});  // on the label, inside the button
    EXPECT_EQ(clicks, std::vector<Button*>{&start});
    EXPECT_EQ(recorder.clicked, std::vector<Button*>{&start});
    EXPECT_EQ(labelTaps.taps, 1) << "the object pressed hears the tap too";

    struct Gesture {
        const char* what;
        Vec2 down, up;
        bool clicks;
    };
    // (730, 390) is on the button but off the label, and (900, 360) is off both. What counts is
    // that both ends lie within the button, not that they hit the same object.
    for (const Gesture& g : {Gesture{"label to the button's edge", {640, 360}, {730, 390}, true},
                             Gesture{"edge to the label", {730, 390}, {640, 360}, true},
                             Gesture{"off the button", {640, 360}, {900, 360}, false},
                             Gesture{"onto it from outside", {900, 360}, {640, 360}, false}}) {
        clicks.clear();
        input.PointerDown(g.down);
        input.PointerMove(g.up);
        input.PointerUp(g.up);
        EXPECT_EQ(clicks.size(), g.clicks ? 1u : 0u) << g.what;
    }

    clicks.clear();
    start.interactable = false;
    // 700 is past the label's right edge at 690, so the button itself is pressed and not its
    // child.
    input.Tap({700, 360});
    // Unlocked again so that only the group on the canvas can refuse the second tap.
    start.interactable = true;
    canvas.gameObject().AddComponent<CanvasGroup>().interactable = false;
    input.Tap({700, 360});
    EXPECT_TRUE(clicks.empty()) << "neither a locked button nor one in a locked group clicks";
}

TEST_F(UiInputTest, AButtonShowsItsStateOnItsTargetGraphic) {
    Button& button = MakeButton("Button", canvas.gameObject(), {640, 360}, {200, 80});
    Image& image = *button.GetComponent<Image>();
    // Lets the button set its normal tint before the first check.
    engine.Tick(1.0f / 60);
    EXPECT_EQ(image.tint, button.normalColor);
    input.PointerDown({640, 360});
    // A press changes the tint at once, whereas interactable is a plain field whose effect shows
    // only after the next frame.
    EXPECT_EQ(image.tint, button.pressedColor);
    input.PointerUp({640, 360});
    EXPECT_EQ(image.tint, button.normalColor);
    button.interactable = false;
    engine.Tick(1.0f / 60);
    EXPECT_EQ(image.tint, button.disabledColor);
    EXPECT_EQ(image.color, Color{}) << "the game's colour stays its own";
}

TEST_F(UiInputTest, TapObjectPressesTheCentreLikeAFinger) {
    Button& play = MakeButton("Play", canvas.gameObject(), {300, 300}, {100, 100});
    // The label lies over Play's centre and is what the finger meets first. A hit on a child still
    // counts as reaching the button.
    Element("Label", play.gameObject(), {0.5f, 0.5f}, {}, {50, 20}).gameObject().AddComponent<Text>();
    Button& covered = MakeButton("Covered", canvas.gameObject(), {700, 300}, {100, 100});
    // A later sibling without a button, spanning 550 to 850 across, so it takes the press meant
    // for Covered.
    Box("Veil", canvas.gameObject(), {700, 300}, {300, 300});
    Button& ghost = MakeButton("Ghost", canvas.gameObject(), {1000, 300}, {100, 100});
    ghost.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Button& hidden = MakeButton("Hidden", canvas.gameObject(), {300, 600}, {100, 100});
    hidden.gameObject().SetActive(false);
    Button& away = MakeButton("Away", canvas.gameObject(), {1400, 300}, {100, 100});

    struct Case {
        Button* button;
        TapResult expected;
    };
    // Ghost lets the press through and has nothing behind it, hence Missed. Away's centre at 1400
    // is beyond the 1280 pixel screen, so it counts as not shown, just like an inactive object.
    for (const Case& c : {Case{&play, TapResult::Reached}, Case{&covered, TapResult::Covered},
                          Case{&ghost, TapResult::Missed}, Case{&hidden, TapResult::NotShown},
                          Case{&away, TapResult::NotShown}}) {
        const TapResult result = input.TapObject(c.button->gameObject());
        EXPECT_EQ(result, c.expected) << c.button->gameObject().name() << ": " << TapResultName(result);
    }
    EXPECT_EQ(clicks, std::vector<Button*>{&play}) << "only the button the finger reached clicks";
    // Without a RectTransform there is no centre to press.
    EXPECT_EQ(input.TapObject(scene.CreateObject("NoRect", &canvas.gameObject())), TapResult::NotShown);
}

TEST_F(UiInputTest, SlidersFollowTheFingerAndOtherFingersStillTap) {
    RectTransform& track = Element("Track", canvas.gameObject(), {0, 0}, {640, 360}, {200, 20});
    track.gameObject().AddComponent<Image>();
    auto& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& handle = Element("Handle", track.gameObject(), {0, 0.5f}, {}, {20, 20});
    handle.gameObject().AddComponent<Image>();
    slider.handleRect = &handle;
    std::vector<float> heard;
    const Subscription hearing = slider.onValueChanged.Subscribe([&heard](float v) { heard.push_back(v); });
    Button& other = MakeButton("Other", canvas.gameObject(), {640, 600}, {100, 100});

    // The track runs from 540 to 740, so 590 gives (590 - 540) / 200 = 0.25, and the move to 690
    // gives 0.75.
    EXPECT_TRUE(input.PointerDown({590, 360}, 1));  // a quarter along the track
    EXPECT_NEAR(slider.value(), 0.25f, 1e-5f);
    input.PointerMove({690, 365}, 1);
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5f);
    // Uses the default pointer, so finger 1 keeps its hold on the slider while the button is
    // clicked.
    input.Tap({640, 600});  // another finger meanwhile
    EXPECT_EQ(clicks, std::vector<Button*>{&other});
    input.PointerMove({690, 400}, 1);  // off the track sideways: same value, no event
    // The raw position would be (2000 - 540) / 200 = 7.3, which is held to 1. The finger keeps
    // control of the slider even far outside the track.
    input.PointerMove({2000, 360}, 1);  // past the end
    input.PointerUp({2000, 360}, 1);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-5f);
    EXPECT_NEAR(heard[1], 0.75f, 1e-5f);
    EXPECT_EQ(heard[2], 1.0f);
    // The slider moves its handle through the anchors, so an anchor of 1 is the right end of the
    // track.
    EXPECT_EQ(handle.anchorMin.x, 1.0f);

    slider.interactable = false;
    // This press would give 0.1 if the locked slider still listened.
    input.PointerDown({560, 360}, 1);
    input.PointerUp({560, 360}, 1);
    EXPECT_EQ(slider.value(), 1.0f);
}

TEST_F(UiInputTest, DraggingAScrollViewScrollsInsteadOfTapping) {
    RectTransform& view = Element("Credits", canvas.gameObject(), {0, 0}, {640, 360}, {200, 200});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    // Anchor and pivot both sit at the top middle, so position 0 shows the start of the content.
    // It is 600 tall in a view of 200, which leaves 400 to scroll.
    RectTransform& content = Element("Content", view.gameObject(), {0.5f, 1}, {0, 0}, {200, 600}, {0.5f, 1});
    scroll.content = &content;
    Button& line = MakeButton("Line", content.gameObject(), {0, 0}, {200, 50});
    // MakeButton anchors to the parent's lower left corner; moving the anchors to the top makes
    // the line's offset count down from the content's top edge.
    line.GetComponent<RectTransform>()->anchorMin = line.GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    line.GetComponent<RectTransform>()->anchoredPosition = {0, -25};  // the first line, at the view's top

    EXPECT_EQ(input.Raycast({640, 440}), &line.gameObject());
    input.PointerDown({640, 440});
    // The move of 3 across and 5 up stays below the drag threshold, so the content does not shift
    // and the button still clicks.
    input.PointerMove({643, 445});  // a wobble is still a tap
    input.PointerUp({643, 445});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(content.anchoredPosition.y, 0);

    input.PointerDown({640, 440});
    input.PointerMove({640, 460});
    // From 440 to 520 the finger rises 80, and the content rises by the same amount. The
    // normalized position is 1 at the top and 0 at the end, so it becomes 1 - 80 / 400 = 0.8.
    input.PointerMove({700, 520});  // sideways is ignored: vertical only
    input.PointerUp({700, 520});
    EXPECT_EQ(clicks.size(), 1u) << "a drag is no tap";
    EXPECT_NEAR(content.anchoredPosition.y, 80, 1e-3f);
    EXPECT_EQ(content.anchoredPosition.x, 0);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 80.0f / 400, 1e-5f);
    // The line now covers 490 to 540 and contains this point, but the mask ends at 460.
    EXPECT_EQ(input.Raycast({640, 500}), nullptr) << "the first line, scrolled out of the mask, is not pressed";

    input.PointerDown({640, 300});
    // 600 more on top of 80 would be 680; the offset stops at the 400 there is to scroll.
    input.PointerMove({640, 900});  // far past the end
    input.PointerUp({640, 900});
    EXPECT_NEAR(content.anchoredPosition.y, 400, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-5f);
}

TEST_F(UiInputTest, WhatIsDestroyedOrHiddenWhilePressedIsLetGo) {
    RectTransform& track = Element("Track", canvas.gameObject(), {0, 0}, {640, 360}, {200, 20});
    track.gameObject().AddComponent<Image>();
    auto& slider = track.gameObject().AddComponent<Slider>();
    int heard = 0;
    const Subscription hearing = slider.onValueChanged.Subscribe([&heard](float) { ++heard; });
    input.PointerDown({600, 360});
    EXPECT_EQ(heard, 1);
    // Destruction waits for the tick below. After that tick track and slider refer to a freed
    // object and must not be used, while the move and release show that the input has dropped it
    // too.
    scene.Destroy(track.gameObject());
    engine.Tick(1.0f / 60);  // freed at the end of the frame
    input.PointerMove({700, 360});
    input.PointerUp({700, 360});
    EXPECT_FALSE(input.IsPressed(0));

    Button& button = MakeButton("Button", canvas.gameObject(), {640, 360}, {100, 100});
    input.PointerDown({640, 360});
    // Hiding and showing between two pointer events goes unnoticed, because the held object is
    // checked when an event arrives.
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    input.PointerUp({640, 360});
    EXPECT_EQ(clicks.size(), 1u) << "shown again before the release: still a tap";
    input.PointerDown({640, 360});
    button.gameObject().SetActive(false);
    // This event finds the button hidden and drops the press for good, so showing it again before
    // the release does not bring the click back.
    input.PointerMove({641, 360});
    button.gameObject().SetActive(true);
    input.PointerUp({640, 360});
    EXPECT_EQ(clicks.size(), 1u) << "hidden while held, as the finger moved: let go";
}

}  // namespace
}  // namespace Platform

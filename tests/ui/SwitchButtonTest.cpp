// The on/off switch, bound to its button in the scene: quiet SetState, the handle's slide, a
// second click during a slide, and listeners coming and going.
#include <vector>

#include "game/GameComponents.h"
#include "platform/UiFixture.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/UIInput.h"
#include "ui/SwitchButton.h"

namespace DuskCrowTest {
namespace {

using Platform::Vec2;

// Loads a single switch from scene text and clicks it through UIInput, so that a click travels
// from the button to the SwitchButton listening on the same object. The tests tick by hand and
// compare the handle's place, while heard collects the states reported. The switch starts off, so
// a first click reports true.
class SwitchButtonTest : public UiFixture {
protected:
    // Binary fractions, so that the slide's steps come out exact.
    static constexpr float dt = 1.0f / 16;

    SwitchButtonTest() {
        // Has to come before the load: the scene text names SwitchButton, which is one of the
        // game's own types.
        Quillfen::GameLogic::RegisterGameComponents(registry);
        // A 320-unit switch with an 80-unit handle leaves (320 - 80) / 2 = 120 units to either
        // side, the -120 and 120 the tests expect. Track and handle take no raycasts, so taps land
        // on the switch itself.
        const Platform::LoadResult result = Platform::LoadSceneFromText(scene, registry, R"({"objects": [
          {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}, {"type": "RectTransform"}],
           "children": [
             {"name": "Switch", "components": [
                {"type": "RectTransform", "sizeDelta": [320, 64]},
                {"type": "Image"},
                {"type": "Button", "listeners": ["UI/Switch"]},
                {"type": "SwitchButton", "switchHandle": "UI/Switch/Handle", "track": "UI/Switch/Track",
                 "onLabel": "UI/Switch/On", "offLabel": "UI/Switch/Off", "onColor": "#FFC46A", "offColor": "#3A3154"}],
              "children": [{"name": "Track", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
                           {"name": "On", "components": [{"type": "RectTransform"}]},
                           {"name": "Off", "components": [{"type": "RectTransform"}]},
                           {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [80, 56]},
                                                              {"type": "Image", "raycastTarget": false}]}]}]}]})",
                                                                                "switch.json");
        // The message is evaluated on failure alone, so error is read when there is one.
        EXPECT_TRUE(result.ok()) << result.error->ToString();
        toggle = scene.Find("UI/Switch")->GetComponent<SwitchButton>();
        handle = scene.Find("UI/Switch/Handle")->GetComponent<Platform::RectTransform>();
        hearing = toggle->OnSwitchStateChanged.Subscribe([this](bool on) { heard.push_back(on); });
        // One frame runs before each test body, so no test acts on a scene that has not yet
        // ticked.
        engine.Tick(dt);
    }

    void Click() { ASSERT_EQ(input.TapObject(*scene.Find("UI/Switch")), Platform::TapResult::Reached); }
    float HandleX() const { return handle->anchoredPosition.x; }

    Platform::ComponentRegistry registry;
    Platform::UIInput input{scene};
    SwitchButton* toggle = nullptr;
    Platform::RectTransform* handle = nullptr;
    std::vector<bool> heard;
    Platform::Subscription hearing;
};

TEST_F(SwitchButtonTest, SetStateJumpsTheHandleAndTellsNoOne) {
    toggle->SetState(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(handle->anchoredPosition, (Vec2{120, 0}));
    toggle->SetState(false);
    EXPECT_EQ(handle->anchoredPosition, (Vec2{-120, 0}));
    // A frame later the handle must be where it was: SetState leaves no slide running.
    engine.Tick(dt);
    EXPECT_EQ(handle->anchoredPosition, (Vec2{-120, 0}));
    EXPECT_TRUE(heard.empty());
}

// It reads as a switch: the track lit while on, and the one word for the state it is in.
TEST_F(SwitchButtonTest, TheTracksTintAndTheStatesWordFollowTheState) {
    const auto* track = scene.Find("UI/Switch/Track")->GetComponent<Platform::Image>();
    auto shows = [&](bool on) {
        // The colours are the scene's hex values byte by byte: #FFC46A is 255, 196, 106 and
        // #3A3154 is 58, 49, 84, each over 255.
        EXPECT_EQ(track->color, on ? (Platform::Color{1, 196 / 255.0f, 106 / 255.0f, 1}) : (Platform::Color{58 / 255.0f, 49 / 255.0f, 84 / 255.0f, 1}));
        EXPECT_EQ(scene.Find("UI/Switch/On")->activeSelf(), on);
        EXPECT_EQ(scene.Find("UI/Switch/Off")->activeSelf(), !on);
    };
    shows(false);
    toggle->SetState(true);
    shows(true);
    Click();
    shows(false);  // at the click, before the knob has slid
}

TEST_F(SwitchButtonTest, AClickSlidesTheHandleOverTheMoveDurationAndReportsTheNewState) {
    toggle->SetState(false);
    Click();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(heard, std::vector<bool>{true}) << "reported at the click, not when the slide ends";
    EXPECT_FLOAT_EQ(HandleX(), -120) << "the slide starts where the handle is";
    // 240 units over 0.2 s.
    for (float expected : {-45.0f, 30.0f, 105.0f, 120.0f, 120.0f}) {
        // A frame covers 0.0625 / 0.2 = 0.3125 of the slide, 75 units: -120 goes to -45, 30, 105.
        // The fourth step would reach 180 and is held at 120, and the fifth must not move it.
        engine.Tick(dt);
        EXPECT_NEAR(HandleX(), expected, 1e-3f);
    }
    EXPECT_EQ(handle->anchoredPosition.y, 0);
}

TEST_F(SwitchButtonTest, ASecondClickDuringTheSlideTurnsBackFromWhereTheHandleGotTo) {
    toggle->SetState(false);
    Click();
    engine.Tick(dt);
    engine.Tick(dt);
    ASSERT_NEAR(HandleX(), 30, 1e-3f);
    Click();
    EXPECT_FALSE(toggle->IsOn()) << "back in its first state";
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // 150 units back, still over the whole 0.2 s; the first slide moves it no more.
    for (float expected : {30 - 150 * 0.3125f, 30 - 150 * 0.625f, 30 - 150 * 0.9375f, -120.0f, -120.0f}) {
        // From 30 to -120 the steps are 46.875 units: -16.875, -63.75, -110.625, then the end. A
        // slide that kept its old speed would already be at -45 after the first.
        engine.Tick(dt);
        EXPECT_NEAR(HandleX(), expected, 1e-3f);
    }
}

TEST_F(SwitchButtonTest, ListenersLeaveOneAtATimeAlsoWhileTheEventIsRaised) {
    // third is declared ahead of first because first's callback captures it by reference; it is
    // filled further down, before any click can run that callback.
    auto& event = toggle->OnSwitchStateChanged;
    std::vector<int> calls;
    Platform::Subscription third;
    Platform::Subscription first = event.Subscribe([&](bool) {
        calls.push_back(1);
        third.Unsubscribe();
    });
    Platform::Subscription second = event.Subscribe([&](bool) { calls.push_back(2); });
    third = event.Subscribe([&](bool) { calls.push_back(3); });

    // Listeners run in the order they subscribed, so first removes third while the event is still
    // being raised.
    Click();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the third left before its turn";
    first.Unsubscribe();
    first.Unsubscribe();  // gone already
    calls.clear();
    Click();
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(heard.size(), 2u) << "the fixture's own listener stays";

    second.Unsubscribe();
    calls.clear();
    Click();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace DuskCrowTest

// Fingers on a 1280 x 720 screen with a button and a slider on its left half and nothing on its
// right: which of them reach the UI and which take the joystick.
#include "platform/engine/PointerRouter.h"

#include <gtest/gtest.h>

#include "platform/UiFixture.h"
#include "platform/input/Joystick.h"
#include "platform/input/PointerJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIInput.h"

namespace Platform {
namespace {

class PointerRouterTest : public DuskCrowTest::UiFixture {
protected:
    PointerRouterTest() {
        Canvas& canvas = MakeCanvas();
        button = &Box("Start", canvas.gameObject(), {200, 600}, {160, 80}).gameObject().AddComponent<Button>();
        clicking = button->onClick.Subscribe([this] { ++clicks; });
        Image& track = Box("Volume", canvas.gameObject(), {300, 200}, {400, 40});
        slider = &track.gameObject().AddComponent<Slider>();
        slider->SetValueWithoutNotify(0);
        joystick = &scene.CreateObject("Joystick").AddComponent<Joystick>();
        joystick->Awake();
        pointer.SetScreen(1280, 720);
    }

    Button* button = nullptr;
    Slider* slider = nullptr;
    Joystick* joystick = nullptr;
    int clicks = 0;
    Platform::Subscription clicking;
    UIInput ui{scene};
    PointerJoystick pointer;
    PointerRouter router{pointer};
};

TEST_F(PointerRouterTest, ATapOnUiOnTheLeftHalfReachesItAndLeavesTheJoystickAlone) {
    router.Down(1, {200, 600}, &ui, joystick);
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_TRUE(button->IsPressed());
    router.Move(1, {210, 590}, &ui, joystick);
    router.Up(1, {210, 590}, &ui, joystick);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(pointer.IsHeld());

    // Dragging the slider moves its value, not the joystick.
    router.Down(2, {100, 200}, &ui, joystick);
    router.Move(2, {400, 200}, &ui, joystick);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_FALSE(joystick->IsPressed());
    router.Up(2, {400, 200}, &ui, joystick);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

TEST_F(PointerRouterTest, APressOnNoUiTakesTheJoystickOnlyOnTheLeftHalf) {
    router.Down(1, {900, 600}, &ui, joystick);
    EXPECT_FALSE(joystick->IsPressed()) << "the right half is not the joystick's";
    router.Up(1, {900, 600}, &ui, joystick);

    router.Down(3, {300, 400}, &ui, joystick);
    ASSERT_TRUE(joystick->IsPressed());
    // Sliding over the button while steering neither presses nor clicks it.
    router.Move(3, {200, 600}, &ui, joystick);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_NEAR(joystick->value().x, -0.4472f, 1e-3f);  // at full reach towards (-100, 200)
    EXPECT_NEAR(joystick->value().y, 0.8944f, 1e-3f);

    // A second finger taps the button meanwhile; the joystick stays held.
    router.Down(4, {200, 600}, &ui, joystick);
    router.Up(4, {200, 600}, &ui, joystick);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(joystick->IsPressed());

    router.Up(3, {200, 600}, &ui, joystick);
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_EQ(clicks, 1) << "lifting the joystick finger over the button is no tap";
}

TEST_F(PointerRouterTest, LosingFocusLetsEveryFingerGoWithoutATap) {
    router.Down(1, {200, 600}, &ui, joystick);
    router.Down(2, {500, 400}, &ui, joystick);
    ASSERT_TRUE(joystick->IsPressed());
    router.CancelAll(&ui, joystick);
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_FALSE(button->IsPressed());
    router.Up(1, {200, 600}, &ui, joystick);
    EXPECT_EQ(clicks, 0);

    // Without UI in the scene the router is the plain joystick.
    router.Down(5, {200, 600}, nullptr, joystick);
    EXPECT_TRUE(joystick->IsPressed());
    router.Up(5, {200, 600}, nullptr, joystick);
    EXPECT_FALSE(joystick->IsPressed());
}

}  // namespace
}  // namespace Platform

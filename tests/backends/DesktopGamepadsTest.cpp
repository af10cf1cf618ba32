/*
 * Feeds a virtual SDL pad through the path a real one takes and checks what reaches the joystick
 * and the menu buttons. The helpers set raw button or axis values on the pad. A frame then lets
 * SDL turn them into events, hands those to the gamepad reader, queues its input and ticks the
 * engine, so each test asserts on state right after a frame. Plugging in must come first, since
 * the pad handle the helpers write to is only found once the reader has opened the device.
 */
#include "backends/desktop/DesktopGamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UiFixture.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"

namespace Platform::Desktop {
namespace {

// A pad plugged in through SDL's virtual joystick, read the way the window reads it, its input
// played through an engine with a joystick and two buttons.
class DesktopGamepadsTest : public DuskCrowTest::UiFixture {
protected:
    // After a skip here the test body does not run but TearDown still does, so it must cope with
    // no pad.
    void SetUp() override {
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "SDL cannot read controllers here: " << SDL_GetError();
        joystick = &scene.CreateObject("Joystick").AddComponent<Joystick>();
        Canvas& canvas = MakeCanvas();
        for (const char* name : {"Start", "Map"}) {
            // Start sits at x 640 and Map at 1100, so the D-pad's right moves the focus from Start
            // to Map.
            auto& button = Box(name, canvas.gameObject(), {name[0] == 'S' ? 640.0f : 1100.0f, 100}, {200, 80})
                               .gameObject()
                               .AddComponent<Button>();
            clicking.push_back(button.onClick.Subscribe([this, name] { clicks.push_back(name); }));
            button.gamepadMenu = name[0] == 'M';
        }
    }
    void TearDown() override {
        // The reader goes before SDL_Quit; left to the fixture's destructor, it would close its
        // pads after SDL had shut down.
        gamepads.reset();
        if (pad >= 0) SDL_JoystickDetachVirtual(pad);
        SDL_Quit();
    }

    void Plug() {
        pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(pad, 0) << SDL_GetError();
        // SDL reports the new device as an event, so one frame is needed for the reader to open
        // it.
        Frame();
        ASSERT_EQ(gamepads->openCount(), 1);
        virtualPad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad));
        ASSERT_NE(virtualPad, nullptr);
    }
    // One frame of the window: SDL's events, then the pads read and the engine ticked.
    void Frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) gamepads->Handle(event);
        // Queued before the tick, so the input counts in this same frame.
        gamepads->Queue(engine.input());
        engine.Tick(1.0f / 60);
    }
    // Press and release each get a frame; set together, the press would be gone before SDL was
    // polled.
    void Tap(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(virtualPad, button, 1);
        Frame();
        SDL_JoystickSetVirtualButton(virtualPad, button, 0);
        Frame();
    }
    void Stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(virtualPad, SDL_CONTROLLER_AXIS_LEFTY, y);
        Frame();
    }

    std::unique_ptr<DesktopGamepads> gamepads = std::make_unique<DesktopGamepads>();
    // SDL's device index, or -1 while nothing is attached.
    int pad = -1;
    SDL_Joystick* virtualPad = nullptr;
    Joystick* joystick = nullptr;
    std::vector<std::string> clicks;
    std::vector<Subscription> clicking;
};

TEST_F(DesktopGamepadsTest, TheLeftStickSteersAndTheButtonsWorkTheMenu) {
    Plug();
    Stick(16384, 0);  // half way right
    ASSERT_TRUE(joystick->IsPressed());
    // Past the stick's rest, then past the default dead zone.
    const float stretched = (0.5f - PointerJoystick::KStickRest) / (1 - PointerJoystick::KStickRest);
    const float dead = PointerJoystick().DeadZoneFraction();
    EXPECT_NEAR(joystick->value().x, (stretched - dead) / (1 - dead), 1e-3f);
    Stick(0, -32768);  // SDL's up is negative
    EXPECT_NEAR(joystick->value().y, 1.0f, 1e-3f);
    EXPECT_NEAR(joystick->value().x, 0.0f, 1e-3f);
    Stick(300, -200);  // a worn stick's wobble at rest
    EXPECT_FALSE(joystick->IsPressed());

    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(clicks.empty()) << "the first press shows the focus";
    Tap(SDL_CONTROLLER_BUTTON_A);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Tap(SDL_CONTROLLER_BUTTON_A);
    // The pad's Start button clicks Map, the button marked gamepadMenu, wherever the focus is;
    // that is the second "Map" below.
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start", "Map", "Map"}));
}

TEST_F(DesktopGamepadsTest, APadPulledOutLetsTheJoystickGoAndOneComingBackIsRead) {
    Plug();
    Stick(-32768, 0);
    ASSERT_TRUE(joystick->IsPressed());
    SDL_JoystickDetachVirtual(pad);
    // Keeps TearDown from detaching the same pad twice.
    pad = -1;
    Frame();
    EXPECT_EQ(gamepads->openCount(), 0);
    EXPECT_FALSE(joystick->IsPressed()) << "a pad pulled out mid-flight lets go";

    // A pad plugged in again is a new SDL device, so Plug also replaces the old handle.
    Plug();
    Stick(0, 32767);
    EXPECT_NEAR(joystick->value().y, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace Platform::Desktop

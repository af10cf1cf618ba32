/*
 * Checks how fingers, direction keys and a gamepad stick are turned into one joystick's press,
 * value and release. A test feeds pixel positions or direction vectors to the pointer, which
 * drives a scene joystick whose listener counts presses and releases and keeps the newest value. A
 * finger's value is its offset from where it steers from, divided by the radius, after the dead
 * zone. Only one source holds the joystick at a time, so several tests are about who holds it and
 * who may let it go.
 */
#include "platform/input/PointerJoystick.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/input/JoystickListener.h"

namespace Platform {
namespace {

// Counts presses and releases apart, so an extra or a lost one shows. The last value is not reset
// here on release and can be left over from an earlier hold.
class Ears : public JoystickListener {
public:
    void OnPointerDown() override { ++presses; }
    void OnJoystickValue(Vec2 value) override { last = value; }
    void OnPointerUp() override { ++releases; }
    int presses = 0, releases = 0;
    Vec2 last{};
};

// A 1280 x 1440 screen at 2.5 pixels a point, so the joystick's 64 points are 160 pixels.
class PointerJoystickTest : public ::testing::Test {
protected:
    PointerJoystickTest() {
        SceneObject& crow = engine.scene().CreateObject("Crow");
        ears = &crow.AddComponent<Ears>();
        SceneObject& stick = engine.scene().CreateObject("Joystick");
        joystick = &stick.AddComponent<Joystick>();
        joystick->listeners = {ears};
        // No test here ticks the engine, so Awake is called directly, once the listeners are in
        // place.
        joystick->Awake();
        joystick->radius = 64;
        pointer.SetScreen(1280, 1440, {}, 2.5f);
        // Plain offsets: the dead zone has cases of its own.
        pointer.SetOptions({.deadZone = PointerJoystick::DeadZone::Off});
    }
    Engine engine;
    Ears* ears = nullptr;
    Joystick* joystick = nullptr;
    PointerJoystick pointer;
};

TEST_F(PointerJoystickTest, AFingerOnTheLeftTakesTheJoystickWhereItLands) {
    EXPECT_FLOAT_EQ(pointer.RadiusPixels(joystick), 160);
    pointer.PointerDown(3, {900, 500}, joystick);
    EXPECT_FALSE(pointer.IsHeld()) << "the right part of the screen is not the joystick's";
    EXPECT_EQ(ears->presses, 0);

    pointer.PointerDown(7, {300, 400}, joystick);
    ASSERT_TRUE(pointer.IsHeld());
    EXPECT_EQ(ears->presses, 1);
    EXPECT_EQ(pointer.origin(), (Vec2{300, 400}));

    struct Case {
        Vec2 finger, value, knob;
    };
    // With a radius of 160, 80 pixels right is 0.5 and 160 pixels down is -1, as y grows upwards.
    // The last finger is (480, 640) away, 800 pixels or five radii: the value is cut to length 1,
    // (0.6, 0.8), and the knob stays on the rim at (96, 128) from the origin.
    for (const Case& c : {Case{{380, 400}, {0.5f, 0}, {380, 400}}, Case{{300, 240}, {0, -1}, {300, 240}},
                          Case{{300 + 480, 400 + 640}, {0.6f, 0.8f}, {300 + 96, 400 + 128}}}) {
        pointer.PointerMove(7, c.finger, joystick);
        EXPECT_NEAR(ears->last.x, c.value.x, 1e-5f);
        EXPECT_NEAR(ears->last.y, c.value.y, 1e-5f);
        EXPECT_NEAR(pointer.knob().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(pointer.knob().y, c.knob.y, 1e-3f);
    }

    // Finger 8 lands on the joystick's own part of the screen, so only its id keeps it out; its
    // lifting must not release finger 7's hold.
    pointer.PointerDown(8, {100, 100}, joystick);
    pointer.PointerMove(8, {0, 0}, joystick);
    pointer.PointerUp(8, joystick);
    EXPECT_EQ(ears->presses, 1) << "a second finger changes nothing";
    EXPECT_EQ(ears->releases, 0);
    EXPECT_NEAR(ears->last.x, 0.6f, 1e-5f);

    pointer.PointerUp(7, joystick);
    EXPECT_FALSE(pointer.IsHeld());
    EXPECT_EQ(ears->releases, 1);
    EXPECT_FALSE(joystick->IsPressed());
}

TEST_F(PointerJoystickTest, DirectionKeysGiveTheSameEventsUnlessAFingerHoldsIt) {
    // The diagonal is brought to length 1, 0.7071 each way, and then rounded to thousandths, hence
    // the exact comparison with 0.707.
    pointer.SetKeys({1, 1}, joystick);
    EXPECT_EQ(ears->presses, 1);
    EXPECT_EQ(ears->last, (Vec2{0.707f, 0.707f})) << "to the thousandth";
    // Going from one direction straight to another is one hold, so no second press is sent.
    pointer.SetKeys({-1, 0}, joystick);
    EXPECT_EQ(ears->presses, 1);
    EXPECT_EQ(ears->last, (Vec2{-1, 0}));
    pointer.PointerDown(1, {200, 200}, joystick);
    EXPECT_EQ(ears->presses, 1) << "the keys hold it";
    pointer.SetKeys({}, joystick);
    EXPECT_EQ(ears->releases, 1);

    // This finger was refused while the keys held the joystick; it has to land again to take it.
    pointer.PointerDown(1, {200, 200}, joystick);
    pointer.SetKeys({0, 1}, joystick);
    EXPECT_EQ(ears->last, (Vec2{0, 0})) << "the finger holds it";
    // Letting the keys go ends only a hold of their own, not the finger's.
    pointer.SetKeys({}, joystick);
    EXPECT_TRUE(joystick->IsPressed());
}

// A finger never lands on the exact pixel: a value a little off the thousandths must still give
// the joystick what a script naming that value gives it, or a script touched in drifts away. A
// script is touched in past the dead zone: the finger goes out by the zone plus the value's share
// of the rest.
TEST_F(PointerJoystickTest, AFingerGivesTheJoystickExactlyTheThousandthsAScriptWouldName) {
    using Zone = PointerJoystick::DeadZone;
    // The reference: a joystick outside the scene that is given the named value directly, as a
    // script would do. The comparison below is exact, not near.
    Joystick scripted;
    scripted.Press();
    const Vec2 origin{300.3f, 400.7f};
    for (const Zone zone : {Zone::Off, Zone::Small, Zone::Large}) {
        pointer.SetOptions({.deadZone = zone});
        // Read after the options are set, because it depends on the chosen zone.
        const float dead = pointer.DeadZoneFraction();
        for (const Vec2 value : {Vec2{0.281f, 0.104f}, Vec2{-0.118f, -0.276f}, Vec2{0.001f, -0.3f},
                                 Vec2{0.951f, 0.31f} /* past the rim */, Vec2{-0.5f, 0.866f}}) {
            SCOPED_TRACE(testing::Message() << "zone " << dead << ": " << value.x << ", " << value.y);
            pointer.PointerDown(1, origin, joystick);
            const float length = value.Length();
            // The dead zone's mapping run backwards. With a zone of 0.2, the value (0.281, 0.104)
            // has length 0.2996, so the finger goes out 0.2 + 0.2996 * 0.8 = 0.4397 of the radius,
            // about 70 of 160 pixels.
            const Vec2 offset = value * ((dead + length * (1 - dead)) / length * pointer.RadiusPixels(joystick));
            const float wobble = 2e-4f;  // pixels: what CSS pixels and the device ratio leave
            pointer.PointerMove(1, origin + offset + Vec2{wobble, -wobble}, joystick);
            // The error of 0.0002 pixels is about a millionth of the radius, far below half a
            // thousandth, so rounding has to remove it. The value past the rim has length 1.00025
            // and must be shortened the same way on both sides.
            scripted.SetValue(value);
            EXPECT_EQ(joystick->value(), scripted.value());
            pointer.PointerUp(1, joystick);
        }
    }
}

// Its whole ring on the screen, inside the safe area, wherever the finger lands; the landing
// point is still where the joystick gives nothing.
TEST_F(PointerJoystickTest, AFloatingRingStaysOnTheScreenAndSteersFromWhereTheFingerLanded) {
    pointer.SetScreen(1280, 1440, {.left = 40, .right = 0, .top = 0, .bottom = 60}, 2.5f);
    struct Case {
        const char* where;
        Vec2 finger, ring;
    };
    // The centre keeps one radius of 160 from the safe edges: 40 + 160 = 200 from the left, 60 +
    // 160 = 220 from the bottom, and 1440 - 160 = 1280 at the top. A finger with room around it
    // keeps the ring under it.
    const Case cases[] = {
        {"bottom-left corner", {10, 10}, {200, 220}},
        {"top-left corner", {5, 1438}, {200, 1280}},
        {"left edge", {100, 700}, {200, 700}},
        {"inside", {600, 700}, {600, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        pointer.PointerDown(1, c.finger, joystick);
        ASSERT_TRUE(pointer.IsHeld());
        EXPECT_EQ(pointer.origin(), c.ring);
        EXPECT_EQ(joystick->value(), (Vec2{0, 0})) << "landing does not steer";
        // Offsets are taken from the finger's landing point, not from the ring's centre. In the
        // bottom-left corner the two are (190, 210) apart, and measuring from the centre would
        // throw the joystick to the rim on landing.
        pointer.PointerMove(1, c.finger + Vec2{80, 0}, joystick);
        EXPECT_NEAR(joystick->value().x, 0.5f, 1e-5f);
        EXPECT_NEAR(pointer.knob().x, c.ring.x + 80, 1e-3f) << "the knob shows the value on the ring";
        // 400 pixels is past the radius, so the knob stops on the rim, 160 above the ring's
        // centre.
        pointer.PointerMove(1, c.finger + Vec2{0, 400}, joystick);
        EXPECT_NEAR(pointer.knob().y, c.ring.y + 160, 1e-3f);
        pointer.PointerUp(1, joystick);
    }
}

// A resting thumb drifts a few pixels: unless the player turns the dead zone off, that is nothing.
TEST_F(PointerJoystickTest, ByDefaultAThumbsDriftDoesNotSteer) {
    // A second pointer that is never given options, since the fixture's own has its dead zone
    // turned off.
    PointerJoystick fresh;
    fresh.SetScreen(1280, 1440, {}, 2.5f);
    fresh.PointerDown(1, {300, 400}, joystick);
    fresh.PointerMove(1, {300 + 8, 400}, joystick);  // 5 % of the radius
    EXPECT_EQ(joystick->value(), (Vec2{0, 0}));
    // A zone d leaves (0.5 - d) / (1 - d) here: 0.08 gives 0.457, while 0.2 gives 0.375 and would
    // fail the check below.
    fresh.PointerMove(1, {300 + 80, 400}, joystick);
    EXPECT_GT(joystick->value().x, 0.4f) << "half way out still steers";
    fresh.PointerUp(1, joystick);
}

TEST_F(PointerJoystickTest, WorksWithoutAJoystickInTheScene) {
    // A null joystick means nobody is told, yet the pointer still tracks the finger, ring and
    // knob, with the same radius of 160 pixels.
    pointer.PointerDown(1, {100, 100}, nullptr);
    pointer.PointerMove(1, {1000, 100}, nullptr);
    // Compared with the origin and not with the landing point: at (100, 100) a ring of 160 does
    // not fit, so it has been moved inwards.
    EXPECT_NEAR(pointer.knob().x, pointer.origin().x + 160, 1e-3f);
    pointer.PointerUp(1, nullptr);
    EXPECT_FALSE(pointer.IsHeld());
}

TEST_F(PointerJoystickTest, LeftHandedTakesTheRightHalfAndRestsInItsCorner) {
    pointer.SetOptions({.leftHanded = true});
    pointer.PointerDown(1, {300, 400}, joystick);
    EXPECT_FALSE(pointer.IsHeld());
    pointer.PointerDown(2, {900, 400}, joystick);
    EXPECT_TRUE(pointer.IsHeld());
    EXPECT_EQ(pointer.origin(), (Vec2{900, 400}));
    // The place mirrors the right-handed one: 288 pixels from the right edge instead of the left,
    // at the same height.
    EXPECT_EQ(pointer.RestingPlace(joystick), (Vec2{1280 - 288, 288}));
    pointer.PointerUp(2, joystick);
    // Keys have no landing point, so the ring is drawn at the resting place.
    pointer.SetKeys({0, 1}, joystick);
    EXPECT_EQ(pointer.origin(), (Vec2{1280 - 288, 288})) << "the keys' joystick rests there too";
}

TEST_F(PointerJoystickTest, SizeScalesTheRadiusAndTheDeadZoneStillReachesFullThrust) {
    using Size = PointerJoystick::Size;
    // Against the medium 160, small is 0.75 times and large 1.35 times the radius.
    for (const auto& [size, radius] : {std::pair{Size::Small, 120.0f}, {Size::Medium, 160.0f}, {Size::Large, 216.0f}}) {
        pointer.SetOptions({.size = size});
        EXPECT_FLOAT_EQ(pointer.RadiusPixels(joystick), radius);
    }

    using Zone = PointerJoystick::DeadZone;
    struct Case {
        Zone zone;
        float fraction;  // of the radius, straight up
        float value;
    };
    // Past a zone d, a fraction f gives (f - d) / (1 - d), at most 1. Small has d = 0.08, so 0.54
    // gives 0.46 / 0.92 = 0.5; large has d = 0.2, so 0.6 gives 0.4 / 0.8 = 0.5. Stretching the
    // rest like this keeps full thrust at the rim and avoids a jump at the zone's edge.
    const Case cases[] = {
        {Zone::Off, 0.05f, 0.05f}, {Zone::Off, 0.5f, 0.5f},
        {Zone::Small, 0.08f, 0.0f}, {Zone::Small, 0.54f, 0.5f}, {Zone::Small, 1.0f, 1.0f}, {Zone::Small, 3.0f, 1.0f},
        {Zone::Large, 0.19f, 0.0f}, {Zone::Large, 0.6f, 0.5f},  {Zone::Large, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        pointer.SetOptions({.deadZone = c.zone});
        pointer.PointerDown(1, {300, 400}, joystick);
        // 160 is the medium radius, in force because the options above leave the size at its
        // default.
        pointer.PointerMove(1, {300, 400 + 160 * c.fraction}, joystick);
        EXPECT_NEAR(ears->last.y, c.value, 1e-5f);
        EXPECT_EQ(ears->last.x, 0);
        pointer.PointerUp(1, joystick);
    }
    // The dead zone is round: a diagonal past it moves both ways at once.
    pointer.SetOptions({.deadZone = Zone::Large});
    // The offset (48, 64) is 80 pixels long. A zone cut from each axis by itself would give x (0.3
    // - 0.2) / 0.8 = 0.125, not 0.225, and would bend the direction.
    pointer.PointerDown(1, {300, 400}, joystick);
    pointer.PointerMove(1, {300 + 48, 400 + 64}, joystick);  // half way out: 0.3 past the zone of 0.8
    EXPECT_NEAR(ears->last.x, 0.6f * 0.375f, 1e-5f);
    EXPECT_NEAR(ears->last.y, 0.8f * 0.375f, 1e-5f);
}

// A thumb is the same size on every screen: the radius stays in points whatever the shape, and
// only a window too small for it shrinks it to fit.
TEST_F(PointerJoystickTest, TheRadiusIsAThumbsSizeInPointsOnEveryScreenShape) {
    struct Case {
        const char* name;
        int cssWidth, cssHeight;
        float pixelsPerPoint;  // the page's device pixel ratio, capped at 2
        float fewestPoints, mostPoints;
    };
    const Case cases[] = {
        {"phone upright", 390, 844, 2, 55, 75},      {"phone on its side", 844, 390, 2, 55, 75},
        {"small phone", 360, 640, 2, 55, 75},        {"small phone on its side", 640, 360, 2, 55, 75},
        {"tablet", 820, 1180, 2, 55, 80},            {"desktop window", 1280, 720, 1, 55, 80},
        {"window of 300 x 200", 300, 200, 1, 40, 50},
    };
    using Size = PointerJoystick::Size;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is set in device pixels: 390 CSS pixels at a ratio of 2 are 780. Dividing the
        // radius by the same ratio below brings it back to points.
        const int width = static_cast<int>(static_cast<float>(c.cssWidth) * c.pixelsPerPoint);
        const int height = static_cast<int>(static_cast<float>(c.cssHeight) * c.pixelsPerPoint);
        pointer.SetScreen(width, height, {}, c.pixelsPerPoint);
        pointer.SetOptions({});
        const float points = pointer.RadiusPixels(joystick) / c.pixelsPerPoint;
        EXPECT_GE(points, c.fewestPoints);
        EXPECT_LE(points, c.mostPoints);
        // Every size of the fixed joystick rests on its own half with its whole ring on the screen.
        for (Size size : {Size::Small, Size::Medium, Size::Large}) {
            pointer.SetOptions({.size = size, .fixed = true});
            const float radius = pointer.RadiusPixels(joystick);
            const Vec2 rest = pointer.RestingPlace(joystick);
            // Only the centre must lie within the joystick's part; the ring around it is held to
            // the screen's edges.
            EXPECT_LE(rest.x, static_cast<float>(width) * PointerJoystick::KLeftPart);
            EXPECT_GE(rest.x - radius, 0.0f);
            EXPECT_LE(rest.x + radius, static_cast<float>(width));
            EXPECT_GE(rest.y - radius, 0.0f);
            EXPECT_LE(rest.y + radius, static_cast<float>(height));
        }
    }
}

TEST_F(PointerJoystickTest, AFixedJoystickStaysAtItsPlaceAndTakesOnlyAFingerNearIt) {
    // The zone is named again because fields left out of the braces take their defaults, and the
    // 0.5 below needs it off.
    pointer.SetOptions({.deadZone = PointerJoystick::DeadZone::Off, .fixed = true});
    const Vec2 rest = pointer.RestingPlace(joystick);  // (288, 288)
    pointer.PointerDown(1, {600, 1200}, joystick);
    EXPECT_FALSE(pointer.IsHeld()) << "far from the fixed joystick";

    // A fixed ring does not move to the finger, so the offset counts from its centre at once: 80
    // of 160 pixels is 0.5 before any move.
    pointer.PointerDown(2, rest + Vec2{80, 0}, joystick);
    ASSERT_TRUE(pointer.IsHeld());
    EXPECT_EQ(pointer.origin(), rest);
    EXPECT_NEAR(ears->last.x, 0.5f, 1e-5f) << "the landing finger already steers";
    pointer.PointerMove(2, rest + Vec2{0, -400}, joystick);
    EXPECT_EQ(pointer.origin(), rest);
    EXPECT_NEAR(ears->last.y, -1.0f, 1e-5f);
}

// A stick's wobble at rest does nothing; past it the travel is stretched to the full range and
// then meets the dead zone as a finger's offset does.
TEST_F(PointerJoystickTest, TheStickSteersThroughTheDeadZoneAndLetsGoAtRest) {
    using Zone = PointerJoystick::DeadZone;
    const float rest = PointerJoystick::KStickRest;  // 0.15
    struct Case {
        Zone zone;
        Vec2 stick;
        bool pressed;
        Vec2 value;
    };
    // Travel past the rest is stretched by (s - 0.15) / 0.85, so 0.15 + 0.85 * 0.54 becomes 0.54,
    // and the small zone turns that into 0.5. Whether it is pressed depends on the rest alone: a
    // stretched 0.1 lies inside the large zone, so the joystick is held with a value of zero. The
    // first stick is 0.112 long, under the rest.
    const Case cases[] = {
        {Zone::Off, {0.1f, 0.05f}, false, {}},
        {Zone::Off, {rest + 0.85f * 0.5f, 0}, true, {0.5f, 0}},
        {Zone::Off, {0, -1}, true, {0, -1}},
        {Zone::Off, {0.6f, 0.8f}, true, {0.6f, 0.8f}},
        {Zone::Off, {1, 1}, true, {0.707f, 0.707f}},  // a square stick's corner, to the thousandth
        {Zone::Small, {rest + 0.85f * 0.54f, 0}, true, {0.5f, 0}},
        {Zone::Large, {0, rest + 0.85f * 0.1f}, true, {0, 0}},
        {Zone::Large, {0, rest + 0.85f * 0.6f}, true, {0, 0.5f}},
        {Zone::Large, {-1, 0}, true, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
        pointer.SetOptions({.deadZone = c.zone});
        pointer.SetStick(c.stick, joystick);
        EXPECT_EQ(joystick->IsPressed(), c.pressed);
        EXPECT_NEAR(joystick->value().x, c.value.x, 1e-5f);
        EXPECT_NEAR(joystick->value().y, c.value.y, 1e-5f);
        // Not quite zero, as a real stick seldom centres exactly; it only has to be inside the
        // rest.
        pointer.SetStick({0.05f, 0}, joystick);
        EXPECT_FALSE(joystick->IsPressed()) << "back at rest it lets go";
    }
    // The first case must send neither event, the others one of each, so the totals have to agree.
    EXPECT_EQ(ears->presses, ears->releases);
}

TEST_F(PointerJoystickTest, BetweenStickAndFingerTheLatestToStartWinsWithoutLettingGo) {
    pointer.PointerDown(1, {300, 400}, joystick);
    pointer.PointerMove(1, {300, 480}, joystick);
    // The stick leaves its rest here, and that start is what wins. The joystick passes over
    // without a release and a new press.
    pointer.SetStick({1, 0}, joystick);
    EXPECT_EQ(joystick->value(), (Vec2{1, 0})) << "the stick starting takes it from the finger";
    pointer.PointerMove(1, {300, 320}, joystick);
    EXPECT_EQ(joystick->value(), (Vec2{1, 0})) << "the finger's moves no longer count";
    pointer.PointerUp(1, joystick);
    EXPECT_TRUE(joystick->IsPressed()) << "nor its lifting";

    // The stick is still out at (1, 0) when this finger lands, so its next move is no new start
    // and is ignored.
    pointer.PointerDown(2, {200, 200}, joystick);
    EXPECT_EQ(joystick->value(), (Vec2{0, 0})) << "a thumb landing takes it back where it lands";
    pointer.SetStick({0, 1}, joystick);
    EXPECT_EQ(joystick->value(), (Vec2{0, 0})) << "a stick already out does not fight the thumb";
    // Back at rest, the stick can start again, though the thumb still holds the joystick.
    pointer.SetStick({0, 0}, joystick);
    EXPECT_TRUE(joystick->IsPressed()) << "nor does its return to rest let the thumb's joystick go";
    pointer.SetStick({0, -1}, joystick);
    EXPECT_EQ(joystick->value(), (Vec2{0, -1})) << "moving out again, the stick takes it";
    // Finger 2 was never lifted, but the stick holds the joystick now, so its return to rest is
    // what releases it.
    pointer.SetStick({0, 0}, joystick);
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_EQ(ears->presses, 1);
    EXPECT_EQ(ears->releases, 1) << "one press and one release through every change of hands";
}

}  // namespace
}  // namespace Platform

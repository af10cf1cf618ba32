// The controls page and the save code page of the settings popup on the shipped world, through
// taps: each joystick option saved and used by the next touch at once; the left-handed joystick
// on the right with the map button mirrored; a fixed joystick resting faintly clear of every
// button; reduced motion following the device until the player chooses, and leaving out the
// lighting's bloom; the save code copied, taken from another device, and refused with the reason
// and nothing changed.
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/JoystickOverlay.h"
#include "platform/input/MemoryClipboard.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "progress/SaveCode.h"
#include "ui/ChoiceRow.h"
#include "ui/FlowWorld.h"
#include "ui/SaveCodePanel.h"
#include "ui/SwitchButton.h"
#include "world/UnlockEffect.h"

namespace DuskCrowTest {
namespace {

using Options = Platform::PointerJoystick::Options;
using Platform::TapResult;
using Platform::Vec2;
using Quillfen::GameLogic::DataManager;
using Quillfen::GameLogic::SaveCode;

constexpr const char* KPopup = "UI/Popups/SettingScreen";
// The popup's path is wrapped in std::string because a plain character pointer and a literal
// cannot be added. The closing slash lets a control's name be appended as it is.
const std::string KControls = std::string(KPopup) + "/ControlsPage/";
const std::string KCodePage = std::string(KPopup) + "/SaveCodePage/";

// Each test boots a saved store, taps its way through the popup and compares up to three places
// that must agree: the saved data, what DataManager reads back, and what the engine or the popup
// uses now. Copies and pasted codes go through an in-memory clipboard that the tests can read,
// fill or make refuse.
class ControlOptionsTest : public FlowWorld {
protected:
    ControlOptionsTest() : clipboardScope(clipboard) {}

    void BootHome() {
        // The store holds no joystick or reduced motion key, so a test starts from the defaults
        // and from what the device asks.
        Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")"));
        StepSeconds(0.4f);
    }
    // The popup on one of its pages: 0 sound, 1 controls, 2 save code.
    void OpenPage(int page) {
        // Needs the home screen with the popup closed. A failed assertion returns from this helper
        // alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), TapResult::Reached);
        Step();
        ASSERT_EQ(Tap(std::string(KPopup) + "/Tabs/Choice" + std::to_string(page)), TapResult::Reached);
        Step();
    }
    // A tap on the dimmed screen beside the panel.
    void Close() {
        ASSERT_TRUE(input->Tap({4, 4}));
        Step();
        ASSERT_FALSE(Object(KPopup)->activeSelf());
    }
    // The options the engine's joystick works with at this moment, as opposed to
    // DataManager::GetJoystickOptions(), which gives the player's stored choice. A tap has to
    // change both.
    const Options& JoystickNow() const { return engine->pointerJoystick().options(); }
    std::string Message() const { return At<Platform::Text>(KCodePage + "Message")->text(); }
    std::string CodeShown() const { return At<Platform::Text>(KCodePage + "Code")->text(); }
    // Gives 0 for a world without mountains. The refusal test adds one to the result to get a
    // mountain this world does not have.
    int HighestMountain() const {
        int highest = 0;
        for (const Platform::SceneObject* object : MountainManager::Instance->Mountains())
            highest = std::max(highest, object->GetComponent<Quillfen::GameLogic::MountainController>()->GetMountainIndex());
        return highest;
    }
    // Gives nullptr when no mountain has the index, and its caller dereferences the result at
    // once, so ask for an index the shipped world has.
    Quillfen::GameLogic::MountainController* MountainWithIndex(int index) const {
        for (Platform::SceneObject* object : MountainManager::Instance->Mountains())
            if (auto* mountain = object->GetComponent<Quillfen::GameLogic::MountainController>();
                mountain->GetMountainIndex() == index)
                return mountain;
        return nullptr;
    }
    // On the home screen, a flight until the joystick has faded in.
    void FlyWithControlsUp() {
        ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
        // The wait covers the joystick's fade; the assertion after it makes a slower fade fail
        // here and not in a later check on touches.
        StepSeconds(3.2f);
        ASSERT_EQ(GroupAlpha("Joystick"), 1.0f);
    }

    // Keep the clipboard declared before its scope. Members are built in this order and destroyed
    // in reverse, so the scope is handed a finished clipboard and is gone before it.
    Platform::MemoryClipboard clipboard;
    Platform::ScopedClipboardDevice clipboardScope;
};

TEST_F(ControlOptionsTest, EachJoystickOptionTappedIsSavedAtOnceAndTheNextTouchUsesIt) {
    struct Case {
        const char* control;
        const char* key;
        int saved;
        // Looks at the one option its control changes, and is applied both to the engine's options
        // and to the stored ones.
        std::function<bool(const Options&)> holds;
    };
    // A choice's number is also the number saved: a tap on DeadZoneChoice/Choice2 saves 2, which
    // reads back as DeadZone::Large. The two on-off options save 1 for on.
    const Case cases[] = {
        {"LeftHandedSwitch", "joystick_left_handed_key", 1, [](const Options& o) { return o.leftHanded; }},
        {"SizeChoice/Choice0", "joystick_size_key", 0, [](const Options& o) { return o.size == Platform::PointerJoystick::Size::Small; }},
        {"SizeChoice/Choice2", "joystick_size_key", 2,
         [](const Options& o) { return o.size == Platform::PointerJoystick::Size::Large; }},
        {"DeadZoneChoice/Choice0", "joystick_dead_zone_key", 0,
         [](const Options& o) { return o.deadZone == Platform::PointerJoystick::DeadZone::Off; }},
        {"DeadZoneChoice/Choice2", "joystick_dead_zone_key", 2,
         [](const Options& o) { return o.deadZone == Platform::PointerJoystick::DeadZone::Large; }},
        {"ModeChoice/Choice1", "joystick_fixed_key", 1, [](const Options& o) { return o.fixed; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Every case boots a new engine from the same store, so the defaults checked next also
        // prove that the previous case's choice has not leaked into this one.
        BootHome();
        ASSERT_EQ(JoystickNow(), Options()) << "a player who never chose has the defaults";
        ASSERT_NO_FATAL_FAILURE(OpenPage(1));
        ASSERT_EQ(Tap(KControls + c.control), TapResult::Reached);
        StepSeconds(0.3f);
        EXPECT_EQ(Saved()["ints"][c.key], c.saved) << "flushed with the tap, as the vibration switch is";
        EXPECT_TRUE(c.holds(JoystickNow())) << "used from the next touch, not only the next start";
        EXPECT_TRUE(c.holds(DataManager::GetJoystickOptions()));

        // Reopened, the popup shows what was chosen, the other choices as they were.
        ASSERT_NO_FATAL_FAILURE(Close());
        ASSERT_NO_FATAL_FAILURE(OpenPage(1));
        // All four controls are compared with the stored options, not just the tapped one, so a
        // tap that also disturbed a neighbouring choice in the popup would be caught.
        const Options shown = DataManager::GetJoystickOptions();
        EXPECT_EQ(At<SwitchButton>(KControls + "LeftHandedSwitch")->IsOn(), shown.leftHanded);
        EXPECT_EQ(At<Quillfen::UI::ChoiceRow>(KControls + "SizeChoice")->GetChoice(), static_cast<int>(shown.size));
        EXPECT_EQ(At<Quillfen::UI::ChoiceRow>(KControls + "DeadZoneChoice")->GetChoice(),
                  static_cast<int>(shown.deadZone));
        EXPECT_EQ(At<Quillfen::UI::ChoiceRow>(KControls + "ModeChoice")->GetChoice(), shown.fixed ? 1 : 0);
        // BootHome runs again inside the same test, so the input and the engine of this case are
        // let go by hand before the next boot.
        input.reset();
        engine.reset();
    }
}

TEST_F(ControlOptionsTest, EveryControlOnEveryPageIsAThumbSizedTargetInsideAPhonesView) {
    constexpr float KTarget = 44;  // CSS pixels; at a pixel ratio of 1 these are screen pixels
    BootHome();
    ASSERT_EQ(Tap("UI/Screens/HomeScreen/SettingButton"), TapResult::Reached);
    // The same phone upright and on its side; the popup stays open while the screen changes under
    // it.
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{844, 390}}) {
        engine->SetScreenSize(width, height);
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << " page " << page);
            // A step after the resize lets the layout follow the new screen size before the tab is
            // looked up and tapped.
            Step();
            ASSERT_EQ(Tap(std::string(KPopup) + "/Tabs/Choice" + std::to_string(page)), TapResult::Reached);
            Step();
            const Platform::Rect panel = At<Platform::RectTransform>(std::string(KPopup) + "/Panel")->ScreenBounds();
            EXPECT_TRUE(panel.min.x >= 0 && panel.min.y >= 0 && panel.max.x <= static_cast<float>(width) && panel.max.y <= static_cast<float>(height));
            std::vector<const Platform::RectTransform*> targets;
            // The search passes over hidden objects, so a page's controls are measured while that
            // page is open. Sliders are gathered separately because they are not buttons.
            for (const Platform::Button* button : Object(KPopup)->GetComponentsInChildren<Platform::Button>())
                targets.push_back(button->gameObject().GetComponent<Platform::RectTransform>());
            for (const Platform::Slider* slider : Object(KPopup)->GetComponentsInChildren<Platform::Slider>())
                targets.push_back(slider->gameObject().GetComponent<Platform::RectTransform>());
            // A floor on the count, since the loop below would pass without checking anything if
            // the search came back empty.
            EXPECT_GE(targets.size(), 5u);
            for (const Platform::RectTransform* target : targets) {
                const Platform::Rect box = target->ScreenBounds();
                EXPECT_GE(box.max.x - box.min.x, KTarget) << target->gameObject().name();
                EXPECT_GE(box.max.y - box.min.y, KTarget) << target->gameObject().name();
                // The close button keeps the map's place, in the screen's corner.
                if (target->gameObject().name() == "CloseButton") continue;
                EXPECT_TRUE(box.min.x >= panel.min.x && box.max.x <= panel.max.x && box.min.y >= panel.min.y &&
                            box.max.y <= panel.max.y)
                    << target->gameObject().name() << " leaves the panel";
            }
        }
    }
}

TEST_F(ControlOptionsTest, TheChosenChoiceIsMarkedByPlaceNotOnlyByColour) {
    BootHome();
    ASSERT_NO_FATAL_FAILURE(OpenPage(1));
    const std::string row = KControls + "DeadZoneChoice/";
    ASSERT_EQ(Tap(row + "Choice2"), TapResult::Reached);
    // The mark and the choices are siblings under the row, which makes their anchored positions
    // comparable. No step is taken after the tap, so the mark has to be in place at once.
    const float mark = At<Platform::RectTransform>(row + "Mark")->anchoredPosition.x;
    EXPECT_EQ(mark, At<Platform::RectTransform>(row + "Choice2")->anchoredPosition.x);
    EXPECT_NE(At<Platform::Image>(row + "Choice2")->color, At<Platform::Image>(row + "Choice0")->color);
    EXPECT_TRUE(Object(KControls)->activeSelf());
    EXPECT_FALSE(Object(std::string(KPopup) + "/SoundPage")->activeSelf()) << "one page at a time";
}

TEST_F(ControlOptionsTest, LeftHandedPutsTheJoystickOnTheRightAndTheMapButtonOnTheLeft) {
    BootHome();
    ASSERT_NO_FATAL_FAILURE(OpenPage(1));
    ASSERT_EQ(Tap(KControls + "LeftHandedSwitch"), TapResult::Reached);
    ASSERT_NO_FATAL_FAILURE(Close());
    // The flight starts from the home screen's own button, so the popup has to be closed before
    // this.
    ASSERT_NO_FATAL_FAILURE(FlyWithControlsUp());

    const float width = static_cast<float>(Platform::Camera::main()->pixelWidth());
    const float height = static_cast<float>(Platform::Camera::main()->pixelHeight());
    // Screen y grows upwards: a lower edge above half the height means the button lies wholly in
    // the upper half, and a right edge below half the width puts it wholly in the left half.
    const Platform::Rect map = At<Platform::RectTransform>("UI/Screens/GameScreen/MapButton")->ScreenBounds();
    EXPECT_LT(map.max.x, width / 2) << "the map button moved away from the joystick's side";
    EXPECT_GT(map.min.y, height / 2);

    // The two touches have different ids, and the first is lifted before the second lands, so the
    // press seen later can come from the right-hand touch alone.
    engine->input().PointerDown(7, {width * 0.2f, height * 0.3f});
    Step();
    EXPECT_FALSE(joystick->IsPressed()) << "the left half is no longer the joystick's";
    engine->input().PointerUp(7, {width * 0.2f, height * 0.3f});
    engine->input().PointerDown(8, {width * 0.8f, height * 0.3f});
    // Moving 40 pixels to the right of where the thumb landed is what gives the joystick a
    // positive x.
    engine->input().PointerMove(8, {width * 0.8f + 40, height * 0.3f});
    Step();
    EXPECT_TRUE(joystick->IsPressed());
    EXPECT_GT(joystick->value().x, 0.3f) << "a right thumb steers";
    engine->input().PointerUp(8, {width * 0.8f + 40, height * 0.3f});
    Step();
    EXPECT_FALSE(joystick->IsPressed());
}

// A circle and a box share a point.
bool Overlaps(Vec2 center, float radius, const Platform::Rect& box) {
    // Clamping the centre into the box gives the box's nearest point. For a centre at (0, 0) and a
    // box from (3, 4) to (10, 10) that is (3, 4), at distance 5: a radius of 6 overlaps, a radius
    // of 5 merely touches and does not count. A centre inside the box is its own nearest point, at
    // distance 0.
    const Vec2 nearest{std::clamp(center.x, box.min.x, box.max.x), std::clamp(center.y, box.min.y, box.max.y)};
    return (nearest - center).Length() < radius;
}

TEST_F(ControlOptionsTest, AFixedJoystickRestsFaintlyClearOfEveryButtonAtEveryShapeAndAFloatingOneHides) {
    BootHome();
    ASSERT_NO_FATAL_FAILURE(FlyWithControlsUp());
    // The overlay is asked for its shapes anew after each change, with the engine passed in, so
    // one overlay serves all the layouts below.
    Quillfen::App::JoystickOverlay overlay;
    EXPECT_TRUE(overlay.Shapes(*engine).empty()) << "a floating joystick shows only where a thumb lands";

    // Gathered once, during the flight, and used again for each layout. Bounds are read afresh
    // inside the loop because each new screen size moves the buttons.
    const std::vector<Platform::Button*> buttons = Object("UI")->GetComponentsInChildren<Platform::Button>();
    ASSERT_FALSE(buttons.empty());
    using Size = Platform::PointerJoystick::Size;
    struct Screen {
        int width, height;
        float pixelsPerPoint;
    };
    // Phones and a tablet as the page sizes them (at a pixel ratio of 2), and a desktop window.
    for (const auto& [width, height, pixelsPerPoint] :
         {Screen{780, 1688, 2}, Screen{1688, 780, 2}, Screen{720, 1280, 2}, Screen{1280, 720, 2}, Screen{1640, 2360, 2},
          Screen{1280, 720, 1}})
        for (bool leftHanded : {false, true})
            for (Size size : {Size::Small, Size::Medium, Size::Large}) {
                SCOPED_TRACE(testing::Message() << width << "x" << height << " at " << pixelsPerPoint
                                                << (leftHanded ? " left-handed" : "") << " size " << static_cast<int>(size));
                engine->SetScreenSize(width, height, {}, pixelsPerPoint);
                // Given straight to the engine, past the popup and the saved data. The last value
                // makes the joystick fixed, which is why it has shapes to draw without a touch.
                // Six screens, two hands and three sizes make 36 layouts.
                engine->SetJoystickOptions({leftHanded, size, {}, true});
                Step();
                const auto shapes = overlay.Shapes(*engine);
                // The count is asserted fatally because the lines below index both shapes. The
                // first is the one whose circle has to stay clear of the buttons.
                ASSERT_EQ(shapes.size(), 2u);
                EXPECT_GT(shapes[0].color.a, 0.0f);
                EXPECT_LT(shapes[0].color.a, 0.25f) << "faint at rest";
                EXPECT_TRUE(shapes[0].ring && shapes[1].ring) << "rings, so nothing in the world hides under them";
                for (const Platform::Button* button : buttons) {
                    // A button that is not active cannot be tapped, so the ring may lie over its
                    // place.
                    if (!button->isActiveAndEnabled()) continue;
                    const auto* rect = button->gameObject().GetComponent<Platform::RectTransform>();
                    EXPECT_FALSE(Overlaps(shapes[0].center, shapes[0].radius, rect->ScreenBounds()))
                        << button->gameObject().name();
                }
            }

    // Held, it is drawn fully where it rests. Upright, its reach crosses the middle of the screen:
    // a thumb just off its near edge, on the other half, still takes it.
    engine->SetScreenSize(780, 1688, {}, 2);
    engine->SetJoystickOptions({true, Size::Medium, {}, true});
    Step();
    // Copied and not bound by reference: the element belongs to a temporary list that is gone
    // after this statement.
    const Platform::OverlayShape ring = overlay.Shapes(*engine)[0];
    // One and a half radii left of the centre is half a radius outside the drawn ring. A ring at x
    // 600 with radius 150 would put the touch at 375, left of the middle at 390. The assertion
    // below makes sure that the point really is on the other half.
    const Vec2 nearEdge = ring.center - Vec2{ring.radius * 1.5f, 0};
    ASSERT_LT(nearEdge.x, 780 / 2.0f);
    engine->input().PointerDown(3, nearEdge);
    Step();
    EXPECT_TRUE(joystick->IsPressed());
    const auto held = overlay.Shapes(*engine);
    ASSERT_EQ(held.size(), 2u);
    // Above 0.4 when held, against less than 0.25 at rest.
    EXPECT_GT(held[0].color.a, 0.4f);
}

TEST_F(ControlOptionsTest, ReducedMotionFollowsTheDeviceUntilThePlayerChooses) {
    // Set before the boot, so that the game starts on a device that already asks for less motion.
    deviceReducedMotion = true;
    BootHome();
    EXPECT_TRUE(DataManager::GetReducedMotion());
    ASSERT_NO_FATAL_FAILURE(OpenPage(1));
    const std::string control = KControls + "ReducedMotionSwitch";
    EXPECT_TRUE(At<SwitchButton>(control)->IsOn()) << "the switch shows what the device asks";
    // The switch shows on without anything being stored. Were the key written just by opening the
    // page, the device's wish would from then on count as the player's choice.
    EXPECT_FALSE(prefs().HasKey("reduced_motion_key"));

    ASSERT_EQ(Tap(control), TapResult::Reached);
    // A stored 0 differs from a missing key: 0 is a choice for full motion and wins over the
    // device, while a missing key leaves the decision to the device.
    EXPECT_EQ(Saved()["ints"]["reduced_motion_key"], 0);
    EXPECT_FALSE(DataManager::GetReducedMotion()) << "the player's choice outranks the device";
}

TEST_F(ControlOptionsTest, ReducedMotionLeavesOutTheLightingsBloomAndKeepsTheRestOfTheBurst) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "reduced motion" : "full motion");
        deviceReducedMotion = calm;
        BootHome();
        // The store lights mountain 1 alone, so mountain 2 goes from dark to lit here and its
        // burst starts in the running game.
        MountainManager::Instance->LightMountain(2);
        Step();
        // The lit mountain's own burst; the unlit ones wait hidden with theirs.
        const auto effects = Object("Mountains")->GetComponentsInChildren<Quillfen::GameLogic::UnlockEffect>();
        // Exactly one effect is expected, so the one taken next must belong to the mountain just
        // lit.
        ASSERT_EQ(effects.size(), 1u);
        const auto* effect = effects.front();
        // The bloom is the particle effect on the first child, while the main burst sits on the
        // effect's own object. Changing the order of the children would make this test look at
        // another part.
        const auto* bloom = effect->gameObject().children().front()->GetComponent<Platform::ParticleEffect>();
        ASSERT_TRUE(bloom);
        EXPECT_EQ(bloom->IsPlaying(), !calm);
        EXPECT_TRUE(effect->gameObject().GetComponent<Platform::ParticleEffect>()->IsPlaying());
        input.reset();
        engine.reset();
    }
}

TEST_F(ControlOptionsTest, TheCodeIsCopiedAndOneFromAnotherDeviceReplacesTheProgressAndShowsItsHome) {
    BootHome();
    ASSERT_NO_FATAL_FAILURE(OpenPage(2));
    const std::string code = DataManager::ExportSaveCode().value();
    EXPECT_EQ(CodeShown(), code);
    ASSERT_EQ(Tap(KCodePage + "CopyButton"), TapResult::Reached);
    EXPECT_EQ(clipboard.text(), code);
    EXPECT_EQ(Message(), "存档码已复制");

    // The refusal stays on for the rest of the test. It affects the game's copying; the test can
    // still put a text on the clipboard below, and the game can still read it.
    clipboard.RefuseCopies(true);
    ASSERT_EQ(Tap(KCodePage + "CopyButton"), TapResult::Reached);
    EXPECT_EQ(Message(), "无法使用剪贴板，请抄下上面的存档码") << "the code on the popup is there to copy by hand";

    // The other device is further on: mountains 1 and 2 lit, resting at 2, five lights held.
    SaveCode::Progress further;
    further.lit.Set(1, true);
    further.lit.Set(2, true);
    further.discovered.Set(3, true);
    further.currentMountain = 2;
    further.lightCount = 5;
    further.loggedIn = true;
    const std::string otherCode = SaveCode::Encode(further).value();
    clipboard.SetText(otherCode);
    // One tap is enough: the button takes the code from the clipboard itself.
    ASSERT_EQ(Tap(KCodePage + "EnterButton"), TapResult::Reached);
    EXPECT_EQ(Message(), "已读取存档码，进度已替换");
    EXPECT_EQ(DataManager::ReadProgress(), further);
    EXPECT_EQ(Saved()["ints"]["current_mountain_key"], 2) << "flushed";
    // The popup shows the code of the progress now held, and encoding it again gives the very code
    // that was entered.
    EXPECT_EQ(CodeShown(), otherCode);
    EXPECT_TRUE(MountainWithIndex(2)->IsActive()) << "shown lit at once";
    EXPECT_EQ(gameHud->lightCountText()->text(), "5");
    const Platform::Vec3 home = MountainManager::Instance->GetMountainPosition(2);
    EXPECT_NEAR(CameraAt().x, home.x, 0.01f) << "the home screen shows the mountain the code rests at";
    EXPECT_NEAR(CameraAt().y, home.y, 0.01f);
    EXPECT_TRUE(Object(KPopup)->activeSelf()) << "the settings stay open over the new home";
}

TEST_F(ControlOptionsTest, ACodeThatCannotBeReadIsRefusedWithTheReasonAndChangesNothing) {
    BootHome();
    ASSERT_NO_FATAL_FAILURE(OpenPage(2));
    const std::string code = DataManager::ExportSaveCode().value();
    std::string damaged = code;
    // The second letter becomes G, or H if it was G already, so the code is sure to differ. Its
    // length stays right and the new letter belongs to the alphabet, which leaves the check as the
    // reason for refusal.
    damaged[1] = damaged[1] == 'G' ? 'H' : 'G';
    // A newer game's code: format letter 2, sealed with a check letter that matches.
    std::string newer;
    // The first letter becomes 2, the middle is kept and each of the 32 letters is tried as the
    // check: 1 + 14 + 1 gives sixteen again. The loop stops once decoding complains of the format
    // and no longer of the check.
    for (const char check : std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
        newer = "2" + code.substr(1, code.size() - 2) + check;
        if (SaveCode::Decode(newer).problem == SaveCode::Problem::NewerFormat) break;
    }
    // The number one past the last mountain must still fit into a code; otherwise the last case
    // could not be encoded, and it is meant to be well formed but too far for this world.
    ASSERT_LT(HighestMountain(), SaveCode::KMaxMountain);
    SaveCode::Progress beyond;
    beyond.currentMountain = HighestMountain() + 1;
    // Each text trips a different rule. The greeting is also not sixteen letters long, yet the
    // reason given is its characters, so those are judged before the length. The shortened code
    // has valid letters, but just twelve of them.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "没有收到存档码"},
        {"hello, world!", "存档码里有不属于存档码的字符"},
        {code.substr(0, 12), "存档码应为十六个字母，长度不对"},
        {damaged, "存档码有误或不完整"},
        {newer, "这是新版游戏的存档码，请先更新游戏"},
        {SaveCode::Encode(beyond).value(), "存档码里的进度超出了这个世界"},
    };
    const nlohmann::json before = Saved();
    // The count of saves is kept beside the content, because writing the same progress once more
    // would leave the content equal and still be a change to the store.
    const int saves = storage->saveCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clipboard.SetText(c.text);
        ASSERT_EQ(Tap(KCodePage + "EnterButton"), TapResult::Reached);
        EXPECT_EQ(Message(), c.reason + "，进度没有改变");
        // The player's own code stays on view after each refusal; the rejected text does not take
        // its place.
        EXPECT_EQ(CodeShown(), code);
    }
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(storage->saveCount(), saves);
    EXPECT_EQ(DataManager::GetCurrentMountain(), 1);
}

}  // namespace
}  // namespace DuskCrowTest

// The banner's pop-in and shrink-away along its curves, and the story picture: which resource a
// story id loads, what is logged, and the fades.
#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/GameBannerTip.h"
#include "ui/GameStoryTip.h"
#include "ui/ScreenScene.h"

namespace DuskCrowTest {
namespace {

using Platform::LogLevel;
using Platform::Vec3;

// Drives two UI tips through scenes built from inline JSON and checks scale, alpha, picture, log
// and placement at chosen moments. Both fixtures load a scene, keep pointers to the parts under
// test and switch the tip's object off, so a test begins with a hidden tip. A test then calls show
// or hide, checks what must hold before any frame has run, and steps to a fraction of the duration
// and just past its end. Player options go through DataManager and are saved before the show call
// that has to follow them.
class GameBannerTipTest : public ScreenScene {
protected:
    // Authored at 1.5 times its size. The curves end away from 1, so only the routines' last
    // step brings the banner to its authored scale and full alpha.
    void Build(float animationDuration) {
        // std::to_string writes the duration as a plain JSON number, 1 as 1.000000, so it can be
        // spliced between the raw strings. A fatal failure while loading returns from Build here,
        // before the lookups below.
        ASSERT_NO_FATAL_FAILURE(Load(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Banner", "transform": {"scale": [1.5, 1.5, 1]},
             "components": [{"type": "RectTransform", "sizeDelta": [600, 60]},
                            {"type": "GameBannerTip", "tipText": "UI/Banner/Text",
                             "animationDuration": )" + std::to_string(animationDuration) + R"(,
                             "scaleCurve": {"linear": true, "keys": [[0, 0.5], [1, 1.2]]},
                             "alphaCurve": {"linear": true, "keys": [[0, 0], [1, 0.8]]}}],
             "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})"));
        banner = &At<GameBannerTip>("UI/Banner");
        // The JSON lists no CanvasGroup on the banner, so this lookup relies on one being added
        // when the scene's components are created.
        group = &At<Platform::CanvasGroup>("UI/Banner");
        Object("UI/Banner").SetActive(false);  // as the flow keeps it until a caller shows it
        Step();
    }
    Vec3 Scale() const { return Object("UI/Banner").transform().localScale(); }
    bool Shown() const { return Object("UI/Banner").activeSelf(); }
    std::string Label() const { return At<Platform::Text>("UI/Banner/Text").text(); }

    GameBannerTip* banner = nullptr;
    Platform::CanvasGroup* group = nullptr;
};

TEST_F(GameBannerTipTest, PopsInAlongItsCurvesAndShrinksAwayAlongThemBackwards) {
    // A fatal failure inside Build ends only Build, so the wrapper is needed to end the test too,
    // before it uses a null banner.
    ASSERT_NO_FATAL_FAILURE(Build(1));
    EXPECT_EQ(Scale(), (Vec3{0, 0, 0})) << "hidden at creation";
    EXPECT_FLOAT_EQ(group->alpha, 0);

    banner->ShowTip("发现松岭");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label(), "发现松岭");
    EXPECT_EQ(Scale(), (Vec3{0.75f, 0.75f, 0.5f})) << "scaleCurve(0) of the authored scale";
    // Half of the one-second duration: the scale curve gives 0.5 + 0.7 x 0.5 = 0.85 and the alpha
    // curve 0.8 x 0.5 = 0.4.
    StepSeconds(0.5f);
    EXPECT_NEAR(Scale().x, 1.5f * 0.85f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
    // 1.05 s in all, a few frames past the end, so rounding to whole frames can't leave the last
    // step still to come.
    StepSeconds(0.55f);
    EXPECT_EQ(Scale(), (Vec3{1.5f, 1.5f, 1})) << "exactly as authored, though the curve ends at 1.2";
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // Shown again while fully shown: the pop-in starts over with the new text.
    banner->ShowTip("可点亮松岭");
    EXPECT_EQ(Label(), "可点亮松岭");
    EXPECT_FLOAT_EQ(Scale().x, 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    StepSeconds(1.05f);

    // No frame runs before the next checks, so HideTip itself has to apply the curves' end values:
    // the scale goes from 1.5 to 1.8 and the alpha from 1 to 0.8.
    banner->HideTip();
    EXPECT_FLOAT_EQ(Scale().x, 1.5f * 1.2f) << "the hide starts at the curves' end";
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
    // Played backwards, 0.75 s reads the curves at 0.25: scale 1.5 x 0.675 = 1.0125, alpha 0.8 x
    // 0.25 = 0.2.
    StepSeconds(0.75f);
    EXPECT_NEAR(Scale().x, 1.5f * (0.5f + 0.7f * 0.25f), 1e-4f);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    EXPECT_TRUE(Shown());
    StepSeconds(0.3f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Scale(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(GameBannerTipTest, WithReducedMotionItOnlyFades) {
    ASSERT_NO_FATAL_FAILURE(Build(1));
    // Saved once the banner exists, so a value read only at its creation would fail this test.
    Quillfen::GameLogic::DataManager::SaveReducedMotion(true);
    banner->ShowTip("发现松岭");
    // The first pass looks with no time gone by, the second half way, where the scale curve would
    // have given 1.5 x 0.85 = 1.275.
    for (float seconds : {0.0f, 0.5f}) {
        StepSeconds(seconds);
        EXPECT_EQ(Scale(), (Vec3{1.5f, 1.5f, 1})) << "at its authored scale from the start";
    }
    EXPECT_NEAR(group->alpha, 0.4f, 1e-4f) << "the fade goes on";
    StepSeconds(0.55f);
    banner->HideTip();
    // Without reduced motion the scale would be down to 1.0125 here, so the authored 1.5 shows
    // that the hide leaves it alone as well.
    StepSeconds(0.75f);
    EXPECT_EQ(Scale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    StepSeconds(0.3f);
    EXPECT_FALSE(Shown());
}

// No frame is stepped after either call, so both end states must be reached inside ShowTip and
// HideTip themselves.
TEST_F(GameBannerTipTest, ADurationOfZeroShowsAndHidesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Build(0));
    banner->ShowTip("发现残阳");
    EXPECT_EQ(Scale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    banner->HideTip();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Scale(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

class GameStoryTipTest : public ScreenScene {
protected:
    void SetUp() override {
        // The alpha curve bends at its middle key, so a fade that ignored it would show: at a
        // quarter it gives 0.45, not 0.25. A fatal failure in SetUp keeps the test body from
        // running, so the tests need no guard of their own.
        ASSERT_NO_FATAL_FAILURE(Load(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "StoryTip", "components": [{"type": "RectTransform", "sizeDelta": [480, 320]},
                {"type": "GameStoryTip", "storyTip": "UI/StoryTip/Picture", "animationDuration": 2,
                 "alphaCurve": {"linear": true, "keys": [[0, 0], [0.5, 0.9], [1, 1]]}}],
             "children": [{"name": "Picture", "components": [{"type": "RectTransform", "sizeDelta": [480, 320]},
                                                               {"type": "Image"}]}]}]})"));
        tip = &At<Quillfen::UI::GameStoryTip>("UI/StoryTip");
        group = &At<Platform::CanvasGroup>("UI/StoryTip");
        picture = &At<Platform::Image>("UI/StoryTip/Picture");
        Object("UI/StoryTip").SetActive(false);
        Step();
    }

    Quillfen::UI::GameStoryTip* tip = nullptr;
    Platform::CanvasGroup* group = nullptr;
    Platform::Image* picture = nullptr;
};

TEST_F(GameStoryTipTest, ThePictureOfTheIdTakesItsNativeSizeAndTheLoadIsLogged) {
    tip->ShowStoryTip(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "成功加载 Sprite: Story/narrative_01"));
    ASSERT_TRUE(picture->sprite);
    const Platform::Sprite& sprite = *picture->sprite;
    // Loading the same path again has to give an equal handle for this to hold.
    EXPECT_EQ(picture->sprite, engine->resources().LoadSprite("Story/narrative_01"));
    const Platform::Vec2 size = picture->GetComponent<Platform::RectTransform>()->size();
    // The expected size is read from the loaded sprite, so the test holds for a picture of other
    // dimensions.
    EXPECT_FLOAT_EQ(size.x, static_cast<float>(sprite.region.width));
    EXPECT_FLOAT_EQ(size.y, static_cast<float>(sprite.region.height));
    EXPECT_TRUE(Object("UI/StoryTip").activeSelf());
}

TEST_F(GameStoryTipTest, AMissingPictureIsAWarningAndTheTipShowsWhatItHad) {
    // Puts a real picture in place first, so that the failed loads below have something to leave
    // untouched.
    tip->ShowStoryTip(2);
    const Platform::SpriteHandle shown = picture->sprite;
    ASSERT_TRUE(shown);
    // Ids pad to two digits at least and grow past them.
    for (auto [id, path] : {std::pair{7, "Story/narrative_07"}, std::pair{123, "Story/narrative_123"},
                            std::pair{0, "Story/narrative_00"}}) {
        // The success line for id 2, or the warning of an earlier pass, would otherwise still be
        // there and spoil the checks of this id.
        log.Clear();
        tip->ShowStoryTip(id);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("未找到Sprite: ") + path)) << id;
        EXPECT_FALSE(log.Contains(LogLevel::Info, "成功加载")) << id;
        EXPECT_EQ(picture->sprite, shown) << id;
    }
    EXPECT_TRUE(Object("UI/StoryTip").activeSelf()) << "it still shows";
}

TEST_F(GameStoryTipTest, FadesInAndOutAlongItsCurveAndStaysShownAtNothing) {
    tip->ShowStoryTip(1);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    StepSeconds(0.5f);
    EXPECT_NEAR(group->alpha, 0.45f, 1e-4f) << "alphaCurve(0.25)";
    StepSeconds(1.55f);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    tip->HideTip();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // 1.5 s of the 2 s fade leaves a quarter of the curve to go, so the alpha matches the one 0.5
    // s into the fade-in.
    StepSeconds(1.5f);
    EXPECT_NEAR(group->alpha, 0.45f, 1e-4f) << "alphaCurve(0.25) on the way back";
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // Unlike the banner, which goes inactive after its hide, this object stays active with an
    // alpha of 0.
    EXPECT_TRUE(Object("UI/StoryTip").activeSelf());
}

// The crow flies in the middle of the screen: on a screen wider than tall the picture goes to the
// middle of the half away from the joystick, and upright to the upper half, under the top edge.
TEST_F(GameStoryTipTest, ThePictureKeepsClearOfTheMiddleWhereTheCrowFlies) {
    enum class Side { Up, Right, Left };
    struct Case {
        int width, height;
        bool leftHanded;
        Side side;
    };
    // The cases share one tip, and the last repeats the first to show that nothing set for the
    // left hand or an upright screen remains. On upright screens the expected side is the same for
    // either hand.
    for (const Case& c : {Case{1280, 720, false, Side::Right}, Case{1280, 720, true, Side::Left},
                          Case{720, 1280, false, Side::Up}, Case{390, 844, true, Side::Up},
                          Case{1280, 720, false, Side::Right}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.leftHanded ? " left-handed" : ""));
        engine->SetScreenSize(c.width, c.height);
        Step();
        // The options are saved as a whole, so the current ones are read first and just the hand
        // is changed.
        auto options = Quillfen::GameLogic::DataManager::GetJoystickOptions();
        options.leftHanded = c.leftHanded;
        Quillfen::GameLogic::DataManager::SaveJoystickOptions(options);
        tip->ShowStoryTip(1);
        Step();
        const Platform::Rect box = picture->GetComponent<Platform::RectTransform>()->ScreenBounds();
        const float middle = static_cast<float>(c.width) / 2;
        ASSERT_GE(box.min.x, 0.0f);
        ASSERT_LE(box.max.x, static_cast<float>(c.width));
        switch (c.side) {
            case Side::Up:
                EXPECT_NEAR(box.Center().x, middle, 0.5f);
                // The bottom edge is compared, so the whole picture has to be above the middle;
                // screen y grows upwards here. The sideways cases likewise test the edge nearest
                // the middle.
                EXPECT_GT(box.min.y, static_cast<float>(c.height) / 2);
                EXPECT_LE(box.max.y, static_cast<float>(c.height));
                break;
            case Side::Right: EXPECT_GT(box.min.x, middle); break;
            case Side::Left: EXPECT_LT(box.max.x, middle); break;
        }
    }
}

}  // namespace
}  // namespace DuskCrowTest

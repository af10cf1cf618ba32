// The ending's slide show and its return home, the credits' scroll and fade, the intro pages' taps.
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "ui/CreditScreen.h"
#include "ui/ScreenScene.h"
#include "ui/StoryEndScreen.h"
#include "ui/UIManager.h"

namespace DuskCrowTest {
namespace {

using Quillfen::GameLogic::ShowHomeCase;
using Quillfen::GameLogic::UIManager;

// Builds small scenes from JSON and steps the engine to moments on either side of each expected
// change in the ending, the credits and the intro pages. A test that uses a fixture's Build has to
// call it first, wrapped in ASSERT_NO_FATAL_FAILURE, because a fatal assertion inside a helper
// ends only that helper. Waits add up over a test's StepSeconds calls, so changing one of them
// shifts the checks after it.
class StoryEndScreenTest : public ScreenScene {
protected:
    // A flow that builds the ending from its template, as the shipped one does. The backdrop
    // brings a UI group of its own, half faded; the pages get theirs from the ending.
    void Build(float fadeDuration) {
        // End is only a template in the second text, named by gameEndPrefab; the checks find it
        // later as UI/Screens/End.
        ASSERT_NO_FATAL_FAILURE(Load(
            R"({"name": "UI", "components": [{"type": "Canvas"},
                  {"type": "UIManager", "screenRoot": "UI/Screens", "homeScreen": "UI/Screens/Home",
                   "homeScreenScript": "UI/Screens/Home", "gameEndPrefab": "End"}],
                "children": [{"name": "Screens", "components": [{"type": "RectTransform"}],
                              "children": [{"name": "Home", "components": [{"type": "RectTransform"},
                                              {"type": "HomeScreen", "powerBox": "UI/Screens/Home/PowerBox"}],
                                            "children": [{"name": "PowerBox", "components": [{"type": "RectTransform"}]}]}]}]})",
            R"("End": {"components": [{"type": "RectTransform"},
                   {"type": "StoryEndScreen", "bg": "End/Background", "endPage1": "End/Page1", "endPage2": "End/Page2",
                    "fadeDuration": )" + std::to_string(fadeDuration) + R"(, "displayDuration": 3}],
                 "children": [
                   {"name": "Background", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}]},
                   {"name": "Page1", "active": false, "components": [{"type": "RectTransform"}]},
                   {"name": "Page2", "active": false, "components": [{"type": "RectTransform"}]}]})"));
        Step();
        ui = UIManager::Instance;
        ASSERT_TRUE(ui);
        // As after a failed flight: the power box shows on the home screen behind.
        Object("UI/Screens/Home/PowerBox").SetActive(true);
        // Switched off so that Home() turning true can only come from the ending's return.
        Object("UI/Screens/Home").SetActive(false);
        Object("UI/Screens/End").SetActive(true);
        ending = &At<Quillfen::GameLogic::StoryEndScreen>("UI/Screens/End");
    }
    Platform::CanvasGroup& Group(const std::string& part) const {
        return At<Platform::CanvasGroup>("UI/Screens/End/" + part);
    }
    bool Shown(const std::string& part) const { return Object("UI/Screens/End/" + part).activeSelf(); }
    bool Home() const { return Object("UI/Screens/Home").activeSelf(); }

    UIManager* ui = nullptr;
    Quillfen::GameLogic::StoryEndScreen* ending = nullptr;
};

TEST_F(StoryEndScreenTest, TwoPagesFadeInStayAndFadeOutThenTheGameReturnsHome) {
    ASSERT_NO_FATAL_FAILURE(Build(1));
    // No step follows before the first checks, so the call itself must run the first slice of the
    // fade.
    ending->ShowEndStory();
    // The time advances before the alpha is written: a little shows at once.
    EXPECT_NEAR(Group("Background").alpha, dt, 1e-5f);
    // With a fade of 1 s, one frame adds dt / 1 to the alpha. The backdrop's 0.5 from the template
    // has been overwritten as well.
    EXPECT_NEAR(Group("Page1").alpha, dt, 1e-5f);
    EXPECT_TRUE(Shown("Page1"));
    EXPECT_FALSE(Group("Page1").interactable);
    EXPECT_FALSE(Shown("Page2"));

    // With a 1 s fade and a 3 s display, page 1 comes in over 0-1 s, stays to 4 s and is gone at 5
    // s; page 2 does the same over 5-10 s. The checks keep clear of these edges because frames
    // need not land on them exactly.
    StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(Group("Background").alpha, 1);
    EXPECT_FLOAT_EQ(Group("Page1").alpha, 1);
    EXPECT_TRUE(Group("Page1").interactable);
    EXPECT_TRUE(Group("Page1").blocksRaycasts);
    StepSeconds(3.45f);  // 4.5 s: page 1 half gone
    EXPECT_NEAR(Group("Page1").alpha, 0.5f, 0.06f);
    StepSeconds(1.0f);  // 5.5 s: page 2 half in, page 1 shown at nothing
    // Page 1 is left active at alpha 0, so the two flags below are what keeps it from taking taps
    // meant for page 2.
    EXPECT_TRUE(Shown("Page1"));
    EXPECT_FLOAT_EQ(Group("Page1").alpha, 0);
    EXPECT_FALSE(Group("Page1").interactable);
    EXPECT_FALSE(Group("Page1").blocksRaycasts);
    EXPECT_TRUE(Shown("Page2"));
    EXPECT_NEAR(Group("Page2").alpha, 0.5f, 0.06f) << "each page waits a frame for the one before";
    EXPECT_FLOAT_EQ(Group("Background").alpha, 1) << "the backdrop stays";

    StepSeconds(4.35f);  // 9.85 s
    EXPECT_FALSE(Home());
    EXPECT_TRUE(Object("UI/Screens/End").activeSelf());
    StepSeconds(0.4f);  // 10.25 s
    EXPECT_TRUE(Home());
    EXPECT_FALSE(Object("UI/Screens/Home/PowerBox").activeSelf()) << "home as at the start, without the power box";
    EXPECT_FALSE(Object("UI/Screens/End").activeSelf());

    // Again: everything starts from nothing.
    Object("UI/Screens/End").SetActive(true);
    // The first run left the backdrop at alpha 1, so these checks fail if ShowEndStory carries on
    // from old values instead of resetting them.
    ending->ShowEndStory();
    EXPECT_NEAR(Group("Background").alpha, dt, 1e-5f);
    EXPECT_FALSE(Group("Background").interactable);
    EXPECT_FALSE(Group("Page2").interactable);
    EXPECT_NEAR(Group("Page1").alpha, dt, 1e-5f);
}

TEST_F(StoryEndScreenTest, WithoutFadesThePagesStayAtNothingAndOnlyTheDisplayTimesPass) {
    ASSERT_NO_FATAL_FAILURE(Build(0));
    ending->ShowEndStory();
    // The template's 0.5 is replaced by 0 even though no fade runs, while interactable is already
    // true: the fade-in counts as finished inside the call.
    EXPECT_FLOAT_EQ(Group("Background").alpha, 0);
    EXPECT_TRUE(Group("Background").interactable);
    EXPECT_FLOAT_EQ(Group("Page1").alpha, 0);
    EXPECT_TRUE(Group("Page1").interactable);
    // Two displays of 3 s make 6 s, so 5.9 s is just before the return and 6.1 s just after it.
    StepSeconds(5.9f);
    EXPECT_FALSE(Home());
    EXPECT_TRUE(Shown("Page2"));
    EXPECT_FLOAT_EQ(Group("Page2").alpha, 0);
    StepSeconds(0.2f);
    EXPECT_TRUE(Home());
}

// Drives one credits popup. Its content hangs from the viewport's top, so anchoredPosition.y is
// the distance scrolled: 0 at the start and contentHeight - 480 once the end is in view. Opening
// waits 0.7 s, then scrolls at 50 units a second and at the end fades out over 1 s.
class CreditScreenTest : public ScreenScene {
protected:
    // A 480-unit-high viewport over content of `contentHeight`, pinned to the viewport's top.
    void Build(float contentHeight) {
        // The content starts at -40, off its place, so a test that finds 0 after opening knows the
        // position was reset.
        ASSERT_NO_FATAL_FAILURE(Load(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Credits", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "CanvasGroup"},
                {"type": "CreditScreen", "scrollRect": "UI/Credits/Scroll", "content": "UI/Credits/Scroll/Content",
                 "creditScreenPopup": "UI/Credits"}],
             "children": [{"name": "Scroll", "components": [{"type": "RectTransform", "sizeDelta": [640, 480]},
                     {"type": "ScrollRect", "content": "UI/Credits/Scroll/Content", "horizontal": false}],
                 "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1],
                     "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40],
                     "sizeDelta": [640, )" + std::to_string(contentHeight) + R"(]}]}]}]}]})"));
        Step();
        credits = &At<Quillfen::GameLogic::CreditScreen>("UI/Credits");
        group = &At<Platform::CanvasGroup>("UI/Credits");
        content = &At<Platform::RectTransform>("UI/Credits/Scroll/Content");
    }
    void Open() {
        Object("UI/Credits").SetActive(true);
        credits->PlayScrollCredits();
    }
    bool Shown() const { return Object("UI/Credits").activeSelf(); }

    Quillfen::GameLogic::CreditScreen* credits = nullptr;
    Platform::CanvasGroup* group = nullptr;
    Platform::RectTransform* content = nullptr;
};

TEST_F(CreditScreenTest, CreditsNoTallerThanTheViewFadeOutWithoutScrolling) {
    ASSERT_NO_FATAL_FAILURE(Build(480));
    group->alpha = 0.3f;
    Open();
    EXPECT_EQ(content->anchoredPosition, (Platform::Vec2{0, 0})) << "from the top";
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // 480 - 480 leaves nothing to scroll, so the fade follows the 0.7 s delay directly and runs
    // from 0.7 to 1.7 s.
    StepSeconds(0.65f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    StepSeconds(0.1f);
    EXPECT_LT(group->alpha, 1) << "fading 0.7 s after opening";
    EXPECT_EQ(content->anchoredPosition.y, 0);
    StepSeconds(0.9f);  // 1.65 s
    EXPECT_TRUE(Shown());
    StepSeconds(0.1f);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(CreditScreenTest, CreditsScrollAtTheirSpeedUntilTheirEndIsInViewAndEachOpeningStartsOver) {
    ASSERT_NO_FATAL_FAILURE(Build(1080));  // 600 taller than the view: 12 s at 50 a second
    Open();
    StepSeconds(0.7f + 6);
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    StepSeconds(5.95f);  // 12.65 s
    EXPECT_LT(content->anchoredPosition.y, 600);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // The end is due at 0.7 + 12 = 12.7 s. The position may pass 600 by part of a frame's
    // movement, hence a range and not an equality.
    StepSeconds(0.1f);
    EXPECT_GE(content->anchoredPosition.y, 600);
    EXPECT_LT(content->anchoredPosition.y, 601);
    StepSeconds(0.45f);  // 13.2 s: half a second into the fade
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    StepSeconds(0.55f);
    EXPECT_FALSE(Shown()) << "gone about a second after the end came into view";

    Open();
    EXPECT_EQ(content->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // One second past the delay gives 1 x 50 = 50, counted from the top and not from the 600 where
    // the first showing stopped.
    StepSeconds(1.7f);
    EXPECT_NEAR(content->anchoredPosition.y, 50, 1.0f);
}

TEST_F(CreditScreenTest, ATapFadesTheCreditsOutAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Build(1080));
    Open();
    StepSeconds(2);
    // About (2 - 0.7) x 50 = 65 by now. It is compared exactly later, as one more frame of
    // scrolling would change it.
    const float scrolled = content->anchoredPosition.y;
    credits->OnPointerClick();
    StepSeconds(0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_EQ(content->anchoredPosition.y, scrolled) << "the scroll stops";
    StepSeconds(0.6f);
    EXPECT_FALSE(Shown());

    Open();
    // The tap has to cancel the pending start as well. If that still came at 0.7 s, the content
    // would move about 15 units before the fade ends at 1 s.
    credits->OnPointerClick();  // before the scroll's delayed start
    StepSeconds(1.1f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(content->anchoredPosition.y, 0);
}

class StoryScreenClickerTest : public ScreenScene {};

TEST_F(StoryScreenClickerTest, OnlyATapOnTheFirstPageTurnsToTheSecond) {
    ASSERT_NO_FATAL_FAILURE(Load(
        R"({"name": "UI", "components": [{"type": "Canvas"},
              {"type": "UIManager", "screenRoot": "UI", "introAnimation1": "Intro1", "introAnimation2": "Intro2"}]})",
        R"("Intro1": {"components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     {"type": "Image"}, {"type": "StoryScreenClicker", "storyPageIndex": 1}]},
           "Intro2": {"components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     {"type": "Image"}, {"type": "StoryScreenClicker", "storyPageIndex": 2}]})"));
    Step();  // a new player: the first page shows
    Platform::UIInput input(engine->scene());
    ASSERT_TRUE(Object("UI/Intro1").activeSelf());
    // Reached is asserted first, so that a failure below points to the page's reaction and not to
    // a tap that missed.
    ASSERT_EQ(input.TapObject(Object("UI/Intro1")), Platform::TapResult::Reached);
    EXPECT_FALSE(Object("UI/Intro1").activeSelf());
    EXPECT_TRUE(Object("UI/Intro2").activeSelf());
    ASSERT_EQ(input.TapObject(Object("UI/Intro2")), Platform::TapResult::Reached);
    StepSeconds(1);
    EXPECT_TRUE(Object("UI/Intro2").activeSelf()) << "without the scene's binding the tap does nothing";
}

}  // namespace
}  // namespace DuskCrowTest

// The failure popup's sequence: the dimming and the title's grow-and-fade, frame by frame.
#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "ui/GameOverScreen.h"
#include "ui/ScreenScene.h"

namespace DuskCrowTest {
namespace {

// Plays the failure popup on a small scene and compares the dimming's alpha and the title's scale
// and alpha with values worked out by hand. Build takes the two durations separately, so a test
// can watch one animation finish while the other still runs. A test starts the sequence with
// FadeInContent, checks the start values before stepping, and then moves time on. Hiding and
// showing go through the popup object's active flag.
class GameOverScreenTest : public ScreenScene {
protected:
    // The popup as the shipped one is built: the dimming on its root, the title below it. The
    // title starts opaque and full size, as authored.
    void Build(float fadeDuration, float scaleDuration) {
        ASSERT_NO_FATAL_FAILURE(Load(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Fail", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": "#10203000"},
                {"type": "GameOverScreen", "dimBg": "UI/Fail", "overText": "UI/Fail/Title",
                 "fadeDuration": )" + std::to_string(fadeDuration) + R"(, "scaleDuration": )" +
                                     std::to_string(scaleDuration) + R"(}],
             "children": [{"name": "Title", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
                                                             {"type": "Image", "color": "#8A3040"}]}]}]})"));
        Step();
        popup = &At<Quillfen::UI::GameOverScreen>("UI/Fail");
        dim = &At<Platform::Image>("UI/Fail");
        title = &At<Platform::Image>("UI/Fail/Title");
    }
    // Reads x alone; the first test checks separately that y follows it.
    float TitleScale() const { return title->transform().localScale().x; }

    Quillfen::UI::GameOverScreen* popup = nullptr;
    Platform::Image* dim = nullptr;
    Platform::Image* title = nullptr;
};

TEST_F(GameOverScreenTest, TheTitleGrowsAlongASmoothStepWhileTheViewDarkensForLonger) {
    ASSERT_NO_FATAL_FAILURE(Build(3, 2));
    // Copies taken before the fade starts, so the end colours can be compared with the authored
    // red, green and blue.
    const Platform::Color dimColor = dim->color, titleColor = title->color;
    popup->FadeInContent();
    // The first frame shows the start values.
    EXPECT_FLOAT_EQ(dim->color.a, 0);
    EXPECT_FLOAT_EQ(TitleScale(), 0.2f);
    EXPECT_FLOAT_EQ(title->color.a, 0) << "from nothing, whatever alpha the title had";

    // 3 x 0.0625 - 2 x 0.015625 = 0.15625, which puts the scale at 0.325.
    StepSeconds(0.5f);  // a quarter of the title's time: smooth step 0.15625
    EXPECT_NEAR(TitleScale(), 0.2f + 0.8f * 0.15625f, 1e-4f);
    EXPECT_NEAR(title->color.a, 0.15625f, 1e-4f);
    StepSeconds(0.5f);  // half
    EXPECT_NEAR(TitleScale(), 0.6f, 1e-4f);
    EXPECT_NEAR(title->color.a, 0.5f, 1e-4f);
    // The dimming runs evenly, not along the smooth step: 1 s of 3 s gives 0.75 / 3 = 0.25.
    EXPECT_NEAR(dim->color.a, 0.25f, 1e-4f) << "a third of the dimming";
    EXPECT_FLOAT_EQ(title->transform().localScale().y, TitleScale());

    // 2.05 s in all: the title's 2 s are over, while the dimming stands near 0.75 x 2.05 / 3 =
    // 0.51.
    StepSeconds(1.05f);
    EXPECT_EQ(title->transform().localScale(), (Platform::Vec3{1, 1, 1}));
    EXPECT_EQ(title->color, (Platform::Color{titleColor.r, titleColor.g, titleColor.b, 1}));
    EXPECT_GT(dim->color.a, 0.5f);
    EXPECT_LT(dim->color.a, 0.75f) << "the dimming is still on its way";
    StepSeconds(1.0f);
    EXPECT_EQ(dim->color, (Platform::Color{dimColor.r, dimColor.g, dimColor.b, 0.75f})) << "its hue kept";
}

TEST_F(GameOverScreenTest, DurationsOfZeroShowTheEndAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Build(0, 0));
    // With no frame stepped, the end values have to be set within this call.
    popup->FadeInContent();
    EXPECT_FLOAT_EQ(dim->color.a, 0.75f);
    EXPECT_FLOAT_EQ(TitleScale(), 1);
    EXPECT_FLOAT_EQ(title->color.a, 1);
}

TEST_F(GameOverScreenTest, EveryShowingPlaysFromTheStartAndHidingStopsIt) {
    ASSERT_NO_FATAL_FAILURE(Build(3, 2));
    popup->FadeInContent();
    // Longer than both durations, so the second showing starts from finished values and has to
    // reset them.
    StepSeconds(4);
    ASSERT_FLOAT_EQ(dim->color.a, 0.75f);

    Object("UI/Fail").SetActive(false);
    Object("UI/Fail").SetActive(true);
    popup->FadeInContent();
    EXPECT_FLOAT_EQ(dim->color.a, 0);
    EXPECT_FLOAT_EQ(TitleScale(), 0.2f);
    EXPECT_FLOAT_EQ(title->color.a, 0);

    StepSeconds(1);
    // Taken midway, at about 0.6 and 0.25, where a routine still running would change them; a
    // further second would bring the title to full size.
    const float scale = TitleScale(), alpha = dim->color.a;
    Object("UI/Fail").SetActive(false);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(TitleScale(), scale) << "hidden, nothing runs on";
    EXPECT_FLOAT_EQ(dim->color.a, alpha);
}

}  // namespace
}  // namespace DuskCrowTest

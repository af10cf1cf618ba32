/*
 * Checks which sprite an Animator puts on the SpriteRenderer beside it, as its parameters and the
 * object's heading change. Each test sets frames and parameters, ticks a real Engine by a fixed
 * time and compares the name of the sprite now shown. The place in the beat carries over from one
 * tick to the next, so the expectations in a test form one sequence: adding, removing or moving a
 * step shifts the frames expected after it.
 */
#include "platform/render/Animator.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {
namespace {

// The sprite has a name and no picture, which is enough because the tests compare names only.
SpriteHandle Frame(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    return sprite;
}

// A wing at 8 frames per second stepped by 1/8 s frames, so every step is one frame exactly.
class AnimatorTest : public ::testing::Test {
protected:
    // One idle frame against three active ones: the glide looks the same at every step, while the
    // active sequence shows exactly how far the beat has moved.
    AnimatorTest() {
        SceneObject& crow = engine.scene().CreateObject("Crow");
        renderer = &crow.AddComponent<SpriteRenderer>();
        animator = &crow.AddComponent<Animator>();
        animator->idleFrames = {Frame("glide")};
        animator->activeFrames = {Frame("up"), Frame("mid"), Frame("down")};
        animator->framesPerSecond = 8;
        animator->activeWhen = "Flapping";
        animator->speedParameter = "FlappingStrength";
    }
    // At strength 1 a step moves 0.125 * 8 = 1 frame. 0.125 is exact in binary, so no rounding
    // error builds up over many steps. A renderer without a sprite reads as "none".
    std::string Step() {
        engine.Tick(0.125f);
        return renderer->sprite ? renderer->sprite->name : "none";
    }

    Engine engine;
    // Both point into the scene that `engine` owns and are not freed here.
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersChooseTheSequenceAndItsPace) {
    EXPECT_EQ(Step(), "glide");
    EXPECT_EQ(Step(), "glide");

    animator->SetBool("Flapping", true);
    animator->SetFloat("FlappingStrength", 1);
    EXPECT_EQ(Step(), "up") << "a new sequence starts at its first frame";
    EXPECT_EQ(Step(), "mid");
    EXPECT_EQ(Step(), "down");
    EXPECT_EQ(Step(), "up") << "and loops";

    // Two frames a step over three frames: from "up" at 0 to "down" at 2, then 4 wraps round to
    // "mid" at 1.
    animator->SetFloat("FlappingStrength", 2);
    EXPECT_EQ(Step(), "down");
    EXPECT_EQ(Step(), "mid");

    animator->SetFloat("FlappingStrength", 0);
    EXPECT_EQ(Step(), "mid") << "no strength, no beat";
    // The strength is still 0, so the floor of 0.5 sets the pace: half a frame a step, which shows
    // "mid" once more before "down".
    animator->minimumSpeed = 0.5f;
    EXPECT_EQ(Step(), "mid");
    EXPECT_EQ(Step(), "down") << "the floor keeps a weak beat moving";

    animator->SetBool("Flapping", false);
    EXPECT_EQ(Step(), "glide");
    EXPECT_TRUE(animator->GetBool("Flapping") == false && animator->GetFloat("FlappingStrength") == 0);
    EXPECT_FALSE(animator->GetBool("Unknown"));
    EXPECT_EQ(animator->GetFloat("Unknown"), 0);
}

TEST_F(AnimatorTest, MissingSequencesFallBackWithoutFlickering) {
    animator->idleFrames.clear();
    EXPECT_EQ(Step(), "up");
    EXPECT_EQ(Step(), "up") << "with no idle frames the first active frame stands still";
    animator->SetBool("Flapping", true);
    animator->SetFloat("FlappingStrength", 1);
    Step();
    EXPECT_EQ(Step(), "mid");

    animator->activeFrames.clear();
    animator->idleFrames = {Frame("a"), Frame("b")};
    // The two declarations run in order, so `second` is the later step. With two frames at one
    // frame a step they must differ; which of them comes first is left open.
    const std::string first = Step(), second = Step();
    EXPECT_NE(first, second) << "with no active frames the idle ones go on";
    EXPECT_TRUE(first == "a" || first == "b") << first;
    animator->idleFrames.clear();
    EXPECT_EQ(Step(), second) << "with nothing to show the sprite is left alone";
}

TEST_F(AnimatorTest, TheVariantStandsInAndKeepsTheBeat) {
    animator->variantWhen = "Tired";
    animator->variantActiveFrames = {Frame("tired up"), Frame("tired mid"), Frame("tired down")};
    animator->SetBool("Flapping", true);
    animator->SetFloat("FlappingStrength", 1);
    EXPECT_EQ(Step(), "up");
    EXPECT_EQ(Step(), "mid");
    // The beat stands at index 1 here, so the next step shows index 2 of the variant's frames.
    // Starting the variant afresh would show "tired up" instead.
    animator->SetBool("Tired", true);
    EXPECT_EQ(Step(), "tired down") << "the beat goes on where it was";
    EXPECT_EQ(Step(), "tired up");
    animator->SetBool("Flapping", false);
    EXPECT_EQ(Step(), "glide") << "no variant idle frames: the usual glide";
    animator->variantIdleFrames = {Frame("tired glide")};
    EXPECT_EQ(Step(), "tired glide");
    animator->SetBool("Tired", false);
    EXPECT_EQ(Step(), "glide");
}

// Headings as the crow turns: the pose takes over near vertical (either way) and lets go a little
// further out than it took over; heading left mirrors the picture so it stays upright.
TEST_F(AnimatorTest, ThePoseStandsInNearVerticalAndTheSideViewStaysUpright) {
    animator->poseAngle = 30;
    animator->poseIdleFrames = {Frame("dive")};
    animator->poseActiveFrames = {Frame("climb up"), Frame("climb mid"), Frame("climb down")};
    animator->keepUpright = true;
    Transform& heading = animator->transform();
    // The rows run in order and share one beat. With poseAngle 30 the pose covers headings near 90
    // and -90: 75 is 15 degrees off and dives, 50 is 40 off and glides. The flapping rows step
    // through up, mid, down and up again, even where the pose gives way to the side view at 150.
    const struct {
        float degrees;
        bool flapping;
        const char* shown;
        bool mirrored;
    } turns[] = {
        {0, false, "glide", false},     {45, false, "glide", false},   {75, false, "dive", false},
        {65, false, "dive", false},     {50, false, "glide", false},   {-80, false, "dive", false},
        {180, false, "glide", true},    {-100, false, "dive", true},   {85, true, "climb up", false},
        {100, true, "climb mid", true}, {150, true, "down", true},     {210, true, "up", true},
    };
    for (const auto& turn : turns) {
        heading.SetRotation(turn.degrees);
        animator->SetBool("Flapping", turn.flapping);
        animator->SetFloat("FlappingStrength", 1);
        EXPECT_EQ(Step(), turn.shown) << turn.degrees << " degrees";
        // Turned by 180 degrees the picture would lie on its back; flipping it top to bottom sets
        // it upright and leaves it facing left.
        EXPECT_EQ(renderer->flipY, turn.mirrored) << turn.degrees << " degrees";
    }
}

}  // namespace
}  // namespace Platform

/*
 * Checks how an engine turns real frame time into scaled frame time and fixed physics steps. The
 * tests call Tick with chosen durations while a component in the scene counts its fixed steps and
 * keeps the last delta seen in each kind of update.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace Platform;

namespace {

constexpr float KFrame = 1.0f / 60.0f;

class StepCounter : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        stepDelta = Time::deltaTime();
    }
    void Update() override { frameDelta = Time::deltaTime(); }
    int steps = 0;
    float stepDelta = 0, frameDelta = 0;
};

struct ClockFixture : ::testing::Test {
    Engine engine;
    // Built from engine, so it must stay declared after it.
    StepCounter& counter = engine.scene().CreateObject("c").AddComponent<StepCounter>();
};

TEST_F(ClockFixture, PhysicsStepsFollowTheAccumulatedScaledTime) {
    struct Case {
        float timeScale, realFrame;
        int frames, expectedSteps;
    };
    // Steps follow real time times scale: ten half frames, or ten whole ones at scale 0.5, both
    // add up to five.
    for (auto [scale, frame, frames, expected] :
         {Case{1, KFrame, 60, 60}, Case{1, KFrame / 2, 10, 5}, Case{0.5f, KFrame, 10, 5}, Case{1, 2 * KFrame, 3, 6},
          Case{0, KFrame, 30, 0}}) {
        // A new engine for each case, so no leftover time or steps carry over.
        Engine local;
        auto& c = local.scene().CreateObject("c").AddComponent<StepCounter>();
        local.clock().SetTimeScale(scale);
        for (int i = 0; i < frames; ++i) local.Tick(frame);
        EXPECT_EQ(c.steps, expected) << "scale " << scale << " frame " << frame;
    }
}

TEST_F(ClockFixture, ScaledFrameTimeAndGameClock) {
    engine.Tick(KFrame);
    Time::SetTimeScale(0.5f);
    engine.Tick(KFrame);
    EXPECT_FLOAT_EQ(counter.frameDelta, KFrame * 0.5f);
    EXPECT_FLOAT_EQ(counter.stepDelta, engine.clock().fixedDeltaTime());
    EXPECT_NEAR(Time::time(), KFrame * 1.5f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2u);
    Time::SetTimeScale(0);
    engine.Tick(KFrame);
    // Update still runs at scale 0; otherwise the half frame from the tick before would remain
    // here.
    EXPECT_EQ(counter.frameDelta, 0.0f);
    EXPECT_NEAR(Time::time(), KFrame * 1.5f, 1e-6);
}

TEST_F(ClockFixture, LongStallIsCapped) {
    engine.Tick(30.0f);  // the app came back from the background
    EXPECT_FLOAT_EQ(counter.frameDelta, engine.clock().maxDeltaTime());
    EXPECT_EQ(counter.steps, 20);
    EXPECT_NEAR(Time::time(), engine.clock().maxDeltaTime(), 1e-6);
}

}  // namespace

/*
 * Drives coroutines and delayed calls of a component through Engine::Tick in steps of a sixtieth
 * of a second and checks in which frame each step runs. Components append to a trace or bump
 * counters, and the tests compare those with the number of ticks. Routines and delayed calls
 * follow different rules: deactivating or destroying an object ends its routines at once, while a
 * delayed call outlives deactivation and stays queued until a destroyed object is freed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace Platform;

namespace {

constexpr float KFrame = 1.0f / 60.0f;

class Worker : public Component {
public:
    std::vector<std::string> trace;

    Routine Steps() {
        trace.push_back("first");
        co_await Wait::NextFrame();
        trace.push_back("second");
        co_await Wait::Seconds(0.1f);
        trace.push_back("after 0.1 s");
    }
    Routine Inner() {
        trace.push_back("inner begins");
        co_await Wait::Seconds(0.05f);
        trace.push_back("inner ends");
    }
    Routine Outer() {
        co_await Inner();
        trace.push_back("outer resumes");
    }
    Routine Forever() {
        for (;;) {
            ++loops;
            co_await Wait::NextFrame();
        }
    }
    Routine StopsItself() {
        trace.push_back("before stop");
        // Called from inside a running routine: the current step goes on to the next co_await, and
        // the routine is not resumed after that.
        StopAllRoutines();
        co_await Wait::NextFrame();
        trace.push_back("never");
    }
    void Ping() { trace.push_back("ping@" + std::to_string(Time::frameCount())); }
    void Pong() { trace.push_back("pong"); }
    void Chain() {
        trace.push_back("chain");
        // Queued while delayed calls are being run, so even a delay of 0 must not let it run in
        // the same pass.
        Invoke(&Worker::Pong, 0);
    }
    int loops = 0;
};

struct RoutineFixture : ::testing::Test {
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(KFrame);
    }
    Engine engine;
    // Declared after engine because its initializer uses engine; members are initialized in the
    // order they are declared.
    Worker& worker = engine.scene().CreateObject("w").AddComponent<Worker>();
};

TEST_F(RoutineFixture, FirstStepRunsInsideStartThenWaitsFrameAndSeconds) {
    worker.StartRoutine(worker.Steps());
    EXPECT_EQ(worker.trace, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(worker.trace.back(), "second");
    Frames(5);  // 0.083 s: not yet
    EXPECT_EQ(worker.trace.back(), "second");
    Frames(1);  // 0.1 s
    EXPECT_EQ(worker.trace.back(), "after 0.1 s");
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineFixture, WaitingOnAnotherRoutine) {
    worker.StartRoutine(worker.Outer());
    EXPECT_EQ(worker.trace, (std::vector<std::string>{"inner begins"}));
    Frames(3);  // 0.05 s: the inner routine ends
    EXPECT_EQ(worker.trace, (std::vector<std::string>{"inner begins", "inner ends"}));
    // The outer routine resumes one tick after the inner one ends, not within the same tick.
    Frames(1);
    EXPECT_EQ(worker.trace.back(), "outer resumes");
}

TEST_F(RoutineFixture, StoppingIsHarmlessForEndedAndEmptyHandles) {
    RoutineHandle looping = worker.StartRoutine(worker.Forever());
    Frames(2);
    worker.StopRoutine(looping);
    const int loops = worker.loops;
    Frames(2);
    EXPECT_EQ(worker.loops, loops);
    worker.StopRoutine(looping);
    worker.StopRoutine(RoutineHandle{});
    worker.StartRoutine(worker.StopsItself());
    Frames(2);
    EXPECT_EQ(worker.trace, (std::vector<std::string>{"before stop"}));
}

TEST_F(RoutineFixture, RoutinesEndWhenTheObjectIsDeactivatedOrDestroyed) {
    SceneObject& parent = engine.scene().CreateObject("parent");
    worker.gameObject().SetParent(&parent);
    worker.StartRoutine(worker.Forever());
    Frames(1);
    // Switching the parent off ends the child's routine, and switching it on again does not bring
    // it back.
    parent.SetActive(false);
    parent.SetActive(true);
    const int loops = worker.loops;
    Frames(3);
    EXPECT_EQ(worker.loops, loops);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);

    worker.StartRoutine(worker.Forever());
    engine.scene().Destroy(parent);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
    Frames(1);
}

TEST_F(RoutineFixture, TimeScaleZeroHoldsRoutinesAndDelayedCalls) {
    worker.StartRoutine(worker.Forever());
    worker.Invoke(&Worker::Pong, 0.05f);
    Frames(1);
    const int loops = worker.loops;
    // The scale is static state, so it goes back to 1 below, both for the last frames here and for
    // the tests that follow.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(worker.loops, loops);
    EXPECT_TRUE(worker.trace.empty());
    Time::SetTimeScale(1);
    // One tick passed before the hold and three pass now: 4/60 s is about 0.067 s, beyond the 0.05
    // s delay. The 30 held ticks add nothing.
    Frames(3);
    EXPECT_GT(worker.loops, loops);
    EXPECT_EQ(worker.trace, (std::vector<std::string>{"pong"}));
}

TEST_F(RoutineFixture, DelayedCallsRunInDueOrderOnGameTimeAndSurviveDeactivation) {
    worker.Invoke(&Worker::Pong, 0.2f);
    worker.Invoke(&Worker::Ping, 0.05f);
    Frames(2);
    EXPECT_TRUE(worker.trace.empty());  // 0.033 s
    worker.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(worker.trace, (std::vector<std::string>{"ping@3"}));
    // The ticks add up to 2 + 1 + 9 = 12, which is 0.2 s, so Pong comes due although its object
    // has been inactive since the second tick.
    Frames(9);
    EXPECT_EQ(worker.trace.back(), "pong");
}

TEST_F(RoutineFixture, DelayedCallMadeByADelayedCallWaitsForTheNextFrame) {
    worker.Invoke(&Worker::Chain, 0);
    Frames(1);
    EXPECT_EQ(worker.trace, (std::vector<std::string>{"chain"}));
    Frames(1);
    EXPECT_EQ(worker.trace, (std::vector<std::string>{"chain", "pong"}));
}

TEST_F(RoutineFixture, DelayedCallsOfADestroyedComponentAreDropped) {
    worker.Invoke(&Worker::Pong, 0.01f);
    engine.scene().Destroy(worker.gameObject());
    EXPECT_EQ(engine.scheduler().DelayedCount(), 1u);  // still queued until the object is freed
    // A delay of 0.01 s would be due in the first of these ticks, so an empty queue here means the
    // call was dropped with its object.
    Frames(2);
    EXPECT_EQ(engine.scheduler().DelayedCount(), 0u);
}

// Frames are kept for reuse by size and cut from an arena: a crowd of routines of many sizes,
// more than the arena holds and some too big to keep, must each get its own frame and give it
// back, round after round.
class Holder : public Component {
public:
    template <std::size_t Bytes>
    Routine Holds(char mark) {
        // The array is used on both sides of the co_await, so it lives in the coroutine frame and
        // Bytes sets the least size of that frame. Two routines sharing memory would overwrite
        // each other's mark, which the loop below counts in wrong.
        std::array<char, Bytes> kept{};
        kept.fill(mark);
        co_await Wait::NextFrame();
        for (const char c : kept) wrong += c != mark;
        ++ended;
    }
    int ended = 0;
    int wrong = 0;
};

TEST_F(RoutineFixture, ACrowdOfRoutinesOfManySizesEachKeepsItsOwnFrameRoundAfterRound) {
    Holder& holder = engine.scene().CreateObject("h").AddComponent<Holder>();
    constexpr int KEach = 80;
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < KEach; ++i) {
            const char mark = static_cast<char>('a' + i % 26);
            holder.StartRoutine(holder.Holds<16>(mark));
            holder.StartRoutine(holder.Holds<200>(mark));
            holder.StartRoutine(holder.Holds<1000>(mark));
            holder.StartRoutine(holder.Holds<5000>(mark));
        }
        Frames(2);
        // The count runs on across rounds: 4 sizes times 80 routines give 320 after the first
        // round and 640 after the second.
        EXPECT_EQ(holder.ended, round * 4 * KEach);
        EXPECT_EQ(holder.wrong, 0);
        EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
    }
}

}  // namespace

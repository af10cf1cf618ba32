// The one-per-scene rule every singleton of the game shares.
#include "platform/core/Singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace {

using Platform::Engine;
using Platform::LogCapture;
using Platform::LogLevel;

struct Director : Platform::Singleton<Director> {};

// Stands for a component the singleton extends, such as a pool that makes its root on creation.
struct Recorder : Platform::Component {
    // Counts calls, so a test can tell that setup ran exactly once for a component.
    void Awake() override { ++awakened; }
    int awakened = 0;
};
struct RecordingDirector : Platform::Singleton<RecordingDirector, Recorder> {};

TEST(SingletonTest, ASecondOneLogsAnErrorAndRemovesItsOwnObjectWhileTheFirstStays) {
    LogCapture log;
    Engine engine;
    Director& first = engine.scene().CreateObject("Stage").AddComponent<Director>();
    EXPECT_EQ(Director::Instance, &first);
    EXPECT_TRUE(log.Lines().empty());

    Platform::SceneObject& extra = engine.scene().CreateObject("Backstage");
    extra.AddComponent<Director>();
    EXPECT_EQ(Director::Instance, &first);
    // The mark is already there when AddComponent returns, before any tick. The reference is not
    // used after the tick below, which takes the object out of the scene.
    EXPECT_TRUE(extra.IsDestroyed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A second Director on 'Backstage' is removed; the one on 'Stage' stays"));
    engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.scene().Find("Backstage"), nullptr);
    EXPECT_EQ(Director::Instance, &first) << "the second one's end leaves the first registered";
}

TEST(SingletonTest, DestroyingTheInstanceOrItsEngineClearsItAndTheNextOneTakesOver) {
    // Declared before the engine and so destroyed after it: the last check also covers what the
    // engine logs while it is torn down.
    LogCapture log;
    {
        Engine engine;
        Platform::SceneObject& stage = engine.scene().CreateObject("Stage");
        stage.AddComponent<Director>();
        engine.scene().Destroy(stage);
        // The destroyed object gets a tick before Instance is judged, so its removal has run by
        // then.
        engine.Tick(1.0f / 60);
        EXPECT_EQ(Director::Instance, nullptr);

        Director& next = engine.scene().CreateObject("NewStage").AddComponent<Director>();
        EXPECT_EQ(Director::Instance, &next);
    }
    // The engine ended with `next` still attached in its scene, so it is the teardown, not a
    // Destroy call, that has to clear the static pointer.
    EXPECT_EQ(Director::Instance, nullptr) << "the next test's engine starts clean";
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SingletonTest, TheExtendedComponentIsSetUpBeforeTheCheck) {
    LogCapture log;
    Engine engine;
    RecordingDirector& first = engine.scene().CreateObject("Stage").AddComponent<RecordingDirector>();
    RecordingDirector& second = engine.scene().CreateObject("Backstage").AddComponent<RecordingDirector>();
    // Both counters are read before the first tick, while the second object is marked for removal
    // but can still be reached.
    EXPECT_EQ(first.awakened, 1);
    EXPECT_EQ(second.awakened, 1) << "the second one was set up, then removed";
    EXPECT_EQ(RecordingDirector::Instance, &first);
    engine.Tick(1.0f / 60);
    // The second object left in the tick before, so no other instance remains to take over.
    engine.scene().Destroy(first.gameObject());
    engine.Tick(1.0f / 60);
    EXPECT_EQ(RecordingDirector::Instance, nullptr);
}

}  // namespace

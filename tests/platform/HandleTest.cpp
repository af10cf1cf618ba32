/*
 * Checks that a handle to something gone resolves to nothing, even after a newcomer has taken its
 * slot. The first test works on the bare slot table, the second on handles to scene objects and
 * components, the third on handles to running routines. They share one pattern: end the thing, let
 * a new one be made, then ask again through the old handle. In the engine tests a Tick stands
 * between the two, because destroyed objects keep their memory until the frame ends.
 */
#include "platform/core/Handle.h"

#include <gtest/gtest.h>

#include "platform/base/HandleTable.h"
#include "platform/engine/Engine.h"
#include "platform/time/Scheduler.h"

namespace Platform {
namespace {

class Probe : public Component {
public:
    // The body runs up to its first wait inside StartRoutine, so a count of 1 is reached before
    // any Tick.
    Routine Count(int& frames) {
        for (;;) {
            ++frames;
            co_await Wait::NextFrame();
        }
    }
};

TEST(HandleTest, AnIdGoesStaleWhenReleasedAndStaysStaleWhenItsSlotIsReused) {
    HandleTable<int> table;
    const HandleId first = table.Add(1);
    const HandleId second = table.Add(2);
    table.Release(first);
    table.Release(first);  // harmless twice
    EXPECT_EQ(table.Find(first), nullptr);
    const HandleId reused = table.Add(3);
    EXPECT_EQ(reused.index, first.index) << "the freed slot is taken again";
    EXPECT_EQ(table.Find(first), nullptr) << "but the old id does not reach the new value";
    ASSERT_NE(table.Find(reused), nullptr);
    EXPECT_EQ(*table.Find(reused), 3);
    EXPECT_EQ(*table.Find(second), 2);
    EXPECT_EQ(table.Find(HandleId{}), nullptr);
    // Values 2 and 3 are live. Had the repeated release counted, the total would be off.
    EXPECT_EQ(table.Count(), 2u);
}

TEST(HandleTest, HandlesToAnObjectAndItsComponentsResolveToNothingOnceItIsDestroyed) {
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
    // The component sits on the child, so destroying the parent has to empty its handle through
    // two levels.
    auto& probe = child.AddComponent<Probe>();
    const Handle<SceneObject> parentHandle(parent);
    const Handle<SceneObject> childHandle(child);
    const Handle<Probe> probeHandle(probe);
    EXPECT_EQ(childHandle.get(), &child);
    EXPECT_EQ(probeHandle.get(), &probe);

    scene.Destroy(parent);
    EXPECT_EQ(parentHandle.get(), nullptr) << "at once, before the memory goes at the end of the frame";
    EXPECT_EQ(childHandle.get(), nullptr) << "the children go with it";
    EXPECT_FALSE(probeHandle);
    engine.Tick(1.0f / 60);

    // New objects take the freed slots (and maybe the freed memory): the old handles stay empty.
    SceneObject& next = scene.CreateObject("Next");
    auto& nextProbe = next.AddComponent<Probe>();
    EXPECT_EQ(childHandle.get(), nullptr);
    EXPECT_EQ(probeHandle.get(), nullptr);
    EXPECT_EQ(Handle<Probe>(nextProbe).get(), &nextProbe);
    EXPECT_FALSE(Handle<Probe>::Of(nullptr));
}

// A routine stopped long ago must not stop the one that now runs in its place.
TEST(HandleTest, AStaleRoutineHandleStopsNothingAfterANewRoutineTookItsSlot) {
    Engine engine;
    auto& probe = engine.scene().CreateObject("Probe").AddComponent<Probe>();
    int oldFrames = 0, newFrames = 0;
    const RoutineHandle old = probe.StartRoutine(probe.Count(oldFrames));
    probe.StopRoutine(old);
    engine.Tick(1.0f / 60);
    const RoutineHandle next = probe.StartRoutine(probe.Count(newFrames));
    // Without the shared index the stale stop below would prove nothing, as it could not hit the
    // new routine.
    EXPECT_EQ(next.id.index, old.id.index) << "the slot is reused";
    probe.StopRoutine(old);
    EXPECT_FALSE(engine.scene().scheduler().IsRunning(old));
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(engine.scene().scheduler().IsRunning(next));
    // One count from the start and one from the Tick. The old routine was stopped before its first
    // Tick and stays at 1.
    EXPECT_EQ(newFrames, 2);
    EXPECT_EQ(oldFrames, 1);
}

}  // namespace
}  // namespace Platform

// The generic pool on a component of the test's own: first-in first-out reuse, growth only when
// nothing is idle, the pool root, preloading and collecting, and the error for a template that
// lacks the pooled component.
#include "world/GarbageCollectionPool.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"

namespace LightPointPoolTest {

// Both hooks only count their calls, so a test can read from the instance itself how often the
// pool handed it out and took it back. The counts survive reuse because the same object comes
// round again.
class Probe : public Platform::Component, public IReusable {
public:
    void OnAllocate() override { ++allocations; }
    void OnDeallocate() override { ++deallocations; }
    int allocations = 0;
    int deallocations = 0;
};

// Supplies the template through Prefab(); the rest of the pooling comes from the base. Describe
// must call the base version first or instead lose the base's own fields: "poolRoot" in the scene
// text is not described here.
class ProbePool : public GarbageCollectionPool<Probe> {
public:
    void Describe(Platform::Fields& fields) override {
        GarbageCollectionPool::Describe(fields);
        fields.TemplateReference("prefab", prefab);
    }

protected:
    const Platform::Template* Prefab() const override { return prefab; }

private:
    // Not owned. The fixture holds on to the template library while a test runs.
    const Platform::Template* prefab = nullptr;
};

constexpr const char* KScene = R"({"objects": [
    {"name": "Pool", "components": [{"type": "ProbePool", "prefab": "Probe"}]},
    {"name": "BrokenPool", "components": [{"type": "ProbePool", "prefab": "Broken"}]},
    {"name": "RootedPool", "components": [{"type": "ProbePool", "prefab": "Probe", "poolRoot": "Idle"}]},
    {"name": "Idle"},
    {"name": "Zone", "transform": {"position": [10, 0], "rotation": 90, "scale": [2, 2]}}],
  "templates": {"Probe": {"components": [{"type": "Probe"}]},
                "Broken": {"components": [{"type": "Collider2D"}]}}})";

class PoolTest : public ::testing::Test {
protected:
    // The component types are registered before the scene is loaded, since the scene text refers
    // to them by name. The tick runs one frame before the test body, so object counts taken there
    // start from a scene already in motion.
    void SetUp() override {
        Platform::RegisterPlatformComponents(registry);
        registry.Register<Probe>("Probe");
        registry.Register<ProbePool>("ProbePool");
        const Platform::LoadResult result = Platform::SceneLoader(registry).LoadFromText(engine.scene(), KScene, "pool.json");
        ASSERT_TRUE(result.ok()) << result.error->ToString();
        templates = result.templates;
        engine.Tick(dt);
    }

    // Dereferences both lookups unchecked, so the path must name an object that carries a
    // ProbePool.
    ProbePool& PoolAt(const char* path) { return *engine.scene().Find(path)->GetComponent<ProbePool>(); }
    Platform::SceneObject& zone() { return *engine.scene().Find("Zone"); }
    Probe* Take(ProbePool& pool) { return pool.Allocate({1, 2, 0}, 0, &zone()); }

    static constexpr float dt = 1.0f / 60.0f;
    // Declared before the engine, so it is built first and destroyed last and captures whatever
    // the engine logs in between.
    Platform::LogCapture log;
    Platform::Engine engine;
    Platform::ComponentRegistry registry;
    std::shared_ptr<const Platform::TemplateLibrary> templates;
};

TEST_F(PoolTest, ANewInstanceIsBuiltOnlyWhenNothingIsIdleAndAReturnedOneIsHandedOutAgain) {
    ProbePool& pool = PoolAt("Pool");
    const std::size_t objects = engine.scene().ObjectCount();

    // The zone sits at (10, 0), turned by 90 and scaled by 2, so world (3, 4) is local (2, 3.5)
    // and world rotation 30 is local -60. Writing the arguments as local values would put the
    // object at (2, 6) and fail the checks below.
    Probe* first = pool.Allocate({3, 4, 0}, 30, &zone());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine.scene().ObjectCount(), objects + 1);
    // Placed in world terms under a moved, turned and scaled parent.
    Platform::SceneObject& object = first->gameObject();
    EXPECT_EQ(object.parent(), &zone());
    EXPECT_NEAR(object.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(object.transform().position().y, 4, 1e-5);
    EXPECT_NEAR(object.transform().rotation(), 30, 1e-4);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_EQ(first->allocations, 1);

    // The reference `object` stays usable after this, because returning an instance moves it under
    // the root and switches it off but does not destroy it.
    pool.Deallocate(first);
    EXPECT_EQ(first->deallocations, 1);
    EXPECT_EQ(object.parent(), pool.poolRoot);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_TRUE(zone().children().empty());
    EXPECT_NEAR(object.transform().position().x, 3, 1e-5) << "it keeps its place while idle";
    EXPECT_EQ(pool.IdleCount(), 1u);

    Probe* again = pool.Allocate({-1, 2, 0}, 0, &zone());
    EXPECT_EQ(again, first);
    EXPECT_EQ(engine.scene().ObjectCount(), objects + 1);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_NEAR(object.transform().position().x, -1, 1e-5);
    EXPECT_EQ(first->allocations, 2);
    EXPECT_EQ(pool.IdleCount(), 0u);

    Probe* second = Take(pool);
    EXPECT_NE(second, first);
    EXPECT_EQ(engine.scene().ObjectCount(), objects + 2) << "grows by one when the queue is empty";
    EXPECT_EQ(zone().children().size(), 2u);
}

TEST_F(PoolTest, IdleInstancesAreHandedOutInTheOrderTheyWereReturned) {
    ProbePool& pool = PoolAt("Pool");
    Probe* a = Take(pool);
    Probe* b = Take(pool);
    Probe* c = Take(pool);
    for (Probe* p : {a, b, c}) pool.Deallocate(p);
    EXPECT_EQ(Take(pool), a);
    EXPECT_EQ(Take(pool), b);
    EXPECT_EQ(Take(pool), c);

    // A long mix of takes and returns against a plain queue, so that the queue's reuse of its
    // storage shows if it ever reorders or loses an instance.
    std::deque<Probe*> model;
    // The three instances just taken back out are live and the queue is empty, which is the state
    // the empty model starts from.
    std::vector<Probe*> live{a, b, c};
    std::set<Probe*> seen{a, b, c};
    std::size_t peak = live.size();
    for (int round = 0; round < 60; ++round) {
        // Takes vary from 1 to 5 and returns from 1 to 6: round 0 has 1 and 1, round 1 has 3 and
        // 6. Returns are slightly ahead on average, so the queue both runs dry and builds up, and
        // the live list can empty, hence the check in the return loop.
        for (int n = (round * 7) % 5 + 1; n > 0; --n) {
            Probe* p = Take(pool);
            if (model.empty()) {
                // insert() reports true only for a pointer not seen before, so this also fails if
                // an instance still in use is handed out twice.
                EXPECT_TRUE(seen.insert(p).second) << "round " << round << ": a new one when none is idle";
            } else {
                EXPECT_EQ(p, model.front()) << "round " << round;
                model.pop_front();
            }
            live.push_back(p);
            peak = std::max(peak, live.size());
        }
        for (int m = (round * 5) % 6 + 1; m > 0 && !live.empty(); --m) {
            // Picks from scattered places so that the order of return differs from the order of
            // taking. In round 1 with six live and m = 6, the index is (3 + 6) % 6 = 3.
            const std::size_t at = static_cast<std::size_t>(round * 3 + m) % live.size();
            pool.Deallocate(live[at]);
            model.push_back(live[at]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        ASSERT_EQ(pool.IdleCount(), model.size()) << "round " << round;
    }
    // Holds because an instance is built only when none is idle, that is, when all earlier ones
    // are live. The next check shows that none got lost: each is either live or waiting.
    EXPECT_EQ(seen.size(), peak) << "the pool is as big as the most ever live at once";
    EXPECT_EQ(seen.size(), live.size() + model.size());
}

TEST_F(PoolTest, IdleInstancesWaitUnderTheDesignersRootOrUnderOneThePoolMakes) {
    ProbePool& own = PoolAt("Pool");
    ASSERT_NE(own.poolRoot, nullptr);
    EXPECT_EQ(own.poolRoot->name(), "ProbePoolRoot");
    EXPECT_EQ(own.poolRoot->parent(), &own.gameObject());

    ProbePool& rooted = PoolAt("RootedPool");
    EXPECT_EQ(rooted.poolRoot, engine.scene().Find("Idle"));
    EXPECT_TRUE(rooted.gameObject().children().empty()) << "no root of its own";
    Probe* p = Take(rooted);
    rooted.Deallocate(p);
    EXPECT_EQ(p->gameObject().parent(), engine.scene().Find("Idle"));
}

TEST_F(PoolTest, PreloadFillsTheQueueAndCollectDestroysOnlyTheIdle) {
    ProbePool& pool = PoolAt("Pool");
    const std::size_t objects = engine.scene().ObjectCount();
    // Preloading builds real scene objects at once, inactive and under the pool root.
    pool.Preload(3);
    EXPECT_EQ(pool.IdleCount(), 3u);
    EXPECT_EQ(engine.scene().ObjectCount(), objects + 3);
    for (Platform::SceneObject* idle : pool.poolRoot->children()) EXPECT_FALSE(idle->activeSelf());

    Probe* live = Take(pool);
    EXPECT_EQ(engine.scene().ObjectCount(), objects + 3) << "a preloaded one is used";
    // One, not two: building an instance ahead of time does not count as handing it out.
    EXPECT_EQ(live->allocations, 1);
    // Returning null is ignored; the two idle ones are the three preloaded less the one taken.
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.IdleCount(), 2u);

    pool.Collect();
    EXPECT_EQ(pool.IdleCount(), 0u);
    // The queue is empty right after Collect, but the object count is read only after a further
    // frame. Of the three built, the one in use remains.
    engine.Tick(dt);
    EXPECT_EQ(engine.scene().ObjectCount(), objects + 1);
    EXPECT_FALSE(live->IsDestroyed());
    EXPECT_EQ(live->gameObject().parent(), &zone());
}

TEST_F(PoolTest, ATemplateWithoutThePooledComponentIsReportedOnEveryAttemptAndLeavesNothing) {
    ProbePool& pool = PoolAt("BrokenPool");
    const std::size_t objects = engine.scene().ObjectCount();
    EXPECT_EQ(Take(pool), nullptr);
    EXPECT_EQ(Take(pool), nullptr);
    pool.Preload(2);
    engine.Tick(dt);
    EXPECT_EQ(engine.scene().ObjectCount(), objects) << "the broken instances are destroyed";
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_TRUE(zone().children().empty());
    int errors = 0;
    for (const Platform::LogLine& line : log.Lines()) {
        if (line.level != Platform::LogLevel::Error) continue;
        // The message carries the type's namespace, so renaming or moving Probe changes the
        // expected text.
        EXPECT_EQ(line.text, "Prefab must have a component of type LightPointPoolTest::Probe");
        ++errors;
    }
    // Two takes and two preloads: Preload(2) tries again after its first failure, and each attempt
    // logs its own error.
    EXPECT_EQ(errors, 4);
}

}  // namespace LightPointPoolTest

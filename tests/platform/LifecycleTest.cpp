/*
 * Drives an engine frame by frame and checks which component hooks run, how often and in what
 * order. Probes write a line for each hook they override into a journal owned by the fixture, and
 * the tests compare those lines after creating, switching, destroying or reparenting objects. Some
 * probes carry callbacks that change the scene from inside a hook, while the engine is still
 * walking its components. Destruction has two stages: the object stops taking part at once, and is
 * freed when the frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace Platform;

namespace {

// One physics step long, so a Tick of this length gives one FixedUpdate and a Tick of twice the
// length gives two.
constexpr float KFrame = 1.0f / 60.0f;

// Records every hook it receives, with its name, into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    // Lines read as "a.Start": the probe's name, a dot, the hook. The expected lists and Count
    // rely on this exact form.
    void Add(const std::string& who, const std::string& what) { lines.push_back(who + "." + what); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

class Probe : public Component {
public:
    // The journal is held by reference, so it has to outlive the probe, including the OnDestroy
    // call at teardown.
    Probe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { journal_.Add(name_, "Awake"); }
    void OnEnable() override { journal_.Add(name_, "OnEnable"); }
    void Start() override { journal_.Add(name_, "Start"); }
    // The line is written before the callback runs, so whatever the callback causes stands after
    // it in the journal.
    void FixedUpdate() override { journal_.Add(name_, "FixedUpdate"); if (onFixed) onFixed(); }
    void Update() override { journal_.Add(name_, "Update"); if (onUpdate) onUpdate(); }
    void OnDisable() override { journal_.Add(name_, "OnDisable"); }
    void OnDestroy() override { journal_.Add(name_, "OnDestroy"); }

    // Left empty unless a test sets them; the hooks check for that before calling.
    std::function<void()> onUpdate, onFixed;

private:
    Journal& journal_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // AddComponent runs Awake and OnEnable before it returns, so the journal already holds two
    // lines for an active probe when Make hands it back.
    Probe& Make(const std::string& name, SceneObject* parent = nullptr) {
        return engine.scene().CreateObject(name, parent).AddComponent<Probe>(journal, name);
    }
    Journal journal;  // outlives the engine: teardown still writes OnDestroy lines
    Engine engine;
};

TEST_F(LifecycleTest, AwakeAtCreationStartOnceBeforeFirstStepAndUpdate) {
    Make("a");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Tick(KFrame);
    engine.Tick(KFrame);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                       "a.FixedUpdate", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveComponentStartsOnlyWhenActivated) {
    Probe& probe = Make("a");
    // Switched off before the first frame, so Start is still owed. It is put off until activation,
    // not lost.
    probe.gameObject().SetActive(false);
    engine.Tick(KFrame);
    EXPECT_EQ(journal.Count("a.Start"), 0);
    EXPECT_EQ(journal.Count("a.Update"), 0);
    probe.gameObject().SetActive(true);
    engine.Tick(KFrame);
    EXPECT_EQ(journal.Count("a.Start"), 1);
    EXPECT_EQ(journal.Count("a.Update"), 1);
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndActiveSelfStays) {
    Probe& parent = Make("parent");
    Probe& child = Make("child", &parent.gameObject());
    // Drops the creation lines, so the exact comparison below sees just the two OnDisable calls,
    // parent first.
    journal.lines.clear();
    parent.gameObject().SetActive(false);
    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
    // The child's own switch goes off while the parent is off too. The parent's return must then
    // leave the child disabled, with no OnEnable.
    child.gameObject().SetActive(false);
    parent.gameObject().SetActive(true);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_EQ(journal.Count("child.OnEnable"), 0);
}

TEST_F(LifecycleTest, CallbacksMayCreateDestroyAndDeactivateDuringIteration) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    Probe& c = Make("c");
    engine.Tick(KFrame);
    journal.lines.clear();
    // Components update in creation order, so a runs first and can change b and c before their
    // turn in the same frame.
    a.onUpdate = [&] {
        engine.scene().Destroy(b.gameObject());
        c.gameObject().SetActive(false);
        Make("late");
        a.onUpdate = nullptr;
    };
    engine.Tick(KFrame);
    // b is destroyed at once (no Update), freed at the frame's end; the new object waits a frame.
    EXPECT_EQ(journal.Count("b.Update"), 0);
    // Being destroyed and later being freed must add up to one OnDisable and one OnDestroy, not
    // one for each stage.
    EXPECT_EQ(journal.Count("b.OnDisable"), 1);
    EXPECT_EQ(journal.Count("b.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("c.Update"), 0);
    EXPECT_EQ(journal.Count("late.Update"), 0);
    EXPECT_EQ(engine.scene().Find("b"), nullptr);
    engine.Tick(KFrame);
    EXPECT_EQ(journal.Count("late.Start"), 1);
    EXPECT_EQ(journal.Count("late.Update"), 1);
}

TEST_F(LifecycleTest, ComponentCreatedInAPhysicsStepWaitsForItsStart) {
    Probe& a = Make("a");
    Probe* made = nullptr;
    a.onFixed = [&] {
        // The hook runs twice in the coming Tick; the check keeps it to one new object.
        if (!made) made = &Make("made");
    };
    // The first step creates the component and the second follows in the same frame, before any
    // Start could run. That second step must pass the newcomer by.
    engine.Tick(2 * KFrame);  // two physics steps in one frame
    EXPECT_EQ(journal.Count("made.FixedUpdate"), 0);
    engine.Tick(KFrame);
    // Both searches give positions in the same vector, so comparing the iterators compares the
    // order in which the lines were written.
    const auto start = std::find(journal.lines.begin(), journal.lines.end(), "made.Start");
    const auto firstStep = std::find(journal.lines.begin(), journal.lines.end(), "made.FixedUpdate");
    ASSERT_NE(start, journal.lines.end());
    EXPECT_LT(start, firstStep);
}

TEST_F(LifecycleTest, DestroyingAParentFreesTheSubtreeAndOnDestroyRuns) {
    Probe& parent = Make("parent");
    Make("child", &parent.gameObject());
    engine.scene().Destroy(parent.gameObject());
    EXPECT_EQ(engine.scene().ObjectCount(), 2u);  // still there until the frame ends
    engine.Tick(KFrame);
    EXPECT_EQ(engine.scene().ObjectCount(), 0u);
    EXPECT_EQ(journal.Count("parent.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("child.OnDestroy"), 1);
}

TEST_F(LifecycleTest, EngineTeardownCallsOnDestroy) {
    {
        Engine local;
        // The local engine dies at the closing brace, while the fixture's journal lives on and can
        // be read afterwards.
        local.scene().CreateObject("x").AddComponent<Probe>(journal, "x");
    }
    EXPECT_EQ(journal.Count("x.OnDestroy"), 1);
}

// Hooks a type hides from the scene still run: one kept private, one inherited from a middle class.
class PrivateHooks : public Component {
public:
    int updates = 0, lateUpdates = 0;

private:
    // Private limits who may name the function, not virtual dispatch: a call through Component
    // still lands here.
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};
// Declares no hook of its own, so the ones it inherits have to be found through its base.
class InheritsHooks : public PrivateHooks {};

TEST_F(LifecycleTest, HooksAPrivateOrInheritedOverrideDeclaresStillRun) {
    auto& own = engine.scene().CreateObject("own").AddComponent<PrivateHooks>();
    auto& inherited = engine.scene().CreateObject("inherited").AddComponent<InheritsHooks>();
    for (int frame = 0; frame < 3; ++frame) engine.Tick(KFrame);
    for (const PrivateHooks* hooks : {static_cast<const PrivateHooks*>(&own), static_cast<const PrivateHooks*>(&inherited)}) {
        EXPECT_EQ(hooks->updates, 3);
        EXPECT_EQ(hooks->lateUpdates, 3);
    }
}

TEST(HierarchyTest, ReparentingKeepsOrResetsWorldPlacement) {
    Engine engine;
    SceneObject& parent = engine.scene().CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    SceneObject& kept = engine.scene().CreateObject("kept");
    kept.transform().SetPosition({10, 4, 0});
    // Keeping the world place means solving for the local one: the offset from the parent is (0,
    // 4), turned back by 90 degrees it is (4, 0), and divided by the scale of 2 it is (2, 0).
    kept.SetParent(&parent, true);
    EXPECT_NEAR(kept.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(kept.transform().position().y, 4, 1e-4);
    EXPECT_NEAR(kept.transform().localPosition().x, 2, 1e-4);  // 4 up is 2 along the parent's scaled +x
    EXPECT_NEAR(kept.transform().rotation(), 0, 1e-4);

    SceneObject& reset = engine.scene().CreateObject("reset");
    reset.transform().SetLocalPosition({1, 0, 0});
    // Here the local values stay and the world place follows: (1, 0) scaled by 2 is (2, 0), turned
    // by 90 degrees (0, 2), and moved by the parent (10, 2).
    reset.SetParent(&parent, false);
    EXPECT_NEAR(reset.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(reset.transform().position().y, 2, 1e-4);
    EXPECT_EQ(parent.Find("reset"), &reset);
    EXPECT_EQ(engine.scene().Find("parent/kept"), &kept);
}

}  // namespace

/*
 * Tests trigger entries between 2D colliders: which pairs are tested, when an overlap counts as
 * new, how shapes are placed and measured, and what a callback may do to the scene. The fixture
 * places objects in its engine's scene, Step ticks one physics step per frame, and recorders on
 * the objects gather the names of what entered until Take empties them. Entries pile up between
 * calls, so a test has to Take after each stage that it wants to judge by itself. The last two
 * tests compare the recorded entries with expectations worked out from direct Overlaps calls.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Platform {
namespace {

constexpr float KFrame = 1.0f / 60.0f;  // one physics step per frame

// Every trigger entry its object receives, by the other object's name; `reaction` runs inside
// the callback.
class EnterRecorder : public Component {
public:
    // The name is stored before the reaction runs, so the entry is kept even if the reaction
    // destroys or deactivates one of the two objects.
    void OnTriggerEnter2D(Collider2D& other) override {
        entered.push_back(other.gameObject().name());
        if (reaction) reaction(other);
    }
    // What arrived since the last call.
    std::vector<std::string> Take() {
        // The swap leaves `entered` empty for the next stage. Sorting makes the result independent
        // of the order in which contacts are reported, but keeps duplicates, so a repeated entry
        // still shows.
        std::vector<std::string> taken;
        taken.swap(entered);
        std::sort(taken.begin(), taken.end());
        return taken;
    }

    std::vector<std::string> entered;
    // May be empty, and then an entry is only recorded.
    std::function<void(Collider2D&)> reaction;
};

using Names = std::vector<std::string>;

// The U of a horseshoe: 3 x 3 with a notch 1 wide from (1, 1) up to the top.
const std::vector<Vec2> KHorseshoe{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

class TriggerTest : public ::testing::Test {
protected:
    // Placement is local: with a parent, `at`, `degrees` and `scale` are relative to it. The scale
    // is applied first, then the rotation, then the position, as the worked bounds further down
    // rely on.
    SceneObject& Place(const std::string& name, Vec2 at, SceneObject* parent = nullptr, float degrees = 0,
                       Vec2 scale = {1, 1}) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.transform().SetLocalPosition(at);
        object.transform().SetLocalRotation(degrees);
        object.transform().SetLocalScale({scale, 1});
        return object;
    }
    // A trigger circle with a recorder; `moving` gives it a body.
    EnterRecorder& Circle(const std::string& name, Vec2 at, float radius, bool moving, bool trigger = true,
                          SceneObject* parent = nullptr) {
        SceneObject& object = Place(name, at, parent);
        // A collider counts as moving when its own object or one above it has an enabled body;
        // without one it is a static.
        if (moving) object.AddComponent<Rigidbody2D>();
        Collider2D& collider = object.AddComponent<Collider2D>();
        collider.SetCircle(radius);
        collider.SetTrigger(trigger);
        return object.AddComponent<EnterRecorder>();
    }
    static void MoveTo(Component& c, Vec2 at) { c.transform().SetPosition(at); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(KFrame);
    }

    Engine engine;
    // Bound to the engine above, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    Scene& scene = engine.scene();
};

TEST_F(TriggerTest, EntersBothSidesOncePerOverlapStart) {
    EnterRecorder& crow = Circle("crow", {-5, 0}, 0.5f, true);
    EnterRecorder& point = Circle("point", {0, 0}, 0.5f, false);
    // Every component on the object hears it, not only the first.
    EnterRecorder& pointSecond = point.gameObject().AddComponent<EnterRecorder>();

    struct Case { float crowX; bool enters; const char* what; };
    // Both radii are 0.5, so the circles overlap while their centres are less than 1 apart: 0.99
    // is in and 1.01 is out. The rows are one continuous journey, and whether a row enters depends
    // on where the row before it left the crow.
    for (auto [crowX, enters, what] : {
             Case{-5.0f, false, "apart"},
             Case{-0.9f, true, "first touch"},
             Case{-0.5f, false, "still overlapping"},
             Case{0.4f, false, "moved through, still overlapping"},
             Case{1.01f, false, "just apart"},
             Case{0.99f, true, "back in"},
             Case{0.99f, false, "resting inside"},
             Case{30.0f, false, "far away"},
             Case{0.0f, true, "back from far away in one step"},
         }) {
        MoveTo(crow, {crowX, 0});
        Step();
        EXPECT_EQ(crow.Take(), enters ? Names{"point"} : Names{}) << what;
        EXPECT_EQ(point.Take(), enters ? Names{"crow"} : Names{}) << what;
        EXPECT_EQ(pointSecond.Take(), enters ? Names{"crow"} : Names{}) << what;
    }
    // Several steps in one frame while overlapping: still once.
    MoveTo(crow, {20, 0});
    // This step apart ends the contact left over from the last row; otherwise the overlap that
    // follows would not be a new one.
    Step();
    MoveTo(crow, {0, 0.3f});
    engine.Tick(4 * KFrame);
    EXPECT_EQ(crow.Take(), Names{"point"});
}

TEST_F(TriggerTest, ColliderEnabledAgainWhileOverlappingEntersAgain) {
    EnterRecorder& crow = Circle("crow", {0, 0}, 0.5f, true);
    // Exists only to be the point's parent, so that a row below can switch the point off from
    // above without touching the point itself.
    SceneObject& zone = Place("zone", {0, 0});
    EnterRecorder& point = Circle("point", {0.2f, 0}, 0.5f, false, true, &zone);
    Collider2D& pointCollider = *point.GetComponent<Collider2D>();
    Collider2D& crowCollider = *crow.GetComponent<Collider2D>();
    // The first contact is taken here, so whatever arrives later must come from a toggle.
    Step();
    ASSERT_EQ(crow.Take(), Names{"point"});
    ASSERT_EQ(point.Take(), Names{"crow"});

    // Every row leaves both circles on and 0.2 apart. A row that switched something off must bring
    // a new entry on both sides, even when no step ran while it was off and the overlap looks
    // unbroken from one step to the next.
    struct Case { const char* what; std::function<void()> toggle; };
    const Case cases[] = {
        {"nothing changed", [] {}},
        {"object off, a step, on", [&] { point.gameObject().SetActive(false); Step(); point.gameObject().SetActive(true); }},
        {"object off and on within a frame", [&] { point.gameObject().SetActive(false); point.gameObject().SetActive(true); }},
        {"collider disabled and enabled", [&] { pointCollider.SetEnabled(false); pointCollider.SetEnabled(true); }},
        {"parent off and on", [&] { zone.SetActive(false); Step(); zone.SetActive(true); }},
        {"the crow off and on", [&] { crow.gameObject().SetActive(false); crow.gameObject().SetActive(true); }},
        {"the crow's collider disabled and enabled", [&] { crowCollider.SetEnabled(false); crowCollider.SetEnabled(true); }},
        // The pool's order: a point comes back on at the place it was collected, then moves.
        {"off, moved away, on, moved back", [&] {
             point.gameObject().SetActive(false);
             Step();
             MoveTo(point, {50, 50});
             point.gameObject().SetActive(true);
             MoveTo(point, {0.2f, 0});
         }},
    };
    for (const Case& c : cases) {
        c.toggle();
        Step();
        // The first row is the control and is known by its text, so its label and this comparison
        // have to be changed together.
        const bool again = std::string(c.what) != "nothing changed";
        EXPECT_EQ(crow.Take(), again ? Names{"point"} : Names{}) << c.what;
        EXPECT_EQ(point.Take(), again ? Names{"crow"} : Names{}) << c.what;
    }

    // Placed onto the crow from far away while inactive.
    point.gameObject().SetActive(false);
    // The step sees the point switched off and far away. It is then put about 0.32 from the crow,
    // well within the reach of 1, before it is switched on.
    MoveTo(point, {80, 80});
    Step();
    MoveTo(point, {-0.3f, 0.1f});
    point.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(crow.Take(), Names{"point"});
    // A collider added while overlapping enters at the next step.
    SceneObject& late = Place("late", {0.1f, 0.1f});
    late.AddComponent<Collider2D>().SetBox({0.5f, 0.5f});
    // The point still overlaps the crow and has been reported, so only the new box may appear.
    Step();
    EXPECT_EQ(crow.Take(), Names{"late"});
}

TEST_F(TriggerTest, OnlyPairsWithAMoverAndATriggerAreTested) {
    // Of the rows that expect nothing, the first has no body on either side and the fifth has no
    // trigger; all the others have at least one of each.
    struct Case { const char* what; bool aMoving, aTrigger, bMoving, bTrigger; bool enters; };
    const Case cases[] = {
        {"static trigger, static trigger", false, true, false, true, false},
        {"moving trigger, static trigger", true, true, false, true, true},
        {"moving solid, static trigger", true, false, false, true, true},
        {"moving trigger, static solid", true, true, false, false, true},
        {"moving solid, static solid", true, false, false, false, false},
        {"two moving triggers", true, true, true, true, true},
        {"moving solid, moving trigger", true, false, true, true, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Objects of earlier rows stay in the scene, and 100 units between rows keep circles of
        // radius 1 from reaching the next pair.
        x += 100;
        EnterRecorder& a = Circle("a", {x, 0}, 1, c.aMoving, c.aTrigger);
        EnterRecorder& b = Circle("b", {x + 0.5f, 0}, 1, c.bMoving, c.bTrigger);
        // The second step would show a wrongly repeated entry as a name listed twice.
        Step(2);
        EXPECT_EQ(a.Take(), c.enters ? Names{"b"} : Names{}) << c.what;
        EXPECT_EQ(b.Take(), c.enters ? Names{"a"} : Names{}) << c.what;
    }

    // Statics never meet, not even when one is moved onto the other.
    EnterRecorder& s1 = Circle("s1", {-100, 0}, 1, false);
    EnterRecorder& s2 = Circle("s2", {-90, 0}, 1, false);
    // The radii add up to 2. At -95 the centres are 5 apart, at -91 they are 1 apart and at -90
    // they coincide, so the overlap begins during this walk and then goes on.
    for (float sx : {-95.0f, -91.0f, -90.0f}) {
        MoveTo(s1, {sx, 0});
        Step();
    }
    EXPECT_EQ(s1.Take(), Names{});
    EXPECT_EQ(s2.Take(), Names{});

    // Colliders under one body never meet each other; a collider on a child of the body moves with
    // it and meets statics.
    EnterRecorder& crow = Circle("crow", {-200, 0}, 1, true);
    // Placed relative to the crow, so its centre is at -199.5. The two circles overlap by far and
    // stay silent only because they share a body.
    EnterRecorder& wing = Circle("wing", {0.5f, 0}, 1, false, true, &crow.gameObject());
    Step();
    EXPECT_EQ(crow.Take(), Names{});
    EXPECT_EQ(wing.Take(), Names{});
    EnterRecorder& cloud = Circle("cloud", {-197.8f, 0}, 1, false);  // 1.7 from the wing, 2.2 from the crow
    Step();
    EXPECT_EQ(wing.Take(), Names{"cloud"});
    EXPECT_EQ(cloud.Take(), Names{"wing"});
    EXPECT_EQ(crow.Take(), Names{});
}

TEST_F(TriggerTest, BodiesAddedDisabledOrReparentedChangeWhatMoves) {
    // The circles overlap from the start, so an entry can appear only because of a change in what
    // counts as moving.
    EnterRecorder& a = Circle("a", {0, 0}, 1, false);
    EnterRecorder& b = Circle("b", {1, 0}, 1, false);
    Step();
    ASSERT_EQ(a.Take(), Names{});

    // Neither collider is touched: gaining a body is enough to turn the standing overlap into an
    // entry for both sides.
    Rigidbody2D& body = a.gameObject().AddComponent<Rigidbody2D>();
    Step();
    EXPECT_EQ(a.Take(), Names{"b"});
    EXPECT_EQ(b.Take(), Names{"a"});

    // While its body is disabled, a leaves and returns like a static, so coming back onto b,
    // itself a static, reports nothing.
    body.SetEnabled(false);
    MoveTo(a, {10, 0});
    Step();
    MoveTo(a, {0, 0});
    Step();
    EXPECT_EQ(a.Take(), Names{}) << "a disabled body moves nothing";

    // No movement is needed here: a already lies on b, and enabling the body makes the pair count
    // again.
    body.SetEnabled(true);
    Step();
    EXPECT_EQ(a.Take(), Names{"b"});

    // Re-parented under the moving object, a static starts to move with it.
    EnterRecorder& c = Circle("c", {30, 0}, 1, false);
    EnterRecorder& d = Circle("d", {30.5f, 0}, 1, false);
    Step();
    ASSERT_EQ(c.Take(), Names{});
    // a stands at the origin without rotation or scale, so (30, 0) is the same place for c before
    // and after, whether read as local or world. Only the body above it is new.
    c.gameObject().SetParent(&a.gameObject());
    Step();
    EXPECT_EQ(c.Take(), Names{"d"});
    EXPECT_EQ(d.Take(), Names{"c"});
}

TEST_F(TriggerTest, ChangedStaticsAreNoticed) {
    // The crow stays where it is through all the rows below, so each entry has to come from a
    // change to a static, not from the mover.
    EnterRecorder& crow = Circle("crow", {0, 0}, 0.5f, true);
    SceneObject& group = Place("group", {40, 0});
    EnterRecorder& child = Circle("child", {0, 0}, 0.5f, false, true, &group);
    EnterRecorder& far = Circle("far", {-40, 0}, 0.5f, false);
    EnterRecorder& small = Circle("small", {0, 3}, 0.5f, false);
    EnterRecorder& shifted = Circle("shifted", {0, -3}, 0.5f, false);
    // Enough statics for the grid to be in use, away from everything above.
    for (int i = 0; i < 200; ++i) Circle("filler", {static_cast<float>(i % 20) * 3, 100.0f + static_cast<float>((i / 20) * 3)}, 0.5f, false);
    Step();
    ASSERT_EQ(crow.Take(), Names{});

    // The crow's radius is 0.5. 'child' and 'far' end 0.5 and 0.6 from it. 'small' stays 3 away,
    // but its new reach is 2.6 + 0.5 = 3.1. 'shifted' sits at y -3, and the offset of 2.5 brings
    // its circle to -0.5.
    struct Case { const char* what; std::function<void()> change; const char* expected; };
    const Case cases[] = {
        {"its parent moved onto the crow", [&] { group.transform().SetPosition(Vec2{0.5f, 0}); }, "child"},
        {"moved onto the crow from far cells", [&] { MoveTo(far, {-0.6f, 0}); }, "far"},
        {"its circle grew to reach the crow", [&] { small.GetComponent<Collider2D>()->SetCircle(2.6f); }, "small"},
        {"its offset moved it onto the crow", [&] { shifted.GetComponent<Collider2D>()->SetOffset({0, 2.5f}); }, "shifted"},
    };
    for (const Case& c : cases) {
        c.change();
        Step();
        // Statics from earlier rows still touch the crow, but their overlap has not been broken,
        // so just the one changed in this row is named.
        EXPECT_EQ(crow.Take(), Names{c.expected}) << c.what;
    }
    // The old place of a moved static is empty.
    MoveTo(crow, {-40, 0});
    // 'far' stood here before its row moved it to (-0.6, 0); an entry now would mean that its old
    // position was still being used.
    Step();
    EXPECT_EQ(crow.Take(), Names{});
    // Asked for the first time, so this covers every step so far: one entry, although the overlap
    // lasted for several.
    EXPECT_EQ(child.Take(), Names{"crow"});

    // An object keeps being watched while any of its colliders is registered.
    EnterRecorder& pair = Circle("pair", {20, 20}, 0.5f, false);
    // A second circle on the same object and in the same place, so either can stand in for the
    // other when one is disabled. GetComponent keeps giving the first.
    Collider2D& second = pair.gameObject().AddComponent<Collider2D>();
    second.SetCircle(0.5f);
    second.SetTrigger(true);
    Step();
    pair.GetComponent<Collider2D>()->SetEnabled(false);
    MoveTo(pair, {-40.5f, 0});
    Step();
    EXPECT_EQ(crow.Take(), Names{"pair"});
    // Whichever of them goes first.
    pair.GetComponent<Collider2D>()->SetEnabled(true);
    // The collider that is back on now overlaps the crow and enters; this entry belongs to the
    // preparation and is dropped on the next line.
    Step();
    crow.Take();
    second.SetEnabled(false);
    // With the second one off, the first has to be noticed both leaving and returning. If the
    // object were no longer watched, the way back to the crow at (-40, 0) would go unseen.
    MoveTo(pair, {20, 20});
    Step();
    MoveTo(pair, {-40.5f, 0});
    Step();
    EXPECT_EQ(crow.Take(), Names{"pair"});
}

// --- shapes -------------------------------------------------------------------------------------

TEST_F(TriggerTest, BoundsAndPointTestsFollowTheExactPlacement) {
    struct Case {
        const char* what;
        // Runs only when the row's turn comes, so the shapes of the rows never share the scene.
        std::function<Collider2D&()> build;
        Rect bounds;
        std::vector<Vec2> inside, outside;
    };
    const float k = 0.70710678f;  // sin 45
    const Case cases[] = {
        {"circle with an offset, rotated, scaled unevenly: radius takes the larger scale",
         [&]() -> Collider2D& {
             // The centre is (10, 5) + (0, 2) = (10, 7) and the radius is 1 x 3 = 3, hence bounds
             // from (7, 4) to (13, 10). The point (12.2, 9.2) is inside those bounds but 3.11 from
             // the centre, so it tells a circle from its box.
             Collider2D& c = Place("c", {10, 5}, nullptr, 90, {2, 3}).AddComponent<Collider2D>();
             c.SetCircle(1);
             c.SetOffset({1, 0});  // (2, 0) after scale, (0, 2) after rotation
             return c;
         },
         {{7, 4}, {13, 10}},
         {{10, 7}, {10, 9.9f}, {12.9f, 7}, {7.1f, 7}},
         {{13.1f, 7}, {12.2f, 9.2f}, {10, 10.1f}}},
        {"box rotated 45 degrees",
         [&]() -> Collider2D& {
             // The half sizes 1 and 0.5 each contribute k times their length to both axes, which
             // gives 1.5k. (0.6, 0.6) is 0.85 along the long side, within 1; (0.5, -0.5) is 0.71
             // along the short one, beyond 0.5.
             Collider2D& c = Place("c", {0, 0}, nullptr, 45).AddComponent<Collider2D>();
             c.SetBox({2, 1});
             return c;
         },
         {{-1.5f * k, -1.5f * k}, {1.5f * k, 1.5f * k}},
         {{0, 0}, {0.6f, 0.6f}, {-0.6f, -0.6f}},
         {{0.9f, 0.9f}, {1, 1}, {0.5f, -0.5f}}},
        {"box turned under an unevenly scaled parent is a rhombus, not a rectangle",
         [&]() -> Collider2D& {
             // A point is inside while |x| / 2k + |y| / k is below 1: (0.7, 0.34) gives 0.98 and
             // (0.8, 0.34) gives 1.05. The pair of points straddles one slanted side closely.
             SceneObject& parent = Place("parent", {0, 0}, nullptr, 0, {2, 1});
             Collider2D& c = Place("c", {0, 0}, &parent, 45).AddComponent<Collider2D>();
             c.SetBox({1, 1});  // corners (0, ±k) and (±2k, 0)
             return c;
         },
         {{-2 * k, -k}, {2 * k, k}},
         {{0.7f, 0.34f}, {-1.3f, 0}, {0, 0.65f}, {1.35f, 0}},
         {{0.8f, 0.34f}, {0.5f, 0.5f}, {0, 0.9f}}},
        {"horseshoe (concave) rotated 90 and scaled (2, 1): world = (5 - y, 2x)",
         [&]() -> Collider2D& {
             // Read back through the formula, (3, 3) is (1.5, 2) in the shape's own terms, in the
             // notch, and (3, 1) is (0.5, 2), in an arm. (5, 0) is the corner (0, 0) itself, which
             // has to count as inside.
             Collider2D& c = Place("c", {5, 0}, nullptr, 90, {2, 1}).AddComponent<Collider2D>();
             c.SetPolygon(KHorseshoe);
             return c;
         },
         {{2, 0}, {5, 6}},
         {{3, 1}, {3, 5}, {4.5f, 3}, {5, 0}},
         {{3, 3}, {2.5f, 3}, {5.1f, 1}}},
        {"horseshoe mirrored by a negative scale, with an offset",
         [&]() -> Collider2D& {
             // World is (-x, y + 1) here. Mirroring reverses the direction in which the outline
             // runs, and that must not swap inside and outside: (-1.5, 3) is (1.5, 2) in the
             // shape's own terms and still in the notch.
             Collider2D& c = Place("c", {0, 0}, nullptr, 0, {-1, 1}).AddComponent<Collider2D>();
             c.SetPolygon(KHorseshoe);
             c.SetOffset({0, 1});
             return c;
         },
         {{-3, 1}, {0, 4}},
         {{-0.5f, 3}, {-2.5f, 3}, {-1.5f, 1.5f}},
         {{-1.5f, 3}, {0.5f, 2}, {-1.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        const Collider2D& collider = c.build();
        const Rect bounds = collider.bounds();
        EXPECT_NEAR(bounds.min.x, c.bounds.min.x, 1e-4f) << c.what;
        EXPECT_NEAR(bounds.min.y, c.bounds.min.y, 1e-4f) << c.what;
        EXPECT_NEAR(bounds.max.x, c.bounds.max.x, 1e-4f) << c.what;
        EXPECT_NEAR(bounds.max.y, c.bounds.max.y, 1e-4f) << c.what;
        for (Vec2 p : c.inside) EXPECT_TRUE(collider.OverlapPoint(p)) << c.what << " at " << p.x << ", " << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(collider.OverlapPoint(p)) << c.what << " at " << p.x << ", " << p.y;
        // The row's topmost object is destroyed, which is the parent in the rhombus row, and the
        // step lets the removal finish before the next row builds its own.
        scene.Destroy(collider.gameObject().parent() ? *collider.gameObject().parent() : collider.gameObject());
        Step();
    }

    // The cached placement follows the transform and the shape.
    SceneObject& parent = Place("parent", {0, 0});
    Collider2D& circle = Place("c", {1, 0}, &parent).AddComponent<Collider2D>();
    circle.SetCircle(1);
    EXPECT_TRUE(circle.OverlapPoint({1.5f, 0}));
    // Only the parent moves and no step follows, so the point test itself has to find out that the
    // circle's centre is now at (11, 0).
    parent.transform().SetPosition(Vec2{10, 0});
    EXPECT_FALSE(circle.OverlapPoint({1.5f, 0}));
    EXPECT_TRUE(circle.OverlapPoint({11.5f, 0}));
    circle.SetCircle(0.25f);
    EXPECT_FALSE(circle.OverlapPoint({11.5f, 0}));
}

TEST_F(TriggerTest, ShapesOverlapExactlyAndTheWorldAgrees) {
    // `kind` decides which one of the other fields is used: the radius, the size or the points.
    struct Shape {
        enum { Circle, Box, Polygon } kind;
        float radius = 0;
        Vec2 size{};
        std::vector<Vec2> points{};
    };
    struct Placed { Shape shape; Vec2 at; float degrees = 0; };
    struct Case { const char* what; Placed a, b; bool overlaps; };
    // A plain unit square; it becomes a diamond through the 45 degrees given where it is placed.
    const Shape diamond{Shape::Box, 0, {1, 1}};
    const Shape horseshoe{Shape::Polygon, 0, {}, KHorseshoe};
    // A diamond's side is 0.5 from its centre along the diagonal. Centres (1, 1) apart are 1.41
    // away on that line, more than 0.5 + 0.5, and (0.7, 0.7) gives 0.99, just less. The notch runs
    // from x 1 to 2, so around 1.5 a radius of 0.3 fits and 0.6 reaches the arms.
    const Case cases[] = {
        {"diamonds whose boxes overlap but whose sides do not", {diamond, {0, 0}, 45}, {diamond, {1, 1}, 45}, false},
        {"diamonds side on side", {diamond, {0, 0}, 45}, {diamond, {0.7f, 0.7f}, 45}, true},
        {"circle in the horseshoe's notch", {{Shape::Circle, 0.3f}, {1.5f, 2}}, {horseshoe, {0, 0}}, false},
        {"wider circle in the notch touches the arms", {{Shape::Circle, 0.6f}, {1.5f, 2}}, {horseshoe, {0, 0}}, true},
        {"box in the notch", {{Shape::Box, 0, {0.8f, 0.8f}}, {1.5f, 2.2f}}, {horseshoe, {0, 0}}, false},
        {"box wholly inside an arm, no sides crossing", {{Shape::Box, 0, {0.4f, 0.4f}}, {0.5f, 2}}, {horseshoe, {0, 0}}, true},
        {"horseshoe wholly inside a circle", {{Shape::Circle, 10}, {1, 1}}, {horseshoe, {0, 0}}, true},
        {"circles just apart", {{Shape::Circle, 0.5f}, {0, 0}}, {{Shape::Circle, 0.5f}, {1.01f, 0}}, false},
        {"circles just overlapping", {{Shape::Circle, 0.5f}, {0, 0}}, {{Shape::Circle, 0.5f}, {0.99f, 0}}, true},
        // 0.207 from the side, well inside the diamond's box.
        {"circle near a diamond's side, outside", {{Shape::Circle, 0.15f}, {0.5f, 0.5f}}, {diamond, {0, 0}, 45}, false},
        {"circle over a diamond's side", {{Shape::Circle, 0.25f}, {0.5f, 0.5f}}, {diamond, {0, 0}, 45}, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Each case sits under its own far-away root: the parent placement must not matter.
        x += 1000;
        SceneObject& root = Place("root", {x, -x});
        auto build = [&](const Placed& p, const char* name, bool moving) -> EnterRecorder& {
            SceneObject& object = Place(name, p.at, &root, p.degrees);
            if (moving) object.AddComponent<Rigidbody2D>();
            Collider2D& collider = object.AddComponent<Collider2D>();
            collider.SetTrigger(true);
            if (p.shape.kind == Shape::Circle) collider.SetCircle(p.shape.radius);
            if (p.shape.kind == Shape::Box) collider.SetBox(p.shape.size);
            if (p.shape.kind == Shape::Polygon) collider.SetPolygon(p.shape.points);
            return object.AddComponent<EnterRecorder>();
        };
        EnterRecorder& a = build(c.a, "a", true);
        EnterRecorder& b = build(c.b, "b", false);
        const Collider2D& ca = *a.GetComponent<Collider2D>();
        const Collider2D& cb = *b.GetComponent<Collider2D>();
        // Asked before any step has run, so the answer comes from the shapes alone. The step after
        // it then shows whether the world reaches the same verdict.
        EXPECT_EQ(ca.Overlaps(cb), c.overlaps) << c.what;
        EXPECT_EQ(cb.Overlaps(ca), c.overlaps) << c.what << " (the other way round)";
        Step();
        EXPECT_EQ(a.Take(), c.overlaps ? Names{"b"} : Names{}) << c.what;
        // The names 'a' and 'b' are used again in the next case, so this one is cleared away under
        // its root first.
        scene.Destroy(root);
        Step();
    }
}

TEST_F(TriggerTest, ShapesComeFromTheSceneFile) {
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    // The scene text names this type, and it is the test's own, so it has to be registered in
    // addition to the platform's components before loading.
    registry.Register<EnterRecorder>("EnterRecorder");
    const LoadResult result = LoadSceneFromText(scene, registry, R"({"objects": [
        {"name": "crow", "transform": {"position": [1.5, 2]}, "components": [{"type": "Rigidbody2D"},
            {"type": "Collider2D", "radius": 0.3, "isTrigger": true}, {"type": "EnterRecorder"}]},
        {"name": "dock", "components": [{"type": "EnterRecorder"}, {"type": "Collider2D", "shape": "Polygon",
            "offset": [0, 0], "points": [[0, 0], [3, 0], [3, 3], [2, 3], [2, 1], [1, 1], [1, 3], [0, 3]]}]}]})",
                                                "triggers.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    const Collider2D& dock = *scene.Find("dock")->GetComponent<Collider2D>();
    EXPECT_EQ(dock.shape(), Collider2D::Shape::Polygon);
    EXPECT_EQ(dock.points(), KHorseshoe);
    EXPECT_FALSE(dock.OverlapPoint({1.5f, 2})) << "the notch";
    EXPECT_TRUE(dock.OverlapPoint({2.5f, 2}));

    // The crow waits in the notch, then flies onto an arm.
    EnterRecorder& crow = *scene.Find("crow")->GetComponent<EnterRecorder>();
    Step();
    EXPECT_EQ(crow.Take(), Names{});
    // With a radius of 0.3 the crow covered x 1.2 to 1.8, inside the notch from 1 to 2. At 1.8 it
    // reaches 2.1 and crosses the right arm's inner side.
    MoveTo(crow, {1.8f, 2});
    Step();
    EXPECT_EQ(crow.Take(), Names{"dock"});
    EXPECT_EQ(scene.Find("dock")->GetComponent<EnterRecorder>()->Take(), Names{"crow"});
}

// --- callbacks ----------------------------------------------------------------------------------

TEST_F(TriggerTest, CallbacksMayDestroyDeactivateAndCreate) {
    // The crow eats every point it touches.
    EnterRecorder& crow = Circle("crow", {0, 0}, 0.5f, true);
    // The other object is destroyed in the middle of the step that reports it. The remaining
    // contacts of that step must still arrive, and all three objects must be gone when the tick
    // ends.
    crow.reaction = [&](Collider2D& other) { scene.Destroy(other.gameObject()); };
    for (float y : {-0.3f, 0.0f, 0.3f}) Circle("point", {0.4f, y}, 0.2f, false);
    const std::size_t before = scene.ObjectCount();
    Step();
    EXPECT_EQ(crow.Take(), (Names{"point", "point", "point"}));
    EXPECT_EQ(scene.ObjectCount(), before - 3);
    Step();
    EXPECT_EQ(crow.Take(), Names{});
    // Without this the crow would go on destroying what it meets in the stages below.
    crow.reaction = nullptr;

    // A point that switches itself off in its first component: its second one hears nothing, and
    // the crow still meets it.
    EnterRecorder& point = Circle("shy", {10, 0}, 0.2f, false);
    EnterRecorder& pointSecond = point.gameObject().AddComponent<EnterRecorder>();
    point.reaction = [&](Collider2D&) { point.gameObject().SetActive(false); };
    MoveTo(crow, {10, 0});
    Step();
    EXPECT_EQ(point.Take(), Names{"crow"});
    EXPECT_EQ(pointSecond.Take(), Names{});
    EXPECT_EQ(crow.Take(), Names{"shy"});
    // With the reaction gone the point stays on, so the new contact reaches its second recorder as
    // well.
    point.reaction = nullptr;
    point.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(pointSecond.Take(), Names{"crow"});
    EXPECT_EQ(crow.Take(), Names{"shy"});

    // A crow that dies on its first contact: the other contacts of that step still reach the points.
    EnterRecorder& doomed = Circle("doomed", {20, 0}, 1, true);
    // Whichever of its two contacts comes first destroys it. Its own entries are not asked for
    // afterwards, because its object has left the scene by then.
    doomed.reaction = [&](Collider2D&) { scene.Destroy(doomed.gameObject()); };
    EnterRecorder& left = Circle("left", {19.5f, 0}, 0.2f, false);
    EnterRecorder& right = Circle("right", {20.5f, 0}, 0.2f, false);
    Step();
    EXPECT_EQ(left.Take(), Names{"doomed"});
    EXPECT_EQ(right.Take(), Names{"doomed"});

    // Colliders made inside a callback (many, so the world's storage grows) enter at the next step.
    MoveTo(crow, {-30, 0});
    Step();
    crow.reaction = [&](Collider2D& other) {
        // The spawned circles run this reaction too when they enter at the next step; without the
        // name check each of them would create 300 more.
        if (other.gameObject().name() != "spawner") return;
        for (int i = 0; i < 300; ++i) Circle("spawned", {-60 + static_cast<float>(i % 3) * 0.1f, 0}, 0.5f, false);
    };
    Circle("spawner", {-60, 0}, 0.5f, false);
    MoveTo(crow, {-60, 0});
    Step();
    EXPECT_EQ(crow.Take(), Names{"spawner"});
    // The spawned circles lie at most 0.2 from the crow, so all of them touch it. The spawner's
    // overlap simply goes on, which leaves exactly 300 names.
    Step();
    EXPECT_EQ(crow.Take().size(), 300u);
}

// --- many colliders -----------------------------------------------------------------------------

TEST_F(TriggerTest, BodyAmongThousandsOfStaticsMeetsExactlyWhatItTouches) {
    // Everything the crow could meet, for checking one by one. Nothing is destroyed in this test,
    // so the pointers stay good.
    std::vector<const Collider2D*> statics;
    auto add = [&](EnterRecorder& r) { statics.push_back(r.GetComponent<Collider2D>()); };
    for (int j = 0; j < 50; ++j)
        for (int i = 0; i < 100; ++i)
            add(Circle("s" + std::to_string(j * 100 + i), {static_cast<float>(i) * 3.0f, static_cast<float>(j) * 3.0f}, 0.5f, false));
    // A long thin wall (too big for the grid's cells) and a group that moves into the path later.
    SceneObject& wall = Place("wall", {150, 100.5f});
    // Covers x 0 to 300 and y 100 to 101. The crow climbs to y 104 and so crosses it near the end
    // of the path, at about x 285.
    wall.AddComponent<Collider2D>().SetBox({300, 1});
    wall.GetComponent<Collider2D>()->SetTrigger(true);
    statics.push_back(wall.GetComponent<Collider2D>());
    SceneObject& drifters = Place("drifters", {-500, -500});
    // The drifters are strung out 2 units apart along this direction from their parent, so moving
    // the parent onto the path puts the whole row on it.
    const Vec2 heading = Normalise({300, 106});  // the crow's path below
    for (int i = 0; i < 20; ++i)
        add(Circle("d" + std::to_string(i), heading * (static_cast<float>(i) * 2.0f), 0.6f, false, true, &drifters));

    EnterRecorder& crow = Circle("crow", {-2, -2}, 0.5f, true);
    const Collider2D& crowCollider = *crow.GetComponent<Collider2D>();
    std::set<const Collider2D*> touching;
    std::size_t total = 0;
    constexpr int KSteps = 500;
    // Both ends are included, so t runs from 0 to 1. The path is about 318 long, which makes each
    // step about 0.64, shorter than the crow is wide.
    for (int step = 0; step <= KSteps; ++step) {
        const float t = static_cast<float>(step) / KSteps;
        MoveTo(crow, {-2 + 300 * t, -2 + 106 * t});
        // Half way along, the parent jumps to the point at 60 percent of the path. The drifters
        // are then in place about 50 steps before the crow reaches the first of them.
        if (step == KSteps / 2) drifters.transform().SetPosition(Vec2{-2, -2} + Vec2{300, 106} * 0.6f);
        Step();

        Names expected;
        // The reference answer: each static is tested directly against the crow, and those that
        // were not in the last step's set are the expected entries.
        std::set<const Collider2D*> now;
        for (const Collider2D* s : statics)
            if (crowCollider.Overlaps(*s)) {
                now.insert(s);
                if (!touching.contains(s)) expected.push_back(s->gameObject().name());
            }
        std::sort(expected.begin(), expected.end());
        total += expected.size();
        ASSERT_EQ(crow.Take(), expected) << "step " << step;
        // This step's contacts become the previous ones for the next step, including those that
        // were not new.
        touching.swap(now);
    }
    // The path must have met many statics, the wall and the drifters for the check to mean much.
    EXPECT_GT(total, 50u);
}

// Colliders switched off and on, moved and teleported at random: every step's enters must match
// a plain model (a pair enters when it overlaps now but did not at the last step, or one of it
// has been off in between), so no bookkeeping slip hides a collider or repeats an enter.
TEST_F(TriggerTest, RandomChurnMatchesAPlainModel) {
    struct Entry { EnterRecorder* recorder; const Collider2D* collider; bool moving; };
    std::vector<Entry> all;
    // Built from a fixed number, so that a run can be repeated and a failing step found again.
    RandomGenerator random(7);
    auto anywhere = [&] { return Vec2{random.Range(0.0f, 40.0f), random.Range(0.0f, 40.0f)}; };
    // The prefixes m, s and w keep names unique across the three groups. The pair keys and the
    // lookups by name below depend on that.
    for (int i = 0; i < 6; ++i) {
        EnterRecorder& r = Circle("m" + std::to_string(i), anywhere(), 1.5f, true);
        all.push_back({&r, r.GetComponent<Collider2D>(), true});
    }
    for (int i = 0; i < 80; ++i) {
        EnterRecorder& r = Circle("s" + std::to_string(i), anywhere(), 0.6f, false);
        all.push_back({&r, r.GetComponent<Collider2D>(), false});
    }
    for (int i = 0; i < 4; ++i) {  // too large for the grid's cells
        // Circle is called for the object, trigger and recorder it sets up; its zero radius no
        // longer matters once the box replaces it.
        EnterRecorder& r = Circle("w" + std::to_string(i), anywhere(), 0, false);
        r.GetComponent<Collider2D>()->SetBox({30, 1.5f});
        all.push_back({&r, r.GetComponent<Collider2D>(), false});
    }
    auto isActive = [](const Entry& e) { return e.recorder->gameObject().activeInHierarchy(); };
    // Pairs that overlapped at the last step with both sides on, as "a|b" with a < b.
    std::set<std::string> touching;
    std::size_t total = 0;
    for (int step = 0; step < 300; ++step) {
        for (Entry& e : all) {
            SceneObject& object = e.recorder->gameObject();
            // An object changes its state at most once between two steps, so looking at who is on
            // just before the step misses no switch. Movement below applies to switched-off
            // objects too, which lets them come back on somewhere else.
            if (random.Value() < 0.08f) object.SetActive(!object.activeSelf());
            if (e.moving) MoveTo(*e.recorder, object.transform().position().xy() + random.InsideUnitCircle() * 2.0f);
            else if (random.Value() < 0.03f) MoveTo(*e.recorder, anywhere());
        }
        // A switched-off collider forgets every contact, on both sides of the pair.
        for (auto it = touching.begin(); it != touching.end();) {
            // The key is split at the bar to find both objects by name, so names must not contain
            // one.
            const std::string a = it->substr(0, it->find('|')), b = it->substr(it->find('|') + 1);
            const bool bothOn = scene.Find(a)->activeInHierarchy() && scene.Find(b)->activeInHierarchy();
            // erase returns the element after the removed one, which is why the loop head does not
            // advance the iterator itself.
            it = bothOn ? std::next(it) : touching.erase(it);
        }
        Step();

        std::set<std::string> now;
        // One list for each entry of `all`, under the same index, since a new pair is expected on
        // both of its sides.
        std::vector<Names> expected(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const Entry &a = all[i], &b = all[j];
                // The world's rules in plain form: one side moves, both are on and the shapes
                // overlap. Triggers need no check, as every collider in this test is one.
                if (!(a.moving || b.moving) || !isActive(a) || !isActive(b) || !a.collider->Overlaps(*b.collider)) continue;
                const std::string nameA = a.recorder->gameObject().name(), nameB = b.recorder->gameObject().name();
                const std::string key = std::min(nameA, nameB) + "|" + std::max(nameA, nameB);
                // Recorded before the check for a known pair, so a lasting overlap stays in the
                // set and is not taken for a new one at the next step.
                now.insert(key);
                if (touching.contains(key)) continue;
                expected[i].push_back(nameB);
                expected[j].push_back(nameA);
            }
        for (std::size_t i = 0; i < all.size(); ++i) {
            std::sort(expected[i].begin(), expected[i].end());
            // Both sides are counted, so each new pair adds two to the total.
            total += expected[i].size();
            ASSERT_EQ(all[i].recorder->Take(), expected[i])
                << all[i].recorder->gameObject().name() << " at step " << step;
        }
        touching.swap(now);
    }
    EXPECT_GT(total, 100u) << "the churn must produce plenty of enters to judge";
}

}  // namespace
}  // namespace Platform

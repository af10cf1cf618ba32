/*
 * Loads JSON scene text and files into an Engine's scene and checks what comes out: fields,
 * hierarchy, references, templates and the errors of refused files. The component types below
 * serve as probes: the loader fills them through their Describe methods, and they record when
 * Awake and Start ran and what was set by then. Most tests load the shared KFixture text through a
 * registry that the fixture class fills, assert that the load succeeded, and only then look
 * objects up by path. The failure tests feed in broken text or broken includes and compare the
 * error's file, place and reason, then check that the target scene gained nothing. Gadget's static
 * Awake counter is shared by the tests, so it is set back to zero before each count that matters.
 */
#include "platform/data/SceneLoader.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/base/Curve.h"
#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Template.h"
#include "platform/engine/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/input/JoystickListener.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

// The values leave a gap on purpose for the tests: a file may give a mood as "Angry" or as 5,
// while 3 lies inside the range but names no value and is refused.
enum class Mood { Calm = 0, Angry = 5 };

// Has no fields or behaviour, so it can only be found by its type. That makes it the target for
// component references, and for the case where an object lacks the type a field needs.
class Marker : public Component {};

// A designer field of every kind, and what Awake saw of them.
class Gadget : public Component {
public:
    // The quoted names are the JSON keys, and they come back in error places and texts, so
    // renaming one means changing KFixture and the expected errors too. A key that is not listed
    // here is refused as an unknown field, with the nearest listed name as a suggestion.
    void Describe(Fields& f) override {
        // Positive excludes zero: a mass of 0 is refused with "must be greater than 0".
        f.Field("mass", mass, FieldRule::Positive);
        // NonNegative lets 0 through and refuses -1; a fraction such as 1.5 is refused earlier,
        // because the member is an int.
        f.Field("count", count, FieldRule::NonNegative);
        f.Field("share", share, FieldRule::Unit);
        f.Field("loud", loud);
        f.Field("label", label);
        f.Field("offset", offset);
        f.Field("anchor", anchor);
        f.Field("tint", tint);
        f.Field("response", response);
        f.Field("weights", weights);
        f.Field("lines", lines);
        // The list maps names to values for both spellings: "Angry" and 5 give the same mood, and
        // an unknown name is answered with the names listed here.
        f.Enum("mood", mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        // A reference is written as a path of object names from the top of the file, such as
        // "World/Mountain". Inside a template the path starts at the template's own root instead.
        f.Reference("target", target);
        f.Reference("group", group);
        // For a component type the path still names an object, and the loader takes the component
        // of the member's type from it. An object without that type fails the load.
        f.Reference("partner", partner);
        f.Reference("partners", partners);
        f.Reference("marker", marker);
        // Looks up a name among the file's "templates" rather than a path among its objects; null
        // is accepted and leaves the pointer empty.
        f.TemplateReference("spawn", spawn);
    }
    // Copies the values as they stand at this moment, so a test can later tell whether fields and
    // references were set before Awake or after it. With no partner the mass reads -1, which a
    // loaded Gadget cannot have, because its mass must be greater than 0.
    void Awake() override {
        ++awakeCount;
        awakeMass = mass;
        awakePartnerMass = partner ? partner->mass : -1;
    }
    void Start() override { ++startCount; }

    float mass = 1;
    int count = 0;
    float share = 0;
    bool loud = false;
    std::string label = "none";
    Vec2 offset{};
    // The z of 9 is there to be kept: the fixture gives only [4, 5], and the result must be (4, 5,
    // 9).
    Vec3 anchor{0, 0, 9};
    Color tint{};
    Curve response;
    std::vector<float> weights;
    std::vector<std::string> lines;
    Mood mood = Mood::Calm;
    SceneObject* target = nullptr;
    std::vector<SceneObject*> group;
    Gadget* partner = nullptr;
    std::vector<Gadget*> partners;
    Marker* marker = nullptr;
    const Template* spawn = nullptr;

    float awakeMass = 0, awakePartnerMass = 0;
    int startCount = 0;
    // Static, so it counts Gadgets in any scene, including a scratch scene the loader builds for
    // checking. That is how the tests notice an Awake on an object they have no pointer to.
    static inline int awakeCount = 0;
};

// Holds its references as handles.
class Keeper : public Component {
public:
    // The same Reference calls as in Gadget, but the members are handles and a vector of handles,
    // so this covers the loader's path to those types.
    void Describe(Fields& f) override {
        f.Reference("target", target);
        f.Reference("group", group);
        f.Reference("marker", marker);
    }
    Handle<SceneObject> target;
    std::vector<Handle<SceneObject>> group;
    Handle<Marker> marker;
};

// Counts presses and keeps the last value, so a test can see what a joystick sent and how often it
// sent it.
class Ears : public JoystickListener {
public:
    void OnPointerDown() override { ++presses; }
    void OnJoystickValue(Vec2 value) override { last = value; }
    void OnPointerUp() override {}
    int presses = 0;
    Vec2 last{};
};

// Holds four scene objects (Crow, Crow/Body, World, World/Mountain) with two Gadgets, plus a
// template "Light" with two more; the counts in the tests rest on these numbers. Crow refers to
// World/Mountain, which comes later in the text, so references cannot be resolved while reading
// straight through. Mountain leaves most fields out to show the defaults.
constexpr const char* KFixture = R"({
  "objects": [
    {"name": "Crow", "tag": "Player",
     "transform": {"position": [1, 2], "rotation": 30, "scale": [2, 3]},
     "components": [
       {"type": "Gadget", "mass": 2.5, "count": 3, "share": 0.25, "loud": true, "label": "caw",
        "offset": [1, -1], "anchor": [4, 5], "tint": "#FF000080", "response": [[0, 0], [1, 2]],
        "weights": [1, 2.5], "lines": ["a", "b"], "mood": "Angry",
        "target": "World/Mountain", "group": ["World", "World/Mountain"],
        "partner": "World/Mountain", "partners": ["World/Mountain", "Crow"], "marker": "Crow/Body",
        "spawn": "Light"}
     ],
     "children": [{"name": "Body", "active": false, "components": [{"type": "Marker"}]}]},
    {"name": "World", "children": [
      {"name": "Mountain", "transform": {"position": [0, 0, 5]},
       "components": [{"type": "Gadget", "mass": 7, "mood": 5, "tint": [0.5, 0.25, 0], "spawn": null}]}
    ]}
  ],
  "templates": {
    "Light": {"tag": "LightPoint",
              "components": [{"type": "Gadget", "target": "Light/Glow", "partner": "Light/Glow"}],
              "children": [{"name": "Glow", "components": [{"type": "Gadget", "mass": 4, "target": "Light"}]}]}
  }
})";

class SceneLoaderTest : public ::testing::Test {
protected:
    // Runs before each test, as gtest builds a new fixture object for each one. The names given
    // here are what "type" in the JSON must match; the last call adds the engine's own types,
    // which the joystick and collider test names.
    SceneLoaderTest() {
        Gadget::awakeCount = 0;
        registry.Register<Gadget>("Gadget");
        registry.Register<Marker>("Marker");
        registry.Register<Ears>("Ears");
        registry.Register<Keeper>("Keeper");
        RegisterPlatformComponents(registry);
    }
    Scene& scene() { return engine.scene(); }
    // The path must name an object that carries a Gadget, so callers first assert that the load
    // succeeded.
    Gadget& GadgetAt(std::string_view path) {
        SceneObject* object = scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Gadget>();
    }

    Engine engine;
    ComponentRegistry registry;
};

TEST_F(SceneLoaderTest, SetsFieldsOfEveryKind) {
    const LoadResult result = LoadSceneFromText(scene(), registry, KFixture, "fixture.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    const Gadget& g = GadgetAt("Crow");
    EXPECT_EQ(g.mass, 2.5f);
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(g.share, 0.25f);
    EXPECT_TRUE(g.loud);
    EXPECT_EQ(g.label, "caw");
    EXPECT_EQ(g.offset, (Vec2{1, -1}));
    EXPECT_EQ(g.anchor, (Vec3{4, 5, 9})) << "[x, y] keeps the member's z";
    EXPECT_FLOAT_EQ(g.tint.r, 1);
    EXPECT_FLOAT_EQ(g.tint.g, 0);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, so 128 / 255, about
    // 0.502.
    EXPECT_FLOAT_EQ(g.tint.a, 128.0f / 255.0f);
    // The curve's keys are [time, value] pairs, (0, 0) and (1, 2), so halfway along it reads 1.
    EXPECT_FLOAT_EQ(g.response.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(g.weights, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(g.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(g.mood, Mood::Angry);

    const Gadget& mountain = GadgetAt("World/Mountain");
    EXPECT_EQ(mountain.mood, Mood::Angry) << "an enum by its number";
    // A colour array of three channels gets an alpha of 1.
    EXPECT_EQ(mountain.tint, (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(mountain.label, "none") << "fields the file leaves out keep their defaults";
    EXPECT_EQ(mountain.count, 0);
}

TEST_F(SceneLoaderTest, BuildsHierarchyTransformTagAndActive) {
    // An object made before the load shows that loading adds to a scene instead of replacing it,
    // and that new roots go after the ones already there.
    SceneObject& existing = scene().CreateObject("Existing");
    const LoadResult result = LoadSceneFromText(scene(), registry, KFixture, "fixture.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();

    ASSERT_EQ(result.roots.size(), 2u);
    EXPECT_EQ(result.roots[0]->name(), "Crow");
    EXPECT_EQ(result.roots[1]->name(), "World");
    EXPECT_EQ(scene().roots(), (std::vector<SceneObject*>{&existing, result.roots[0], result.roots[1]}));
    // Checking each template in a scratch scene leaves nothing behind in this one.
    EXPECT_EQ(scene().ObjectCount(), 5u);

    SceneObject& crow = *result.roots[0];
    EXPECT_EQ(crow.tag(), "Player");
    EXPECT_EQ(result.roots[1]->tag(), "Untagged");
    // The file gives two numbers for position and scale, so z keeps the transform's default: 0 for
    // the position and 1 for the scale.
    EXPECT_EQ(crow.transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(crow.transform().localRotation(), 30.0f);
    EXPECT_EQ(crow.transform().localScale(), (Vec3{2, 3, 1}));
    EXPECT_EQ(scene().Find("World/Mountain")->transform().position(), (Vec3{0, 0, 5}));

    SceneObject* body = crow.Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->parent(), &crow);
    // "active": false belongs to the child alone and does not reach up to its parent.
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(crow.activeInHierarchy());
    EXPECT_NE(body->GetComponent<Marker>(), nullptr);
}

TEST_F(SceneLoaderTest, ResolvesObjectComponentListAndTemplateReferences) {
    const LoadResult result = LoadSceneFromText(scene(), registry, KFixture, "fixture.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    SceneObject* crow = scene().Find("Crow");
    SceneObject* world = scene().Find("World");
    SceneObject* mountain = scene().Find("World/Mountain");
    const Gadget& g = GadgetAt("Crow");

    EXPECT_EQ(g.target, mountain);
    EXPECT_EQ(g.group, (std::vector<SceneObject*>{world, mountain}));
    EXPECT_EQ(g.partner, mountain->GetComponent<Gadget>());
    // The list keeps the file's order, and a Gadget may name its own object, as Crow does in
    // second place.
    EXPECT_EQ(g.partners, (std::vector<Gadget*>{mountain->GetComponent<Gadget>(), crow->GetComponent<Gadget>()}));
    // Crow/Body is inactive in the fixture, yet the path still finds it: references do not skip
    // inactive objects.
    EXPECT_EQ(g.marker, crow->Find("Body")->GetComponent<Marker>());
    ASSERT_NE(result.templates, nullptr);
    // Compares addresses: the field points at the library's own template, not at a copy, so the
    // library has to live as long as anything that uses the field.
    EXPECT_EQ(g.spawn, result.templates->Find("Light"));
    EXPECT_NE(g.spawn, nullptr);
    EXPECT_EQ(GadgetAt("World/Mountain").spawn, nullptr);
}

TEST_F(SceneLoaderTest, AReferenceHeldAsAHandleReadsEmptyOnceItsTargetIsDestroyed) {
    const LoadResult result = LoadSceneFromText(scene(), registry, R"({"objects": [
      {"name": "Keeper", "components": [{"type": "Keeper", "target": "Far/Shade", "group": ["Far", "Near"],
                                         "marker": "Far/Shade"}]},
      {"name": "Far", "children": [{"name": "Shade", "components": [{"type": "Marker"}]}]},
      {"name": "Near"}]})", "keeper.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    const Keeper& keeper = *scene().Find("Keeper")->GetComponent<Keeper>();
    SceneObject* shade = scene().Find("Far/Shade");
    SceneObject* near = scene().Find("Near");
    ASSERT_EQ(keeper.target.get(), shade);
    ASSERT_EQ(keeper.marker.get(), shade->GetComponent<Marker>());
    ASSERT_EQ(keeper.group.size(), 2u);

    // Far takes its child Shade with it, which empties three references at once: the target, the
    // marker and the first entry of the group.
    scene().Destroy(*scene().Find("Far"));
    // The handles are read only after a whole tick, so the test does not depend on whether Destroy
    // acts at once or later in the frame.
    engine.Tick(1.0f / 60);
    // New objects may take the freed slots and memory: the references stay empty.
    scene().CreateObject("Shade").AddComponent<Marker>();
    EXPECT_EQ(keeper.target.get(), nullptr);
    EXPECT_EQ(keeper.marker.get(), nullptr);
    // The entry stays in the list and reads null; the list does not shrink, so Near keeps index 1.
    EXPECT_EQ(keeper.group[0].get(), nullptr);
    EXPECT_EQ(keeper.group[1].get(), near) << "the one left standing";
}

TEST_F(SceneLoaderTest, AwakeRunsOnceAfterEveryFieldAndReferenceIsSet) {
    const LoadResult result = LoadSceneFromText(scene(), registry, KFixture, "fixture.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    // One each for Crow and World/Mountain. The fixture's other two Gadgets sit in the template,
    // which is checked during the load without being woken.
    EXPECT_EQ(Gadget::awakeCount, 2);
    const Gadget& crow = GadgetAt("Crow");
    EXPECT_EQ(crow.awakeMass, 2.5f);
    // The partner comes later in the file and was already described when the crow woke.
    EXPECT_EQ(crow.awakePartnerMass, 7.0f);
    // Loading wakes the components but does not start them; Start waits for the first tick.
    EXPECT_EQ(crow.startCount, 0);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(crow.startCount, 1);
    EXPECT_EQ(Gadget::awakeCount, 2);
}

TEST_F(SceneLoaderTest, TemplateCopiesUnderAParentReferToThemselves) {
    const LoadResult result = LoadSceneFromText(scene(), registry, KFixture, "fixture.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    const Template* light = result.templates->Find("Light");
    ASSERT_NE(light, nullptr);
    SceneObject& world = *scene().Find("World");
    // Moves the parent away from the origin before copying, so a copy placed at the scene's origin
    // would show up as (0, 0, 0) instead of (10, 0, 0).
    world.transform().SetLocalPosition({10, 0, 0});
    // The load itself already counted two Awakes; from here on only the copies count.
    Gadget::awakeCount = 0;

    SceneObject& first = Instantiate(scene(), *light, &world);
    SceneObject& second = Instantiate(scene(), *light, &world);
    // Two copies with two Gadgets each, on the root and on Glow, awake by the time Instantiate
    // returns.
    EXPECT_EQ(Gadget::awakeCount, 4);
    EXPECT_EQ(world.children(), (std::vector<SceneObject*>{scene().Find("World/Mountain"), &first, &second}));

    for (SceneObject* copy : {&first, &second}) {
        EXPECT_EQ(copy->name(), "Light");
        EXPECT_EQ(copy->tag(), "LightPoint");
        EXPECT_EQ(copy->transform().position(), (Vec3{10, 0, 0})) << "a copy sits at its parent";
        SceneObject* glow = copy->Find("Glow");
        ASSERT_NE(glow, nullptr);
        // The template's paths "Light/Glow" and "Light" have to be resolved anew inside each copy.
        // Both copies share those names under World, so a search through the whole scene could not
        // tell them apart.
        const Gadget& root = *copy->GetComponent<Gadget>();
        EXPECT_EQ(root.target, glow);
        EXPECT_EQ(root.partner, glow->GetComponent<Gadget>());
        // Glow's mass of 4 was already set when the copy's root woke, so fields and references are
        // complete before Awake for templates too.
        EXPECT_EQ(root.awakePartnerMass, 4.0f);
        EXPECT_EQ(glow->GetComponent<Gadget>()->target, copy);
    }
    EXPECT_NE(first.Find("Glow"), second.Find("Glow"));
}

TEST_F(SceneLoaderTest, EngineComponentsLoadFromTheFile) {
    const LoadResult result = LoadSceneFromText(scene(), registry, R"({"objects": [
        {"name": "Stick", "components": [{"type": "Joystick", "radius": 50, "listeners": ["Crow", "Rock"]}]},
        {"name": "Crow", "components": [{"type": "Ears"}, {"type": "Rigidbody2D"},
                                        {"type": "Collider2D", "shape": "Box", "size": [2, 1], "isTrigger": true},
                                        {"type": "Ears"}]},
        {"name": "Rock", "components": [{"type": "Rigidbody2D"}]}]})",
                                                "engine.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    Joystick& stick = *scene().Find("Stick")->GetComponent<Joystick>();
    EXPECT_EQ(stick.radius, 50.0f);
    // No tick has run yet, so the listeners must have been bound during the load, when the
    // joystick woke.
    stick.Press();
    // The value is longer than 1 on purpose: (0, 2) has length 2, and the listeners receive (0,
    // 1).
    stick.SetValue({0, 2});
    SceneObject& crow = *scene().Find("Crow");
    const std::vector<Ears*> ears = crow.GetComponentsInChildren<Ears>();
    ASSERT_EQ(ears.size(), 2u);
    for (const Ears* each : ears) {
        EXPECT_EQ(each->presses, 1) << "the joystick bound every listener of the object in Awake";
        EXPECT_EQ(each->last, (Vec2{0, 1}));
    }
    // The two counted here are Crow's two Ears, not the two paths in the file: one path can bind
    // several listeners or none.
    EXPECT_EQ(stick.listeners.size(), 2u) << "an object that does not listen (Rock) adds none";
    const Collider2D& collider = *crow.GetComponent<Collider2D>();
    EXPECT_EQ(collider.shape(), Collider2D::Shape::Box);
    EXPECT_EQ(collider.size(), (Vec2{2, 1}));
    EXPECT_TRUE(collider.isTrigger());
    EXPECT_NE(crow.GetComponent<Rigidbody2D>(), nullptr);
}

// One Gadget on "Crow", which has a child "Body" with a Marker, and an empty template "Light".
std::string WithGadget(const std::string& gadgetFields) {
    // Takes JSON members without a leading comma, such as "mass": 0, and adds the comma only when
    // there are some, so an empty string still gives valid JSON. The Gadget is the first component
    // of the first object, which is why the error places below can start from a fixed prefix.
    return R"({"objects": [{"name": "Crow", "components": [{"type": "Gadget")" +
           (gadgetFields.empty() ? "" : ", " + gadgetFields) +
           R"(}], "children": [{"name": "Body", "components": [{"type": "Marker"}]}]}], "templates": {"Light": {}}})";
}

// Each case gives a broken text, the exact place and a part of the reason. A refused file must add
// no object to the target scene, wake nothing and return neither roots nor templates.
TEST_F(SceneLoaderTest, BrokenFilesStopWithPlaceAndReasonAndLeaveTheSceneAlone) {
    struct Case {
        std::string text;
        // Errors of the parser are placed by line and column, errors of content by a JSON pointer.
        // An empty place means the file as a whole, as for a text that holds [] instead of an
        // object.
        std::string location;
        std::string reason;
    };
    // The pointer to the Gadget that WithGadget writes; a case adds the field and, for lists, the
    // index, such as "/weights/1" for the second weight.
    const std::string g = "/objects/0/components/0";
    // Columns count from 1: in the first text the unexpected brace is character 14, and the
    // overflowing number of the second starts at character 54. In the nesting case the first 256
    // brackets are allowed, so the error sits at the 257th.
    const Case cases[] = {
        {R"({"objects": [})", "line 1, column 14", "syntax error"},
        {R"({"objects": [{"name": "a", "transform": {"rotation": 1e999}}]})", "line 1, column 54",
         "number overflow parsing '1e999'"},
        // Refused before anything recurses into it.
        {std::string(100000, '[') + std::string(100000, ']'), "line 1, column 257", "nested deeper than 256 levels"},
        {R"([])", "", "expected an object with \"objects\""},
        {R"({"object": []})", "/object", "unknown key 'object' of a scene file (did you mean 'objects'?)"},
        {R"({"objects": {}})", "/objects", "expected an array of objects, got an object"},
        {R"({"objects": [{"tag": "x"}]})", "/objects/0", "an object needs a \"name\""},
        {R"({"objects": [{"name": "a/b"}]})", "/objects/0/name", "must not contain '/'"},
        {R"({"objects": [{"name": "a", "compnents": []}]})", "/objects/0/compnents", "(did you mean 'components'?)"},
        {R"({"objects": [{"name": "a", "active": "yes"}]})", "/objects/0/active", "expected true or false, got a string"},
        {R"({"objects": [{"name": "a", "children": {}}]})", "/objects/0/children", "expected an array of objects"},
        {R"({"objects": [{"name": "a", "children": [{"name": "b", "transform": {"positon": [1, 2]}}]}]})",
         "/objects/0/children/0/transform/positon", "unknown field 'positon' of the transform (did you mean 'position'?)"},
        {R"({"objects": [{"name": "a", "transform": {"position": [1, "2"]}}]})", "/objects/0/transform/position/1",
         "expected a number, got a string"},
        {R"({"objects": [{"name": "a", "transform": {"scale": [1, 2, 3, 4]}}]})", "/objects/0/transform/scale",
         "expected [x, y] or [x, y, z], got an array of 4"},
        {R"({"objects": [{"name": "a", "components": [{"mass": 1}]}]})", "/objects/0/components/0", "needs a \"type\""},
        {R"({"objects": [{"name": "a", "components": [{"type": "Gadgt"}]}]})", "/objects/0/components/0/type",
         "unknown component type 'Gadgt' (did you mean 'Gadget'?)"},
        {WithGadget(R"("enabled": "no")"), g + "/enabled", "expected true or false, got a string"},
        {WithGadget(R"("mas": 2)"), g + "/mas", "unknown field 'mas' of Gadget (did you mean 'mass'?)"},
        {WithGadget(R"("mass": "heavy")"), g + "/mass", "expected a number, got a string"},
        {WithGadget(R"("mass": 1e40)"), g + "/mass", "too large for a float"},
        {WithGadget(R"("mass": 0)"), g + "/mass", "mass must be greater than 0, got 0"},
        {WithGadget(R"("count": -1)"), g + "/count", "count must be at least 0, got -1"},
        {WithGadget(R"("share": 1.5)"), g + "/share", "share must be between 0 and 1, got 1.5"},
        {WithGadget(R"("count": 1.5)"), g + "/count", "expected an integer, got 1.5"},
        {WithGadget(R"("loud": 1)"), g + "/loud", "expected true or false, got a number"},
        {WithGadget(R"("label": null)"), g + "/label", "expected a string, got null"},
        {WithGadget(R"("offset": [1, 2, 3])"), g + "/offset", "expected [x, y], got an array of 3"},
        {WithGadget(R"("tint": [1, 0, 2])"), g + "/tint/2", "colour channels go from 0 to 1, got 2"},
        {WithGadget(R"("tint": "#12345")"), g + "/tint", "expected a colour"},
        {WithGadget(R"("response": [[1, 0], [0, 1]])"), g + "/response", "bad curve: "},
        {WithGadget(R"("weights": [1, "x"])"), g + "/weights/1", "expected a number, got a string"},
        {WithGadget(R"("lines": [1])"), g + "/lines/0", "expected a string, got a number"},
        {WithGadget(R"("mood": "Angy")"), g + "/mood", "unknown value 'Angy' for mood (one of Calm, Angry) (did you mean 'Angry'?)"},
        {WithGadget(R"("mood": 3)"), g + "/mood", "no value of mood is numbered 3"},
        {WithGadget(R"("target": "Crow/Tail")"), g + "/target", "no object at 'Crow/Tail' ('Crow' has no child named 'Tail')"},
        {WithGadget(R"("target": "")"), g + "/target", "expected a path, got an empty string"},
        {WithGadget(R"("target": 5)"), g + "/target", "expected a path or null, got a number"},
        {WithGadget(R"("group": ["Crow", null])"), g + "/group/1", "expected a path, got null"},
        {WithGadget(R"("partner": "Crow/Body")"), g + "/partner", "'Crow/Body' has no component of the type partner needs"},
        {WithGadget(R"("partners": ["Crow", "Crow/Body"])"), g + "/partners/1", "'Crow/Body' has no component"},
        {WithGadget(R"("marker": "Crow")"), g + "/marker", "'Crow' has no component of the type marker needs"},
        {WithGadget(R"("spawn": "Ligth")"), g + "/spawn", "unknown template 'Ligth' (did you mean 'Light'?)"},
        {R"({"objects": [{"name": "Twin"}, {"name": "Twin"},
                         {"name": "a", "components": [{"type": "Gadget", "target": "Twin"}]}]})",
         "/objects/2/components/0/target", "the path 'Twin' is ambiguous: 2 objects are named 'Twin' at the top"},
        // A broken template fails the load even though nothing instantiates it.
        {R"({"templates": {"Light": {"children": [{"name": "Glow", "components": [{"type": "Gadget", "mass": -1}]}]}}})",
         "/templates/Light/children/0/components/0/mass", "mass must be greater than 0, got -1"},
        {R"({"objects": [{"name": "Crow"}],
             "templates": {"Light": {"components": [{"type": "Gadget", "target": "Crow"}]}}})",
         "/templates/Light/components/0/target", "no object at 'Crow' (paths here start at 'Light')"},
        {R"({"templates": {"Light": {"components": [{"type": "Gadget", "spawn": "Dark"}]}}})",
         "/templates/Light/components/0/spawn", "unknown template 'Dark'"},
        {R"({"templates": {"Light": "templates/light.json"}})", "/templates/Light", "not read from a folder"},
        {R"({"templates": {"Light": 3}})", "/templates/Light", "expected an object, got a number"},
        // The last component of the file is the broken one: everything before it was built in the scratch scene.
        {R"({"objects": [{"name": "a", "components": [{"type": "Gadget"}]}, {"name": "b", "children": [
             {"name": "c", "components": [{"type": "Gadget", "mass": 1}, {"type": "Gadget", "target": "b/d"}]}]}]})",
         "/objects/1/children/0/components/1/target", "no object at 'b/d'"},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case keeps one case's leftovers from hiding or causing a failure
        // in the next; the registry is shared, as loading only reads the types from it.
        Engine fresh;
        Gadget::awakeCount = 0;
        SceneObject& existing = fresh.scene().CreateObject("Existing");
        const LoadResult result = LoadSceneFromText(fresh.scene(), registry, c.text, "broken.json");
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error->file, "broken.json");
        EXPECT_EQ(result.error->location, c.location) << c.text << "\n" << result.error->ToString();
        // The reason is matched as a part of the text, so a case can name just the words that
        // matter, while the place above must match exactly.
        EXPECT_NE(result.error->reason.find(c.reason), std::string::npos)
            << c.text << "\nwanted: " << c.reason << "\ngot:    " << result.error->reason;
        EXPECT_EQ(fresh.scene().roots(), (std::vector<SceneObject*>{&existing})) << c.text;
        EXPECT_EQ(fresh.scene().ObjectCount(), 1u) << c.text;
        // Holds for the last case as well, where two valid Gadgets come before the broken one:
        // nothing wakes until the whole file has passed.
        EXPECT_EQ(Gadget::awakeCount, 0) << c.text;
        EXPECT_TRUE(result.roots.empty());
        EXPECT_EQ(result.templates, nullptr);
    }
}

TEST_F(SceneLoaderTest, ErrorTextNamesFilePlaceAndReason) {
    const LoadResult result = LoadSceneFromText(scene(), registry, WithGadget(R"("mass": 0)"), "assets/scenes/world.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->ToString(), "assets/scenes/world.json: /objects/0/components/0/mass: mass must be greater than 0, got 0");
    // With an empty place the separator goes too, so the text does not show two colons in a row.
    EXPECT_EQ((LoadError{"a.json", "", "cannot read the file"}).ToString(), "a.json: cannot read the file");
}

TEST_F(SceneLoaderTest, ValidatorsSeeTheBuiltFileBeforeAwakeAndCanStopTheLoad) {
    SceneLoader loader(registry);
    // Starting at -1 tells a validator that saw no Awakes, which writes 0, from one that never
    // ran.
    int seenMass = 0, awakeSeen = -1;
    std::size_t rootsSeen = 0;
    loader.AddValidator([&](Scene& built) -> std::optional<std::string> {
        rootsSeen = built.roots().size();
        const Gadget* mountain = built.Find("World/Mountain")->GetComponent<Gadget>();
        seenMass = static_cast<int>(mountain->mass);
        awakeSeen = Gadget::awakeCount;
        return std::nullopt;
    });
    // Returning a text stops the load with that text as the reason, and returning nullopt lets it
    // go on. It is added second, so the recording validator above gets its look at the built
    // objects before this one refuses Mountain's mass of 7.
    loader.AddValidator([](Scene& built) -> std::optional<std::string> {
        if (built.Find("World/Mountain")->GetComponent<Gadget>()->mass == 7) return "two mountains share index 3";
        return std::nullopt;
    });
    // If validators were given the target scene, this object would make them see three roots
    // instead of two.
    scene().CreateObject("Existing");

    const LoadResult result = loader.LoadFromText(scene(), KFixture, "world.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->ToString(), "world.json: two mountains share index 3");
    EXPECT_EQ(rootsSeen, 2u) << "only the file's own objects";
    EXPECT_EQ(seenMass, 7);
    EXPECT_EQ(awakeSeen, 0);
    EXPECT_EQ(Gadget::awakeCount, 0);
    EXPECT_EQ(scene().ObjectCount(), 1u);

    // The same text now loads into the same scene: validators belong to one SceneLoader, not to
    // the registry both loaders share, and the refused load left nothing in the way.
    SceneLoader accepting(registry);
    accepting.AddValidator([](Scene&) -> std::optional<std::string> { return std::nullopt; });
    EXPECT_TRUE(accepting.LoadFromText(scene(), KFixture, "world.json").ok());
}

TEST_F(SceneLoaderTest, RegistryKeepsTheFirstTypeForAName) {
    // Has to exist before the second registration, as it can only hold what is logged during its
    // life.
    LogCapture log;
    EXPECT_FALSE(registry.Register<Marker>("Gadget"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "component type 'Gadget' is registered twice; the first registration stays"));
    // Shows that the name still makes a Gadget: Marker describes no "mass", so the load would fail
    // if it had taken the name over.
    const LoadResult result = LoadSceneFromText(scene(), registry, WithGadget(R"("mass": 3)"), "a.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    EXPECT_EQ(GadgetAt("Crow").mass, 3.0f);
}

// A scene folder on disk with included template files.
class SceneFolder {
public:
    // The process id keeps test programs running side by side apart, and the counter, shared by
    // all instances, keeps folders within one process apart. Both directories are created here
    // because opening a file for writing does not create its folder.
    SceneFolder() {
        static std::atomic<int> counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("duskcrow-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "scenes" / "templates");
    }
    // The error_code form reports a failed removal through its argument instead of throwing, which
    // a destructor must not do.
    ~SceneFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // Opening truncates, so writing the same name again replaces the file. The temporary stream
    // closes at the end of the statement, so the text is on disk before a loader opens it.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};

// The include path is relative to the folder of the scene file, not to the working directory. The
// included file has no "name": the key "Light" names the template, and its inner path "Light/Glow"
// starts from that name.
TEST_F(SceneLoaderTest, IncludedTemplatesComeFromTheScenesFolder) {
    SceneFolder folder;
    folder.Write("scenes/templates/light.json",
                 R"({"components": [{"type": "Gadget", "mass": 3, "target": "Light/Glow"}], "children": [{"name": "Glow"}]})");
    folder.Write("scenes/world.json", R"({"objects": [{"name": "Spawner", "components": [{"type": "Gadget", "spawn": "Light"}]}],
                                        "templates": {"Light": "templates/light.json"}})");
    const LoadResult result = LoadScene(scene(), registry, folder.Path("scenes/world.json"));
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    const Template* light = GadgetAt("Spawner").spawn;
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->file(), folder.Path("scenes/templates/light.json"));
    SceneObject& copy = Instantiate(scene(), *light, nullptr);
    EXPECT_EQ(copy.name(), "Light");
    EXPECT_EQ(copy.GetComponent<Gadget>()->mass, 3.0f);
    EXPECT_EQ(copy.GetComponent<Gadget>()->target, copy.Find("Glow"));
}

TEST_F(SceneLoaderTest, IncludesThatLeaveTheFolderOrFailAreRefused) {
    SceneFolder folder;
    // This file really exists, so the cases that point to it are refused for their path and not
    // because reading failed.
    folder.Write("outside.json", R"({"name": "Outside"})");
    folder.Write("scenes/templates/broken.json", R"({"components": [{"type": "Gadget", "mass": 0}]})");
    folder.Write("scenes/templates/garbled.json", R"({"components": )");
    struct Case {
        std::string include;
        // A bad include path is blamed on the scene file, at the template's key. Bad content is
        // blamed on the included file, with the place counted from that file's own root.
        std::string file;  // empty: the scene file
        std::string location;
        std::string reason;
    };
    // The second path goes down into templates, back up to scenes and then one level above it, so
    // looking only at its first segment would miss it. In garbled.json the text ends after 15
    // characters, so the parser stops at column 16.
    const Case cases[] = {
        {"../outside.json", "", "/templates/T", "climb out"},
        {"templates/../../outside.json", "", "/templates/T", "climb out"},
        {folder.Path("outside.json"), "", "/templates/T", "must be relative"},
        {"templates\\broken.json", "", "/templates/T", "must use '/'"},
        {"templates//broken.json", "", "/templates/T", "empty segment"},
        {"templates/missing.json", "", "/templates/T", "cannot read the included file"},
        {"templates/broken.json", "scenes/templates/broken.json", "/components/0/mass", "mass must be greater than 0, got 0"},
        {"templates/garbled.json", "scenes/templates/garbled.json", "line 1, column 16", "syntax error"},
    };
    for (const Case& c : cases) {
        // Rewrites the scene file for each case. Building it with the JSON library escapes the
        // backslash in one of the paths; the nested pairs become {"templates": {"T": path}}.
        folder.Write("scenes/world.json", nlohmann::json{{"templates", {{"T", c.include}}}}.dump());
        const LoadResult result = LoadScene(scene(), registry, folder.Path("scenes/world.json"));
        ASSERT_FALSE(result.ok()) << c.include;
        EXPECT_EQ(result.error->file, folder.Path(c.file.empty() ? "scenes/world.json" : c.file)) << c.include;
        EXPECT_EQ(result.error->location, c.location) << c.include;
        EXPECT_NE(result.error->reason.find(c.reason), std::string::npos) << c.include << ": " << result.error->reason;
    }
    EXPECT_EQ(scene().ObjectCount(), 0u);

    // A scene file that cannot be read gives an ordinary error result with no place, only the path
    // and the reason.
    const LoadResult missing = LoadScene(scene(), registry, folder.Path("scenes/none.json"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error->ToString(), folder.Path("scenes/none.json") + ": cannot read the file");
}

}  // namespace
}  // namespace Platform

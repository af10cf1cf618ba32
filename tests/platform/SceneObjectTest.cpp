/*
 * Checks that typed component lookup on a scene object gives the answer a fresh search would give
 * while components are being attached. Lookups run before, between and after the attaches, so an
 * earlier answer, found or null, could be out of date when the same type is asked for again.
 */
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/engine/Engine.h"

namespace Platform {
namespace {

// Circle and Square both derive from Shape, so a lookup by the base type has two possible matches
// once both are attached.
struct Shape : Component {};
struct Circle : Shape {};
struct Square : Shape {};
template <int N>
struct Tag : Component {};

// GetComponent remembers its last answers: they must stay the answers a fresh search would give.
TEST(SceneObjectTest, GetComponentAnswersFollowWhatIsAttached) {
    Engine engine;
    SceneObject& object = engine.scene().CreateObject("o");
    EXPECT_EQ(object.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(object.GetComponent<Circle>(), nullptr);

    Square& square = object.AddComponent<Square>();
    EXPECT_EQ(object.GetComponent<Shape>(), &square) << "a remembered 'none' is asked again after an attach";
    EXPECT_EQ(object.GetComponent<Circle>(), nullptr);

    Circle& circle = object.AddComponent<Circle>();
    EXPECT_EQ(object.GetComponent<Shape>(), &square) << "the first one stays the first";
    EXPECT_EQ(object.GetComponent<Circle>(), &circle);

    // More types than are remembered, asked in turn twice over.
    Tag<0>& t0 = object.AddComponent<Tag<0>>();
    Tag<1>& t1 = object.AddComponent<Tag<1>>();
    Tag<2>& t2 = object.AddComponent<Tag<2>>();
    // The second round asks again for answers that the first may have pushed out, the null one for
    // Tag<3> included.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object.GetComponent<Tag<0>>(), &t0);
        EXPECT_EQ(object.GetComponent<Tag<1>>(), &t1);
        EXPECT_EQ(object.GetComponent<Tag<2>>(), &t2);
        EXPECT_EQ(object.GetComponent<Tag<3>>(), nullptr);
        EXPECT_EQ(object.GetComponent<Square>(), &square);
        EXPECT_EQ(object.GetComponent<Circle>(), &circle);
    }
    const SceneObject& other = engine.scene().CreateObject("other");
    EXPECT_EQ(other.GetComponent<Tag<0>>(), nullptr) << "answers belong to their object";
}

}  // namespace
}  // namespace Platform

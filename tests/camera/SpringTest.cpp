/*
 * Pins down the spring's step formula, its snap onto the goal and its velocity reset, using
 * springs built with the values 10, 5 and 0.5 and steps of 0.1.
 */
#include "camera/Spring.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Quillfen::GameLogic {
namespace {

using Platform::Vec3;

TEST(SpringTest, StepsWithTheImpulseFirstAndDampingAfter) {
    Spring spring(10, 5, 0.5f);
    // v = (0 + d k dt) e^(-c dt) = 2 x e^-0.5; the position moves by the new v x dt.
    Vec3 position = spring.UpdateWithPosition({0, 0, 0}, {2, 0, 0}, 0.1f);
    EXPECT_NEAR(spring.Velocity().x, 1.2130613f, 1e-5f);
    EXPECT_NEAR(position.x, 0.12130613f, 1e-6f);
    // The second step carries the first one's velocity.
    position = spring.UpdateWithPosition(position, {2, 0, 0}, 0.1f);
    // The distance left is 2 - 0.1213 = 1.8787, so v = (1.2131 + 1.8787) x e^-0.5 = 1.8752.
    EXPECT_NEAR(spring.Velocity().x, 1.8752443f, 1e-5f);
    EXPECT_NEAR(position.x, 0.30883056f, 1e-6f);
    EXPECT_EQ(position.y, 0);
    EXPECT_EQ(position.z, 0);
}

TEST(SpringTest, SnapsOntoTheGoalOnlyStrictlyInsideTheThreshold) {
    struct Case { const char* name; Vec3 current; bool snaps; };
    // The distances to the goal (10, 10, 0) are 0.2, then sqrt(0.04 + 0.09) = 0.36, then 0.5 and
    // 0.6, against a threshold of 0.5. The third row shows that the limit itself does not snap.
    for (const Case& c : {
             Case{"well inside", {9.8f, 10, 0}, true},
             Case{"inside, over all three axes", {10, 10.2f, 0.3f}, true},
             Case{"exactly on the threshold", {9.5f, 10, 0}, false},
             Case{"outside by depth alone", {10, 10, 0.6f}, false},
         }) {
        Spring spring(10, 5, 0.5f);
        spring.UpdateWithPosition({0, 0, 0}, {1, 0, 0}, 0.1f);  // some velocity to lose
        const Vec3 goal{10, 10, 0};
        const Vec3 result = spring.UpdateWithPosition(c.current, goal, 0.1f);
        EXPECT_EQ(result == goal, c.snaps) << c.name;
        EXPECT_EQ(spring.Velocity() == Vec3{}, c.snaps) << c.name;
    }
}

TEST(SpringTest, ResetVelocityStartsTheNextStepFromRest) {
    Spring moving(10, 5, 0.5f), fresh(10, 5, 0.5f);
    moving.UpdateWithPosition({0, 0, 0}, {5, 0, 0}, 0.1f);
    moving.ResetVelocity();
    EXPECT_EQ(moving.Velocity(), Vec3{});
    // Exact equality works because both springs run the same arithmetic from the same state; a
    // remainder of the old velocity would show at once.
    EXPECT_EQ(moving.UpdateWithPosition({0, 0, 0}, {5, 0, 0}, 0.1f), fresh.UpdateWithPosition({0, 0, 0}, {5, 0, 0}, 0.1f));
}

}  // namespace
}  // namespace Quillfen::GameLogic

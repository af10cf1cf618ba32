// The pointer to the next mountain: where on the view's edge it sits for a target, and on the
// shipped world that it shows the way only while the crow flies and the mountain is out of view,
// in a landscape and a portrait screen, and turns faint while a monster passes under it.
#include "ui/FlowWorld.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/NextMountainPointer.h"
#include "world/MonsterManager.h"

namespace DuskCrowTest {
namespace {

using Quillfen::UI::NextMountainPointer;

TEST(NextMountainPointerPlacementTest, ATargetOutsideLandsOnTheInnerEdgeOnItsLineFromTheCentre) {
    struct Case {
        const char* what;
        Platform::Vec2 size;
        Platform::Vec2 target;
        bool shown;
        Platform::Vec2 offset;
        float angle;
    };
    const Case cases[] = {
        {"inside", {1000, 600}, {100, 50}, false, {}, 0},
        {"on the inner corner counts as inside", {1000, 600}, {450, 150}, false, {}, 0},
        {"straight right", {1000, 600}, {900, 0}, true, {450, 0}, 0},
        {"through the corner", {1000, 600}, {-900, 500}, true, {-270, 150}, 150.945f},
        {"portrait: the side edge comes first", {600, 1300}, {1000, 1000}, true, {250, 250}, 45},
        {"portrait: the top edge comes first", {600, 1300}, {100, 2400}, true, {20.833f, 500}, 87.614f},
        {"a view smaller than the margins keeps it at the centre", {80, 80}, {10, 0}, true, {0, 0}, 0},
        {"up: the wider top margin keeps it under the HUD", {1000, 600}, {0, 900}, true, {0, 150}, 90},
        {"up and right: the lowered top edge comes first", {1000, 600}, {900, 450}, true, {300, 150}, 26.565f},
        {"down keeps the narrow margin", {1000, 600}, {0, -900}, true, {0, -250}, -90},
    };
    for (const Case& c : cases) {
        const auto placed = NextMountainPointer::PlaceOnEdge(c.size, 50, 150, c.target);
        ASSERT_EQ(placed.has_value(), c.shown) << c.what;
        if (!placed) continue;
        EXPECT_NEAR(placed->offset.x, c.offset.x, 1e-3f) << c.what;
        EXPECT_NEAR(placed->offset.y, c.offset.y, 1e-3f) << c.what;
        EXPECT_NEAR(placed->angle, c.angle, 1e-3f) << c.what;
    }
}

class NextMountainPointerTest : public FlowWorld {
protected:
    float Alpha() const { return GroupAlpha("UI/HUD/NextMountainPointer"); }
    Platform::RectTransform& Arrow() const { return *At<Platform::RectTransform>("UI/HUD/NextMountainPointer"); }
    // The way from the view's centre to the mountain, in degrees.
    float AngleToward(const std::string& mountain) const {
        return Platform::AngleOf(Mountain(mountain).GetDockPosition().xy() - CameraAt());
    }
    void ExpectPointsInsideTheScreenToward(const std::string& mountain, int width, int height) {
        const Platform::Vec2 at = Arrow().ScreenPosition();
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, static_cast<float>(width));
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, static_cast<float>(height));
        const Platform::Vec2 fromCentre = at - Platform::Vec2{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
        EXPECT_NEAR(Platform::AngleOf(fromCentre), AngleToward(mountain), 1.0f) << "on the line to it";
        EXPECT_NEAR(Arrow().transform().localRotation(), AngleToward(mountain), 1.0f) << "and turned to it";
    }
};

TEST_F(NextMountainPointerTest, InFlightItPointsToTheNextMountainInEveryShapeAndFadesOnceItIsInView) {
    // Home lit, the second mountain next, far out of view, and the light to light it held.
    Boot(SavedStore(R"("current_mountain_key": 1, "current_light_count": 999)", R"("mountain_light_status_key": "1:True",
        "mountain_discover_status_key": "1:True,2:True,3:True,4:True,5:True,6:True,7:True")"));
    StepSeconds(0.5f);
    EXPECT_EQ(Alpha(), 0.0f) << "nothing at home";

    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    StepSeconds(1.0f);
    EXPECT_GT(Alpha(), 0.3f) << "fading in";
    StepSeconds(1.0f);
    EXPECT_NEAR(Alpha(), 0.6f, 1e-4f) << "and faint";
    Platform::Camera& camera = *Platform::Camera::main();
    ExpectPointsInsideTheScreenToward("PineRidge", camera.pixelWidth(), camera.pixelHeight());

    camera.SetScreenSize(390, 844);  // a phone held upright
    Step(2);
    ExpectPointsInsideTheScreenToward("PineRidge", 390, 844);

    // A monster passing under the arrow: it turns faint until the monster is clear.
    Platform::SceneObject& monster = *Find<Quillfen::GameLogic::MonsterManager>()->Monsters().front();
    const Platform::Vec2 arrowAt = Arrow().ScreenPosition();
    const Platform::Vec3 under = camera.ScreenToWorldPoint({arrowAt.x, arrowAt.y, 0});
    const auto holdMonsterAt = [&](Platform::Vec3 at, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            monster.transform().SetPosition({at.x, at.y, 0});
            Step();
        }
    };
    holdMonsterAt(under, 0.5f);
    EXPECT_NEAR(Alpha(), 0.15f, 1e-4f);
    holdMonsterAt(under + Platform::Vec3{0, -200, 0}, 0.5f);
    EXPECT_NEAR(Alpha(), 0.6f, 1e-4f);

    // The view arrives over the mountain: the pointer has nothing to show.
    Find<Quillfen::GameLogic::CameraSpringFollow>()->DisableFollow();
    const Platform::Vec3 over = Mountain("PineRidge").transform().position();
    camera.transform().SetPosition({over.x, over.y, camera.transform().position().z});
    StepSeconds(0.25f);
    EXPECT_EQ(Alpha(), 0.0f);
}

}  // namespace
}  // namespace DuskCrowTest

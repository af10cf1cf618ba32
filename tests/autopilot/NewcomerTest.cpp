// A newcomer chooses from what the screen shows and what it has seen, never from the rest of
// the world: light off screen does not exist for it, home is a lit mountain it has seen.
#include <gtest/gtest.h>

#include "autopilot/Newcomer.h"

namespace Quillfen::Autopilot {
namespace {

using Kind = FlightTarget::Kind;
using Platform::Vec2;

// A crow at the origin in a portrait view; home (lit, in view) just below, the next mountain far
// above and out of sight.
WorldView Fixture() {
    WorldView view;
    view.crow.present = true;
    view.crow.status = GameLogic::CrowStatus::Flying;
    view.crow.stamina = view.crow.maxStamina = 100;
    view.crow.velocity = {0, 3};
    view.viewHalfExtent = {8, 18};
    MountainView home;
    home.index = 1;
    home.lit = true;
    home.dock = {0, -15};
    MountainView next;
    next.index = 2;
    next.need = 5;
    next.dock = {0, 300};
    view.mountains = {home, next};
    return view;
}

TEST(NewcomerTest, ChoosesFromWhatTheScreenShows) {
    struct Case {
        const char* name;
        void (*set)(WorldView&);
        Kind kind;
        Vec2 point;
    };
    const Case cases[] = {
        {"light in view is taken", [](WorldView& v) { v.lightPoints = {{3, 5}, {-6, 12}}; }, Kind::LightPoint, {3, 5}},
        {"light off screen is not known; the marker leads",
         [](WorldView& v) {
             v.lightPoints = {{30, 0}};
             v.pointerShown = true;
             v.pointerDirection = {1, 0};
         },
         Kind::Explore, {40, 0}},
        {"a story marker in view comes before light",
         [](WorldView& v) {
             v.lightPoints = {{1, 2}};
             v.storyMarkers = {{-5, 10}, {50, 0}};
         },
         Kind::StoryMarker, {-5, 10}},
        {"a light beside a monster in view is left",
         [](WorldView& v) {
             v.lightPoints = {{3, 5}, {-6, 12}};
             v.monsters = {MoverView{{3.5f, 5}, {}, 1.5f}};
         },
         Kind::LightPoint, {-6, 12}},
        {"a low bar turns it home, past light off the way",
         [](WorldView& v) {
             v.crow.stamina = 40;
             v.lightPoints = {{6, 6}};
         },
         Kind::RestAtMountain, {0, -15}},
        {"the crow's light in embers turns it home with the bar still half full",
         [](WorldView& v) {
             v.wayHomeShown = v.homeCalled = true;
             v.crow.stamina = 60;
             v.lightPoints = {{6, 6}};
         },
         Kind::RestAtMountain, {0, -15}},
        {"where the light is not called, a low bar is no call",
         [](WorldView& v) {
             v.wayHomeShown = true;
             v.crow.stamina = 30;
             v.lightPoints = {{6, 6}};
         },
         Kind::LightPoint, {6, 6}},
        {"light on the way home is still taken",
         [](WorldView& v) {
             v.crow.stamina = 40;
             v.lightPoints = {{6, 6}, {0.5f, -6}};
         },
         Kind::LightPoint, {0.5f, -6}},
        {"holding a mountain's light, the marker leads past light aside",
         [](WorldView& v) {
             v.heldLight = 5;
             v.lightPoints = {{-7, -3}};
             v.pointerShown = true;
             v.pointerDirection = {0, 1};
         },
         Kind::Explore, {0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldView view = Fixture();
        c.set(view);
        Newcomer newcomer;
        const FlightTarget target = newcomer.Choose(view, 1.0);
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_NEAR(target.point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(target.point.y, c.point.y, 1e-3f);
    }
}

// What it saw stays known after the camera has moved on: a mountain it passed, and light it
// saw but left, until it finds the spot empty.
TEST(NewcomerTest, RemembersWhatItHasSeen) {
    Newcomer newcomer;
    WorldView view = Fixture();
    view.lightPoints = {{4, 10}};
    view.storyMarkers = {{-4, 6}};
    ASSERT_EQ(newcomer.Choose(view, 1.0).kind, Kind::StoryMarker);

    // Flown on: home and the light are out of view now and the stamina is low.
    view.crow.position = view.viewCentre = {0, 200};
    view.storyMarkers.clear();
    view.crow.stamina = 30;
    const FlightTarget home = newcomer.Choose(view, 2.0);
    EXPECT_EQ(home.kind, Kind::RestAtMountain);
    EXPECT_EQ(home.mountain, 1);

    // With stamina to spare on a new flight it goes back for the light it saw.
    newcomer.FlightEnded();
    view.crow.stamina = 100;
    const FlightTarget back = newcomer.Choose(view, 3.0);
    EXPECT_EQ(back.kind, Kind::Explore);
    EXPECT_NEAR(back.point.y, 10, 1e-3f);

    // Seen empty, the spot is forgotten: it roams.
    view.crow.position = view.viewCentre = {0, 12};
    view.lightPoints.clear();
    newcomer.Choose(view, 4.0);
    view.crow.position = view.viewCentre = {0, 200};
    const FlightTarget roam = newcomer.Choose(view, 5.0);
    EXPECT_EQ(roam.kind, Kind::Explore);
    EXPECT_GT((roam.point - Vec2{4, 10}).Length(), 30.0f);
}

// Called home with home out of sight, it follows the home marker until home comes into view.
TEST(NewcomerTest, FollowsTheHomeMarkerUntilHomeIsInSight) {
    Newcomer newcomer;
    WorldView view = Fixture();
    view.mountains[0].dock = {-200, 0};
    view.wayHomeShown = view.homeCalled = view.homeMarkerShown = true;
    view.homeMarkerDirection = {-1, 0};
    const FlightTarget marker = newcomer.Choose(view, 1.0);
    EXPECT_EQ(marker.kind, Kind::Explore);
    EXPECT_LT(marker.point.x, -30.0f);

    view.crow.position = view.viewCentre = {-180, 0};
    view.homeMarkerShown = false;  // the marker goes once home shows
    const FlightTarget home = newcomer.Choose(view, 2.0);
    EXPECT_EQ(home.kind, Kind::RestAtMountain);
    EXPECT_EQ(home.mountain, 1);
}

}  // namespace
}  // namespace Quillfen::Autopilot

#pragma once
// What a player sees, read from the scene once per look: the crow's place, motion and
// stamina, the mountains with their needs and docks, the light points, monsters and story
// markers, the held light and the screens that show. Read only; nothing here changes the game.
#include <string>
#include <vector>

#include "crow/CrowStatus.h"
#include "platform/base/Math.h"

namespace Platform {
class Scene;
class SceneObject;
}  // namespace Platform

namespace Quillfen::Autopilot {

struct CrowView {
    bool present = false;
    Platform::Vec2 position{}, velocity{};
    float radius = 0.5f;  // world units of its trigger circle
    float stamina = 0, maxStamina = 1;
    int health = 0;
    float flyTime = 0;  // seconds since the last take-off
    GameLogic::CrowStatus status = GameLogic::CrowStatus::Dead;
};

struct MountainView {
    int index = -1;
    std::string name;
    bool lit = false;
    int need = 0;
    Platform::Vec2 dock{};  // centre of the dock's trigger area
    float dockRadius = 0;   // world units, half the area's smaller side
};

struct MoverView {
    Platform::Vec2 position{}, velocity{};
    float radius = 0;
};

struct WorldView {
    CrowView crow;
    std::vector<MountainView> mountains;  // in the network's order
    std::vector<Platform::Vec2> lightPoints;
    std::vector<MoverView> monsters;
    std::vector<Platform::Vec2> storyMarkers;  // not yet shown
    int storyMarkersShown = 0, storyMarkersTotal = 0;
    int heldLight = 0;
    bool joystickShown = false;  // as the engine's touch routing sees it
    Platform::Vec2 viewCentre{}, viewHalfExtent{};  // of the main camera, world units
    // The direction marker at the edge of the screen, as a player sees it: whether it shows and
    // the way it points (a unit vector; the view is not rotated, so screen and world agree).
    bool pointerShown = false;
    bool pointerToLight = false;  // the light mark, not the mountain's chevron
    Platform::Vec2 pointerDirection{};
    // The way home as the crow's light (embers) and the home marker at the edge show it; a scene
    // without them leaves the player the stamina bar.
    bool wayHomeShown = false;  // the scene can call the way home
    bool homeCalled = false;
    bool homeMarkerShown = false;
    Platform::Vec2 homeMarkerDirection{};
    std::vector<Platform::SceneObject*> screens;  // shown screens and popups, flow order
    Platform::SceneObject* startButton = nullptr;  // while the home screen lets a flight start

    // Fills the view from the scene, reusing the lists' room.
    void Read(Platform::Scene& scene);
    bool Shows(const char* screenName) const;
    // Whether a point lies in the camera's view, grown by `margin` world units on every side.
    bool InView(Platform::Vec2 point, float margin = 0) const;
    const MountainView* Mountain(int index) const;
    bool AllLit() const;
};

}  // namespace Quillfen::Autopilot

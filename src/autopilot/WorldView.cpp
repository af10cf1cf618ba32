/*
 * Copies what the autopilot needs from the live scene into plain values. Read runs one helper per
 * subject, then takes the held light, the camera's extent, the joystick and the open screens; a
 * component that isn't found leaves its part empty or at its defaults instead of failing. The
 * small queries at the end answer from the last Read alone. The screens and the start button stay
 * pointers into the scene, so they hold only as long as those objects live.
 */
#include "autopilot/WorldView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "crow/CrowController.h"
#include "crow/CrowPhysicsSolver.h"
#include "platform/core/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "progress/DataManager.h"
#include "platform/ui/CanvasGroup.h"
#include "crow/WayHome.h"
#include "ui/FlightGuide.h"
#include "ui/HomeMarker.h"
#include "ui/HomeScreen.h"
#include "ui/NextMountainPointer.h"
#include "ui/UIManager.h"
#include "world/LightPointController.h"
#include "world/MonsterController.h"
#include "world/MonsterManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"
#include "world/StoryTipCircle.h"
#include "world/StoryTipManager.h"

namespace Quillfen::Autopilot {
namespace {

using Platform::SceneObject;
using Platform::Vec2;

float HalfSide(const Platform::Rect& box) {
    // The shorter side decides, giving the largest circle that fits inside the box: a 4 by 6 box
    // gives 2.
    const Vec2 size = box.Size();
    return 0.5f * std::min(size.x, size.y);
}

void ReadCrow(Platform::Scene& scene, CrowView& crow) {
    // Clears the last look first, so a crow that has gone does not linger with its old position
    // and stamina.
    crow = {};
    const auto* solver = scene.FindComponent<GameLogic::CrowPhysicsSolver>();
    if (!solver) return;
    crow.present = true;
    crow.position = solver->transform().position().xy();
    crow.velocity = solver->velocity;
    if (const auto* collider = solver->GetComponent<Platform::Collider2D>()) crow.radius = HalfSide(collider->bounds());
    if (const auto* controller = solver->GetComponent<GameLogic::CrowController>()) {
        crow.stamina = controller->Stamina.value();
        crow.maxStamina = controller->MaxStamina.value();
        crow.health = controller->Health.value();
        crow.flyTime = controller->FlyTime();
        crow.status = controller->status();
    }
}

// The dock is the mountain's child area the crow flies into to land.
void ReadDock(const SceneObject& mountainObject, MountainView& view, Vec2 fallback) {
    // The fallback stands when no direct child with the tag has a collider; dockRadius then keeps
    // its default.
    view.dock = fallback;
    for (const SceneObject* child : mountainObject.children()) {
        if (!child->CompareTag("MountainDock")) continue;
        if (const auto* collider = child->GetComponent<Platform::Collider2D>()) {
            view.dock = collider->bounds().Center();
            view.dockRadius = HalfSide(collider->bounds());
            return;
        }
    }
}

void ReadMountains(Platform::Scene& scene, std::vector<MountainView>& out) {
    out.clear();
    const auto* network = scene.FindComponent<MountainManager>();
    if (!network) return;
    // The network's order is kept, and it matters: Newcomer and PlayStats::Finish both take the
    // first unlit entry as the next mountain.
    for (const SceneObject* object : network->Mountains()) {
        const auto* mountain = object ? object->GetComponent<GameLogic::MountainController>() : nullptr;
        if (!mountain) continue;
        MountainView view;
        view.index = mountain->GetMountainIndex();
        view.name = object->name();
        view.lit = mountain->IsActive();
        view.need = mountain->GetLightNeeded();
        ReadDock(*object, view, mountain->GetDockPosition().xy());
        out.push_back(std::move(view));
    }
}

void CollectLightPoints(const SceneObject& object, std::vector<Vec2>& out) {
    // An inactive object hides everything below it, so the whole branch can be skipped.
    if (!object.activeInHierarchy()) return;
    if (object.GetComponent<GameLogic::LightPointController>()) out.push_back(object.transform().position().xy());
    for (const SceneObject* child : object.children()) CollectLightPoints(*child, out);
}

void ReadMonsters(Platform::Scene& scene, std::vector<MoverView>& out) {
    out.clear();
    const auto* manager = scene.FindComponent<GameLogic::MonsterManager>();
    if (!manager) return;
    for (const SceneObject* object : manager->Monsters()) {
        if (!object || !object->activeInHierarchy()) continue;
        const auto* monster = object->GetComponent<GameLogic::MonsterController>();
        if (!monster) continue;
        MoverView view;
        view.position = object->transform().position().xy();
        // A monster that cannot fly keeps the view's default velocity.
        if (monster->CanFly()) view.velocity = monster->FlightDirection() * monster->flightSpeed;
        if (const auto* collider = object->GetComponent<Platform::Collider2D>()) view.radius = HalfSide(collider->bounds());
        out.push_back(view);
    }
}

void ReadStoryMarkers(Platform::Scene& scene, WorldView& view) {
    view.storyMarkers.clear();
    view.storyMarkersShown = view.storyMarkersTotal = 0;
    const auto* manager = scene.FindComponent<GameLogic::StoryTipManager>();
    if (!manager) return;
    for (const SceneObject* object : manager->StoryTips()) {
        const auto* marker = object ? object->GetComponent<UI::StoryTipCircle>() : nullptr;
        if (!marker) continue;
        // Counted before the tests below, so the total includes markers that are inactive. With
        // five markers, two shown and one inactive, the total is 5, shown is 2 and two are left to
        // fly to.
        ++view.storyMarkersTotal;
        if (marker->HasShown())
            ++view.storyMarkersShown;
        else if (object->activeInHierarchy())
            view.storyMarkers.push_back(object->transform().position().xy());
    }
}

// Faded out is not seen; a faint arrow is.
void ReadPointer(Platform::Scene& scene, WorldView& view) {
    view.pointerShown = false;
    view.pointerDirection = {};
    const auto* pointer = scene.FindComponent<UI::NextMountainPointer>();
    if (!pointer || !pointer->gameObject().activeInHierarchy()) return;
    const auto* group = pointer->GetComponent<Platform::CanvasGroup>();
    // An arrow without a CanvasGroup has no fade to check and counts as shown.
    if (group && group->alpha < 0.1f) return;
    view.pointerShown = true;
    view.pointerDirection = Platform::DirectionOf(pointer->transform().rotation());
    const auto* guide = scene.FindComponent<UI::FlightGuide>();
    view.pointerToLight = guide && guide->Current().aim == UI::FlightGuide::Aim::Light;
}

void ReadWayHome(Platform::Scene& scene, WorldView& view) {
    const auto* wayHome = scene.FindComponent<GameLogic::WayHome>();
    // Tells only that the component exists. Newcomer::Choose then turns home on homeCalled, and
    // falls back to its own stamina limit when there is none.
    view.wayHomeShown = wayHome != nullptr;
    view.homeCalled = wayHome && wayHome->IsCalling();
    const auto* marker = scene.FindComponent<UI::HomeMarker>();
    view.homeMarkerShown = marker && marker->IsShown();
    view.homeMarkerDirection =
        view.homeMarkerShown ? Platform::DirectionOf(marker->transform().rotation()) : Platform::Vec2{};
}

// The start button of the home screen, while it lets a flight start.
SceneObject* FindStartButton(SceneObject& home) {
    const auto* screen = home.GetComponent<UI::HomeScreen>();
    if (!screen || !screen->IsStartGameBtnActive()) return nullptr;
    // The button is found by its object's name, so renaming it in the scene would leave the
    // autopilot without a way to start. The first interactable match is taken.
    for (Platform::Button* button : home.GetComponentsInChildren<Platform::Button>())
        if (button->gameObject().name().find("Start") != std::string::npos && button->IsInteractable())
            return &button->gameObject();
    return nullptr;
}

}  // namespace

// Call this before any query of a look. It refills the vectors, so pointers into them from an
// earlier look, such as those Mountain returns, must not be kept across it.
void WorldView::Read(Platform::Scene& scene) {
    ReadCrow(scene, crow);
    ReadMountains(scene, mountains);
    lightPoints.clear();
    for (const SceneObject* root : scene.roots()) CollectLightPoints(*root, lightPoints);
    ReadMonsters(scene, monsters);
    ReadStoryMarkers(scene, *this);
    ReadPointer(scene, *this);
    ReadWayHome(scene, *this);
    // Comes from the saved user data, not from the scene passed in.
    heldLight = GameLogic::DataManager::GetUserLightCount();

    // Without a main camera the view shrinks to the origin, and InView accepts only points within
    // the margin of it.
    viewCentre = viewHalfExtent = {};
    if (const auto* camera = Platform::Camera::FindMain(scene)) {
        viewCentre = camera->transform().position().xy();
        // The orthographic size is half the view's height, so a size of 10 with an aspect of 1.5
        // gives half extents of 15 by 10.
        viewHalfExtent = {camera->orthographicSize * camera->aspect(), camera->orthographicSize};
    }

    // What a finger meets: the joystick component the engine hands a touch to, not the flag
    // the UI keeps about it.
    const auto* joystick = scene.FindComponent<Platform::Joystick>();
    joystickShown = joystick && joystick->isActiveAndEnabled();

    // Filled before the start button is looked for, which is searched only on a HomeScreen that is
    // active.
    screens.clear();
    startButton = nullptr;
    if (const auto* ui = scene.FindComponent<GameLogic::UIManager>()) {
        for (SceneObject* screen : ui->ScreensAndPopups())
            if (screen && screen->activeInHierarchy()) screens.push_back(screen);
        for (SceneObject* screen : screens)
            if (screen->name() == "HomeScreen") startButton = FindStartButton(*screen);
    }
}

bool WorldView::Shows(const char* screenName) const {
    return std::any_of(screens.begin(), screens.end(),
                       [screenName](const SceneObject* s) { return s->name() == screenName; });
}

bool WorldView::InView(Vec2 point, float margin) const {
    // Each axis is tested by itself, edges included. With a half width of 15, a margin of 2
    // reaches 17 from the centre, while a negative margin of -2 stops at 13, which Newcomer uses
    // to ask whether a point is well inside.
    const Vec2 d = point - viewCentre;
    return std::fabs(d.x) <= viewHalfExtent.x + margin && std::fabs(d.y) <= viewHalfExtent.y + margin;
}

const MountainView* WorldView::Mountain(int index) const {
    for (const MountainView& m : mountains)
        if (m.index == index) return &m;
    return nullptr;
}

bool WorldView::AllLit() const {
    // The empty check is needed because all_of is true for an empty list, which would report
    // everything lit before the network has listed a mountain.
    return !mountains.empty() && std::all_of(mountains.begin(), mountains.end(), [](const MountainView& m) { return m.lit; });
}

}  // namespace Quillfen::Autopilot

/*
 * Collects the state of a running game into one ordered JSON object. DumpState writes the store,
 * crow, camera, mountains, screens and HUD itself, then hands the same object to DumpSky and
 * DumpFeedback, which append their keys. Since ordered_json keeps keys as they were inserted, the
 * order of the statements is the order of the output, and moving one changes the printed bytes.
 * The game objects are only read.
 */
#include "game/StateDump.h"

#include "audio/SoundManager.h"
#include "crow/CrowController.h"
#include "crow/CrowPhysicsSolver.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "ui/GameHud.h"
#include "ui/UIManager.h"
#include "world/LightPointController.h"
#include "world/MonsterManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"
#include "world/StoryTipCircle.h"
#include "world/StoryTipManager.h"

namespace Quillfen::GameLogic {
namespace {

using nlohmann::ordered_json;

// A position or velocity as a two-element array, so x = 3, y = 4.5 becomes [3.0, 4.5].
ordered_json Pair(Platform::Vec2 v) { return ordered_json::array({v.x, v.y}); }

// The store's values by type, in the order ints, floats, strings.
ordered_json DumpPrefs(const Platform::PreferenceStore& prefs) {
    // ToJson gives a plain nlohmann::json, which sorts its keys, so the order in which preferences
    // were saved does not show in the dump.
    const nlohmann::json all = prefs.ToJson();
    ordered_json out;
    // Going through text turns the sorted type into the ordered one. A type with no values still
    // gets an empty object: a store holding only the ints b = 1 and a = 2 gives ints
    // {"a":2,"b":1}, floats {} and strings {}.
    for (const char* type : {"ints", "floats", "strings"})
        out[type] = all.contains(type) ? ordered_json::parse(all[type].dump()) : ordered_json::object();
    return out;
}

// Walks the tree depth first, a parent before its children. An inactive object ends its whole
// branch, since nothing below it can be active in the hierarchy either.
void CollectLightPoints(const Platform::SceneObject& object, ordered_json& out) {
    if (!object.activeInHierarchy()) return;
    if (object.GetComponent<LightPointController>()) out.push_back(Pair(object.transform().position().xy()));
    for (const Platform::SceneObject* child : object.children()) CollectLightPoints(*child, out);
}

// What is in the sky: monsters and story markers in their managers' order, light points in
// scene order.
void DumpSky(Platform::Scene& scene, ordered_json& state) {
    // Starts as an explicit array so that a scene without a manager, or with no active monster,
    // prints [] and not null.
    ordered_json monsters = ordered_json::array();
    if (const auto* manager = scene.FindComponent<MonsterManager>())
        for (const Platform::SceneObject* monster : manager->Monsters())
            if (monster && monster->activeInHierarchy())
                monsters.push_back({{"name", monster->name()}, {"position", Pair(monster->transform().position().xy())}});
    state["monsters"] = std::move(monsters);

    ordered_json points = ordered_json::array();
    for (const Platform::SceneObject* root : scene.roots()) CollectLightPoints(*root, points);
    state["lightPoints"] = std::move(points);

    // Unlike the monsters, markers are listed even when their object is inactive; only null
    // entries and objects without a StoryTipCircle are left out.
    ordered_json markers = ordered_json::array();
    if (const auto* manager = scene.FindComponent<StoryTipManager>())
        for (const Platform::SceneObject* object : manager->StoryTips())
            if (const auto* marker = object ? object->GetComponent<UI::StoryTipCircle>() : nullptr)
                markers.push_back({{"name", object->name()},
                                   {"story", marker->storyId},
                                   {"position", Pair(object->transform().position().xy())},
                                   {"shown", marker->HasShown()}});
    state["storyMarkers"] = std::move(markers);
}

// What was heard and felt, then the music that plays.
void DumpFeedback(Platform::Scene& scene, const PlayedFeedback& played, ordered_json& state) {
    state["sounds"] = played.sounds;
    state["haptics"] = played.haptics;

    // A default-built value is null, and it stays null unless there is a SoundManager whose music
    // source is playing and has a clip.
    ordered_json music;
    if (const auto* sound = scene.FindComponent<SoundManager>())
        if (sound->musicSource && sound->musicSource->IsPlaying() && sound->musicSource->clip())
            music = sound->musicSource->clip()->name;
    state["music"] = std::move(music);
}

}  // namespace

// The crow, camera, mountains, screens and hud keys appear only when their component is found in
// the scene. The prefs, the sky lists and the feedback keys are written in every dump, empty or
// null if need be.
ordered_json DumpState(Platform::Engine& engine, const PlayedFeedback& played) {
    ordered_json state;
    state["prefs"] = DumpPrefs(engine.prefs());
    Platform::Scene& scene = engine.scene();
    if (auto* crow = scene.FindComponent<CrowPhysicsSolver>()) {
        state["crow"] = {{"position", Pair(crow->transform().position().xy())},
                         {"velocity", Pair(crow->velocity)},
                         {"rotation", crow->currentRotation}};
        if (const auto* controller = crow->GetComponent<CrowController>()) {
            // ordered_json stores an object's members in a vector, so adding a key to state while
            // this reference is in use could leave it dangling. The lines below add keys inside
            // the crow only.
            ordered_json& out = state["crow"];
            out["status"] = std::string(CrowStatusName(controller->status()));
            out["stamina"] = controller->Stamina.value();
            out["health"] = controller->Health.value();
        }
        if (const auto* light = crow->GetComponent<Platform::Light2D>()) state["crow"]["lightRadius"] = light->outerRadius;
    }
    if (auto* camera = Platform::Camera::FindMain(scene)) {
        state["camera"] = {{"position", Pair(camera->transform().position().xy())},
                           {"size", camera->orthographicSize}};
    }
    if (const auto* manager = scene.FindComponent<MountainManager>()) {
        // In list order, as the manager found them on its first frame.
        ordered_json mountains = ordered_json::array();
        // An object without a MountainController is skipped, so a place in this array need not
        // match the place in the manager's list; use "index" to tell mountains apart.
        for (const Platform::SceneObject* object : manager->Mountains())
            if (const auto* mountain = object->GetComponent<MountainController>())
                mountains.push_back({{"index", mountain->GetMountainIndex()},
                                     {"lit", mountain->IsActive()},
                                     {"need", mountain->GetLightNeeded()}});
        state["mountains"] = std::move(mountains);
    }
    if (const auto* ui = scene.FindComponent<UIManager>()) {
        // The home screen, then the screens and popups in the order the flow builds them.
        ordered_json screens = ordered_json::array();
        for (const Platform::SceneObject* screen : ui->ScreensAndPopups())
            if (screen && screen->activeInHierarchy()) screens.push_back(screen->name());
        state["screens"] = std::move(screens);
    }
    if (const auto* hud = scene.FindComponent<UI::GameHud>()) {
        // A label that does not exist becomes null, which keeps it apart from one that exists and
        // shows an empty text.
        const auto label = [](const Platform::Text* text) { return text ? ordered_json(text->text()) : ordered_json(); };
        state["hud"] = {{"lightCount", label(hud->lightCountText())},
                        {"banner", hud->banner() ? ordered_json(*hud->banner()) : ordered_json()},
                        {"numberText", label(hud->numberText())}};
    }
    DumpSky(scene, state);
    DumpFeedback(scene, played, state);
    return state;
}

}  // namespace Quillfen::GameLogic

#include "app/StateDump.h"

#include "crow/CrowPhysicsSolver.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace Quillfen::App {
namespace {

using nlohmann::ordered_json;

ordered_json Pair(Platform::Vec2 v) { return ordered_json::array({v.x, v.y}); }

// The store's values by type, in the order ints, floats, strings.
ordered_json DumpPrefs(const Platform::PreferenceStore& prefs) {
    const nlohmann::json all = prefs.ToJson();
    ordered_json out;
    for (const char* type : {"ints", "floats", "strings"})
        out[type] = all.contains(type) ? ordered_json::parse(all[type].dump()) : ordered_json::object();
    return out;
}

}  // namespace

ordered_json DumpState(Platform::Engine& engine) {
    ordered_json state;
    state["prefs"] = DumpPrefs(engine.prefs());
    Platform::Scene& scene = engine.scene();
    if (auto* crow = scene.FindComponent<GameLogic::CrowPhysicsSolver>()) {
        state["crow"] = {{"position", Pair(crow->transform().position().xy())},
                         {"velocity", Pair(crow->velocity)},
                         {"rotation", crow->currentRotation}};
    }
    if (auto* camera = Platform::Camera::FindMain(scene)) {
        state["camera"] = {{"position", Pair(camera->transform().position().xy())},
                           {"size", camera->orthographicSize}};
    }
    return state;
}

}  // namespace Quillfen::App

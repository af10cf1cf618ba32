/*
 * Gathers the state of a running engine into one ordered JSON object by looking up components in
 * the scene and copying out their values. The preferences are written in any case; the other
 * sections appear only if their component is found, so a reader must allow for absent keys. Keys
 * keep the order in which they are inserted, which makes the order of the statements part of the
 * output format.
 */
#include "app/StateDump.h"

#include "crow/CrowController.h"
#include "crow/CrowPhysicsSolver.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "ui/UIManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace Quillfen::App {
namespace {

using nlohmann::ordered_json;

// Built explicitly as an array, [x, y], with x first.
ordered_json Pair(Platform::Vec2 v) { return ordered_json::array({v.x, v.y}); }

// The store's values by type, in the order ints, floats, strings.
ordered_json DumpPrefs(const Platform::PreferenceStore& prefs) {
    // The store hands over plain JSON, which keeps its keys sorted. Going through text carries
    // that order into the ordered type, and a type with no values becomes an empty object, so all
    // three keys are present.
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
        // The solver alone supplies the motion values; status, stamina and health need a
        // controller on the same object and are left out without one.
        if (const auto* controller = crow->GetComponent<GameLogic::CrowController>()) {
            // This reference is used up before another key goes into state, because an ordered
            // object stores its entries in a vector and adding one may move them.
            ordered_json& out = state["crow"];
            out["status"] = std::string(GameLogic::CrowStatusName(controller->status()));
            out["stamina"] = controller->Stamina.value();
            out["health"] = controller->Health.value();
        }
    }
    if (auto* camera = Platform::Camera::FindMain(scene)) {
        state["camera"] = {{"position", Pair(camera->transform().position().xy())},
                           {"size", camera->orthographicSize}};
    }
    if (const auto* manager = scene.FindComponent<MountainManager>()) {
        // In list order, as the manager found them on its first frame.
        ordered_json mountains = ordered_json::array();
        // Objects without a mountain controller are skipped, so positions in this array need not
        // match positions in the manager's list.
        for (const Platform::SceneObject* object : manager->Mountains())
            if (const auto* mountain = object->GetComponent<GameLogic::MountainController>())
                mountains.push_back({{"index", mountain->GetMountainIndex()},
                                     {"lit", mountain->IsActive()},
                                     {"need", mountain->GetLightNeeded()}});
        state["mountains"] = std::move(mountains);
    }
    if (const auto* ui = scene.FindComponent<GameLogic::UIManager>()) {
        // The home screen, then the screens and popups in the order the flow builds them.
        ordered_json screens = ordered_json::array();
        // Entries may be null, hence the test before asking whether the screen is active.
        for (const Platform::SceneObject* screen : ui->ScreensAndPopups())
            if (screen && screen->activeInHierarchy()) screens.push_back(screen->name());
        state["screens"] = std::move(screens);
        // A missing label becomes null, which differs from a label whose text is empty.
        const auto label = [](const Platform::Text* text) { return text ? ordered_json(text->text()) : ordered_json(); };
        state["hud"] = {{"lightCount", label(ui->LightCountText())},
                        {"banner", ui->banner() ? ordered_json(*ui->banner()) : ordered_json()},
                        {"numberText", label(ui->NumberText())}};
    }
    return state;
}

}  // namespace Quillfen::App

#pragma once
// The game as it ships: the default world with its screens, on a store that an earlier run may
// have saved, played like a player would (taps routed through the UI, the joystick, frames of
// 1/60 s) on recording audio and haptics. What the player sees comes from the state dump.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "camera/CameraSpringFollow.h"
#include "crow/CrowController.h"
#include "crow/CrowPhysicsSolver.h"
#include "crow/GameplayManager.h"
#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "game/StateDump.h"
#include "platform/RecordingEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "ui/GameHud.h"
#include "ui/UIManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace DuskCrowTest {

// What a returning player's earlier run saved, in the store's own form.
inline std::string SavedStore(const std::string& ints, const std::string& strings = "") {
    return R"({"ints": {"user_login_key": 1)" + (ints.empty() ? "" : ", " + ints) + R"(}, "strings": {)" + strings +
           "}}";
}

class FlowWorld : public ::testing::Test, protected RecordingEngine {
protected:
    FlowWorld() { Quillfen::GameLogic::RegisterGameComponents(registry); }

    // Starts the game on `saved` (nothing: a new player) and runs its first frame.
    void Boot(const std::string& saved = "") {
        Platform::EngineSettings settings = GameAssets();
        settings.prefersReducedMotion = deviceReducedMotion;
        settings.deviceLanguages = deviceLanguages;
        Start(settings, saved);
        // Loaded as the front ends load it.
        const std::optional<Platform::LoadResult> result = Quillfen::GameLogic::LoadGameScene(
            *engine, registry, std::string(DUSKCROW_ASSET_DIR) + "/scenes/world.json");
        ASSERT_TRUE(result) << (log.Lines().empty() ? "" : log.Lines().back().text);
        templates = result->templates;
        input = std::make_unique<Platform::UIInput>(engine->scene());
        ui = Quillfen::GameLogic::UIManager::Instance;
        gameHud = Find<Quillfen::UI::GameHud>();
        crow = Find<Quillfen::GameLogic::CrowController>();
        solver = Find<Quillfen::GameLogic::CrowPhysicsSolver>();
        joystick = Find<Platform::Joystick>();
        ASSERT_TRUE(ui && gameHud && crow && solver && joystick);
        Step();
    }

    template <class T>
    T* Find() const {
        return engine->scene().FindComponent<T>();
    }
    Platform::SceneObject* Object(const std::string& path) const { return engine->scene().Find(path); }
    template <class T>
    T* At(const std::string& path) const {
        Platform::SceneObject* object = Object(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // At most `seconds`; true once `done` holds.
    template <class Done>
    bool StepUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // A finger's press and release on the object's centre.
    Platform::TapResult Tap(const std::string& path) {
        Platform::SceneObject* object = Object(path);
        if (!object) {
            ADD_FAILURE() << "no object at " << path;
            return Platform::TapResult::NotShown;
        }
        return input->TapObject(*object);
    }

    nlohmann::ordered_json Dump() const { return Quillfen::GameLogic::DumpState(*engine); }
    std::vector<std::string> Screens() const { return Dump()["screens"].get<std::vector<std::string>>(); }
    Platform::PreferenceStore& prefs() const { return engine->prefs(); }

    Quillfen::GameLogic::MountainController& Mountain(const std::string& name) const {
        return *At<Quillfen::GameLogic::MountainController>("Mountains/" + name);
    }
    const std::string& Music() const {
        static const std::string none;
        const Platform::AudioSource* music = Quillfen::GameLogic::SoundManager::Instance->musicSource;
        return music && music->clip() ? music->clip()->name : none;
    }
    bool CameraFollows() const { return Find<Quillfen::GameLogic::CameraSpringFollow>()->IsFollowing(); }
    Platform::Vec2 CameraAt() const { return Platform::Camera::main()->transform().position().xy(); }
    float GroupAlpha(const std::string& path) const { return At<Platform::CanvasGroup>(path)->alpha; }

    // From the home screen: the start button, then until the crow flies (0.3 s later).
    void StartFlightFromHome() {
        ASSERT_EQ(Tap("UI/Screens/HomeScreen/StartButton"), Platform::TapResult::Reached);
        ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 1.0f));
    }
    // Until encounters count: just past the three seconds after the take-off.
    void FlyPastTheGrace() {
        ASSERT_TRUE(StepUntil([this] { return crow->FlyTime() > 3.05f; }, 4.0f));
    }
    // Puts the crow straight onto a mountain's dock; the trigger is met in the next step.
    void PutCrowOnDock(const std::string& mountain) { crow->SetPosition(Mountain(mountain).GetDockPosition()); }

    bool deviceReducedMotion = false;  // the device's own setting, for the next Boot
    std::string deviceLanguages;       // the device's languages, for the next Boot ("": none known)
    std::unique_ptr<Platform::UIInput> input;
    Quillfen::GameLogic::UIManager* ui = nullptr;
    Quillfen::UI::GameHud* gameHud = nullptr;
    Quillfen::GameLogic::CrowController* crow = nullptr;
    Quillfen::GameLogic::CrowPhysicsSolver* solver = nullptr;
    Platform::Joystick* joystick = nullptr;
};

}  // namespace DuskCrowTest

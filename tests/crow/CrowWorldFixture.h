/*
 * Builds a scene as JSON text, loads it into a recording engine and gives tests short ways to
 * reach and question the result. Mountain and Label write the repeated parts, WorldScene joins
 * them with the rest, and the fixture's constructor prepares the engine, the component types and
 * the scene checks before Load reads the text. Load also looks up the components that tests use,
 * so it must run before those pointers are touched. Components refer to each other by object path,
 * so renaming an object means changing the paths that lead to it as well.
 */
#pragma once
// A small world to fly in, loaded from a scene file as the game loads its own: the crow (solver,
// controller, collider, light, picture with animator), the joystick, three mountains with
// labels (indices 1, 2, 3 needing 0, 10 and 20 light), a monster, the play control, the
// screens' stand-in (a home screen with its power box, the power bar with the count-down label,
// the win, failure and ending popups) and the sound channels, on recording audio and haptics devices. The crow's
// data asset holds the defaults (10, 10, 5).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "crow/CrowController.h"
#include "crow/CrowPhysicsSolver.h"
#include "crow/GameplayManager.h"
#include "game/GameComponents.h"
#include "game/StateDump.h"
#include "platform/FreshFolder.h"
#include "platform/RecordingEngine.h"
#include "platform/input/Joystick.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/GameHud.h"
#include "ui/UIManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace DuskCrowTest {

// An asset folder of the test program's own, removed when it ends: the crow's data, two pictures
// for the label plates and the game's sounds.
inline std::string TestAssetRoot() {
    // Built before `root` and therefore destroyed after it, at program exit. Both are static, so
    // the files are copied on the first call and later calls share the same folder.
    static const TempFolder folder("duskcrow-crow-assets");
    static const std::string root = [] {
        namespace fs = std::filesystem;
        const fs::path& dir = folder.Path();
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "Art");
        // The stream is a temporary: it closes at the end of this statement, so the file is
        // complete on disk before the folder's path is handed out.
        std::ofstream(dir / "data" / "CrowData.json")
            << R"({"StaminaPerLightPoint": 10, "StaminaDrainRate": 10, "StaminaRecoveryRate": 5})";
        const fs::path art = fs::path(DUSKCROW_ASSET_DIR) / "Art";
        // These copies throw if a source file is missing. The throw leaves `root` unset, so the
        // next call runs the whole block again, and overwrite_existing lets it pass over files
        // that were already copied.
        fs::copy_file(art / "name_mountain_bg.png", dir / "Art" / "name_mountain_bg.png", fs::copy_options::overwrite_existing);
        fs::copy_file(art / "name_mountain_bg_lock.png", dir / "Art" / "name_mountain_bg_lock.png",
                      fs::copy_options::overwrite_existing);
        // `recursive` is needed even for a flat folder: given a directory and overwrite_existing
        // alone, fs::copy copies nothing. It also creates the Audio folder, which is not made
        // above.
        fs::copy(fs::path(DUSKCROW_ASSET_DIR) / "Audio", dir / "Audio",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return dir.string();
    }();
    return root;
}

inline Platform::EngineSettings TestEngineSettings() {
    Platform::EngineSettings settings;
    settings.assetRoot = TestAssetRoot();
    return settings;
}

inline std::string Mountain(const std::string& name, int index, int need, float x) {
    const std::string at = "Mountains/" + name + "/";
    return R"({"name": ")" + name + R"(", "tag": "Mountain", "transform": {"position": [)" + std::to_string(x) +
           R"(, -4]},
      "components": [{"type": "MountainController", "mountainIndex": )" + std::to_string(index) +
           R"(, "needLightPoints": )" + std::to_string(need) + R"(,
        "departurePoint": ")" + at + R"(Departure", "lightCircle": ")" + at + R"(LightCircle",
        "lightCircleParticle": ")" + at + R"(Particle", "mountainLight2D": ")" + at + R"(Glow", "targetRadius": 8}],
      "children": [
        {"name": "Departure", "transform": {"position": [0, 3]}},
        {"name": "LightCircle", "transform": {"position": [0, 0.5]}},
        {"name": "Particle", "transform": {"position": [0, 0.5]}},
        {"name": "Glow", "components": [{"type": "Light2D", "intensity": 0, "outerRadius": 0}]},
        {"name": "Dock", "tag": "MountainDock", "transform": {"position": [0, 0.5]},
         "components": [{"type": "Collider2D", "radius": 0.9, "isTrigger": true}]},
        {"name": "Discover", "tag": "MountainDiscover", "components": [{"type": "Collider2D", "radius": 6, "isTrigger": true}]}]})";
}

// `at` has no closing slash here because the label is itself a target: bgImage points to the Image
// on the label object, the other references to its children. `index` repeats the mountainIndex of
// the mountain the label belongs to, and `title` must not contain quotes or backslashes, since it
// is pasted in as it stands.
inline std::string Label(const std::string& name, int index, const std::string& title) {
    const std::string at = "Labels/" + name;
    return R"({"name": ")" + name + R"(", "tag": "MountainInfo",
      "components": [{"type": "RectTransform"}, {"type": "Image"},
                     {"type": "MountainInfo", "mountainIndex": )" + std::to_string(index) + R"(, "mountainName": ")" +
           title + R"(", "mountainNameText": ")" + at + R"(/Name", "lightCountText": ")" + at + R"(/Box/Count",
                      "lightInfoBox": ")" + at + R"(/Box", "bgImage": ")" + at + R"("}],
      "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                   {"name": "Box", "components": [{"type": "RectTransform"}],
                    "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";
}

// The crow starts far from every trigger area, at (0, 20). `extraLabels` go after the three.
inline std::string WorldScene(const std::string& extraLabels = "") {
    // `extraLabels` follows the third label with no separator, so a non-empty value must begin
    // with a comma, as in ",\n" + Label(...). The mountains stand at x 0, 30 and -30, so their
    // Discover circles of radius 6 do not overlap. The first one, centred at y -4, reaches up to y
    // 2, while the crow's collider at its start ends at 20 - 0.4 = 19.6. The names under
    // "templates" are the ones the MountainManager and UIManager fields refer to and must change
    // together with them.
    return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 10}]},
    {"name": "Crow", "tag": "Player", "transform": {"position": [0, 20]},
     "components": [
       {"type": "CrowPhysicsSolver", "thrustCurve": 0, "dragCurve": 0, "liftCurve": 0},
       {"type": "CrowController", "spriteRenderer": "Crow/Body", "flyControl": "Crow", "animator": "Crow/Body",
        "light2D": "Crow", "collectBurst": "Crow/Burst", "fadeSpeed": 0.7,
        "lightOuterRadiusCurve": {"linear": true, "keys": [[0, 1], [1, 5]]},
        "StaminaConsumptionCurve": {"linear": true, "keys": [[0, 0.5], [1, 1]]},
        "FlappingStrengthCurve": {"linear": true, "keys": [[0, 0], [1, 2]]}},
       {"type": "Rigidbody2D"},
       {"type": "Collider2D", "radius": 0.4, "isTrigger": true},
       {"type": "Light2D", "outerRadius": 5}],
     "children": [{"name": "Body", "components": [{"type": "SpriteRenderer"}, {"type": "Animator"}]},
                  {"name": "Burst", "components": [{"type": "ParticleEffect", "playOnAwake": false, "loop": false,
                                                    "rate": 0, "burst": 5}]}]},
    {"name": "Joystick", "components": [{"type": "Joystick", "listeners": ["Crow"]}]},
    {"name": "Mountains", "children": [)" +
           Mountain("First", 1, 0, 0) + ",\n" + Mountain("Second", 2, 10, 30) + ",\n" + Mountain("Third", 3, 20, -30) +
           R"(]},
    {"name": "Labels", "children": [)" +
           Label("FirstLabel", 1, "残阳峰") + ",\n" + Label("SecondLabel", 2, "孤松岭") + ",\n" +
           Label("ThirdLabel", 3, "星落崖") + extraLabels + R"(]},
    {"name": "Monster", "tag": "Enemy", "transform": {"position": [50, 50]},
     "components": [{"type": "Collider2D", "radius": 0.5, "isTrigger": true}]},
    {"name": "World", "components": [{"type": "MountainManager", "mountainRoot": "Mountains", "mountainInfoRoot": "Labels",
                                      "mountainUnlockEffect": "Unlock"}]},
    {"name": "Gameplay", "components": [{"type": "GameplayManager", "crow": "Crow", "crowController": "Crow"}]},
    {"name": "Audio", "components": [{"type": "SoundManager", "musicSource": "Audio/Music", "sfxSource": "Audio/Effects",
        "openMountain": "Audio/open_mountain", "birdDie": "Audio/bird_die", "lightCollect": "Audio/light_collect"}],
     "children": [{"name": "Music", "components": [{"type": "AudioSource"}]},
                  {"name": "Effects", "components": [{"type": "AudioSource"}]}]},
    {"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"},
       {"type": "UIManager", "screenRoot": "UI/Screens", "popupRoot": "UI/Popups", "homeScreen": "UI/Screens/Home",
        "homeScreenScript": "UI/Screens/Home",
        "winScreenPrefab": "WinScreen", "failScreenPrefab": "FailScreen", "gameEndPrefab": "GameEndScreen"},
       {"type": "GameHud", "powerBar": "UI/PowerBar", "numberText": "UI/PowerBar/Number"}],
     "children": [
       {"name": "Screens", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Home", "components": [{"type": "RectTransform"},
                                                     {"type": "HomeScreen", "powerBox": "UI/Screens/Home/PowerBox"}],
                      "children": [{"name": "PowerBox", "components": [{"type": "RectTransform"}]}]}]},
       {"name": "Popups", "components": [{"type": "RectTransform"}]},
       {"name": "PowerBar", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}],
  "templates": {"Unlock": {"components": [{"type": "UnlockEffect", "lifetime": 1}]},
                "WinScreen": {"components": [{"type": "RectTransform"}]},
                "FailScreen": {"components": [{"type": "RectTransform"}]},
                "GameEndScreen": {"components": [{"type": "RectTransform"}]}}})";
}

// The engine base is protected, so tests written with TEST_F can use its members directly.
// GoogleTest makes a new fixture object for each test, so no test inherits another's world.
class CrowWorld : public ::testing::Test, protected RecordingEngine {
protected:
    CrowWorld() {
        Start(TestEngineSettings());
        Quillfen::GameLogic::RegisterGameComponents(registry);
        // Added once here, not in Load, so that a test loading twice does not add them twice.
        loader.AddValidator(&MountainManager::CheckScene);
        loader.AddValidator(&Quillfen::GameLogic::GameplayManager::CheckScene);
    }

    // Loads the world; a test may first change the saved progress.
    void Load(const std::string& scene = WorldScene()) {
        // A fatal assertion leaves only Load, not the test that called it: after a failed first
        // load the test body goes on with null pointers unless it checks for the failure.
        ASSERT_TRUE(LoadText(scene, "world-test.json"));
        crow = engine->scene().FindComponent<Quillfen::GameLogic::CrowController>();
        solver = engine->scene().FindComponent<Quillfen::GameLogic::CrowPhysicsSolver>();
        ui = Quillfen::GameLogic::UIManager::Instance;
        hud = engine->scene().FindComponent<Quillfen::UI::GameHud>();
        joystick = engine->scene().FindComponent<Platform::Joystick>();
        // A scene passed in place of WorldScene must keep Crow/Body and a CrowController, because
        // these lookups are dereferenced at once.
        body = engine->scene().Find("Crow/Body")->GetComponent<Platform::SpriteRenderer>();
        animator = engine->scene().Find("Crow/Body")->GetComponent<Platform::Animator>();
        // Asked of the crow itself because the scene holds other Light2D components, the
        // mountains' glows.
        light = crow->GetComponent<Platform::Light2D>();
        Step();  // the first frame: the mountain network fills its lists
    }

    // What the player sees: the shown screens and popups, and the count-down label.
    std::vector<std::string> Screens() {
        return Quillfen::GameLogic::DumpState(*engine)["screens"].get<std::vector<std::string>>();
    }
    bool Shows(const std::string& screen) {
        // Kept in a variable so both iterators come from one vector; each call to Screens() builds
        // a new one.
        const std::vector<std::string> shown = Screens();
        return std::find(shown.begin(), shown.end(), screen) != shown.end();
    }
    std::string NumberText() {
        return Quillfen::GameLogic::DumpState(*engine)["hud"]["numberText"];
    }
    bool Visible(const std::string& path) { return engine->scene().Find(path)->activeInHierarchy(); }

    // The path must lead to the object that carries the collider, such as "Mountains/Second/Dock",
    // not to the mountain above it.
    Platform::Collider2D& Area(const std::string& path) {
        return *engine->scene().Find(path)->GetComponent<Platform::Collider2D>();
    }
    // Takes the mountain's own path, such as "Mountains/Second", where the controller sits.
    Quillfen::GameLogic::MountainController& MountainAt(const std::string& path) {
        return *engine->scene().Find(path)->GetComponent<Quillfen::GameLogic::MountainController>();
    }
    // Takes off and waits out the grace after the take-off, with frames of a binary-exact length
    // so the flight time is exact: 3.5 seconds.
    void FlyPastTheGrace() {
        crow->StartFly();
        // 14 frames of 0.25 make 3.5 with no rounding, so the exact comparison below holds; steps
        // of 0.1 would gather error. That comparison also fails if the flight clock missed a frame
        // or did not start from 0.
        for (int i = 0; i < 14; ++i) engine->Tick(0.25f);
        ASSERT_EQ(crow->FlyTime(), 3.5f);
    }
    int Haptics(Platform::HapticPreset preset) const {
        int count = 0;
        // Each match adds 1, since the comparison is evaluated before the +=. The count covers the
        // whole recorded list, so a test interested in one action should compare the numbers
        // before and after it.
        for (Platform::HapticPreset played : haptics.played()) count += played == preset;
        return count;
    }

    // Null until Load fills them, and not owned: they point at components held by the engine's
    // scene, so they must not be deleted here or used after their objects are gone.
    Quillfen::GameLogic::CrowController* crow = nullptr;
    Quillfen::GameLogic::CrowPhysicsSolver* solver = nullptr;
    Quillfen::GameLogic::UIManager* ui = nullptr;
    Quillfen::UI::GameHud* hud = nullptr;
    Platform::Joystick* joystick = nullptr;
    Platform::SpriteRenderer* body = nullptr;
    Platform::Animator* animator = nullptr;
    Platform::Light2D* light = nullptr;
};

}  // namespace DuskCrowTest

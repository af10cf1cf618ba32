#pragma once
// A small scene of the game's own components, written as scene-file text so the references and
// designer fields go through the loader as they do in the shipped world, with a main camera of
// 1280 x 720 pixels looking at the origin from z = -10, and the game's assets as its asset root.
// Frames are 1/60 s.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "platform/base/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"

namespace DuskCrowTest {

class ScreenScene : public ::testing::Test {
protected:
    static constexpr float dt = 1.0f / 60.0f;

    ScreenScene() {
        Quillfen::GameLogic::RegisterGameComponents(registry);
        Platform::EngineSettings settings;
        settings.assetRoot = DUSKCROW_ASSET_DIR;
        engine = std::make_unique<Platform::Engine>(settings);
    }

    // `objects` is the body of the file's "objects" array, `templates` that of its "templates"
    // object. The camera comes first.
    void Load(const std::string& objects, const std::string& templates = "") {
        const std::string text =
            R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                "components": [{"type": "Camera", "orthographicSize": 5}]})" +
            (objects.empty() ? "" : ", " + objects) + R"(], "templates": {)" + templates + "}}";
        const Platform::LoadResult result = Platform::SceneLoader(registry).LoadFromText(engine->scene(), text, "screens.json");
        ASSERT_TRUE(result.ok()) << result.error->ToString();
        library = result.templates;
    }

    Platform::SceneObject& Object(const std::string& path) const {
        Platform::SceneObject* object = engine->scene().Find(path);
        EXPECT_TRUE(object) << "no object at " << path;
        return *object;
    }
    template <class T>
    T& At(const std::string& path) const {
        T* component = Object(path).GetComponent<T>();
        EXPECT_TRUE(component) << "nothing of that kind at " << path;
        return *component;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Tick(dt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Platform::LogCapture log;
    Platform::ComponentRegistry registry;
    std::shared_ptr<const Platform::TemplateLibrary> library;  // outlives the scene built from it
    std::unique_ptr<Platform::Engine> engine;
};

}  // namespace DuskCrowTest

#pragma once
// The shipped world loaded into a fresh engine, for tests that read what the scene file puts there.
#include <string>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"

struct ShippedWorld {
    Platform::Engine engine{Settings()};
    Platform::ComponentRegistry registry;
    Platform::LoadResult loaded;

    ShippedWorld() {
        Quillfen::GameLogic::RegisterGameComponents(registry);
        loaded = Platform::LoadScene(engine.scene(), registry, std::string(DUSKCROW_ASSET_DIR) + "/scenes/world.json");
    }
    // Use as ASSERT_TRUE(world.Loaded()) so a broken scene file stops the test with its reason.
    ::testing::AssertionResult Loaded() const {
        if (loaded.ok()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << loaded.error->ToString();
    }

private:
    static Platform::EngineSettings Settings() {
        Platform::EngineSettings settings;
        settings.assetRoot = DUSKCROW_ASSET_DIR;
        return settings;
    }
};

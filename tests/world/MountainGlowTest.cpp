// A mountain's lanterns and halo against its light: hidden and still while dark, fading in
// with the light, breathing gently once it burns.
#include "world/MountainGlow.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/MountainController.h"

namespace Quillfen::GameLogic {
namespace {

constexpr float dt = 1.0f / 60.0f;

// The controller and the glow share one light, Peak/Glow. Tests command the controller and read
// the sprites' alpha, so they cover the whole path from light to glow. Lights carries the glow
// component and is also one of its sprites, while Halo has its own alpha of 0x80, that is 128/255.
class MountainGlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::ComponentRegistry registry;
        GameLogic::RegisterGameComponents(registry);
        const auto result = Platform::LoadSceneFromText(engine.scene(), registry, R"({"objects": [
            {"name": "Peak", "components": [{"type": "MountainController", "mountainIndex": 1, "targetRadius": 10,
                              "departurePoint": "Peak", "lightCircle": "Peak", "lightCircleParticle": "Peak",
                              "mountainLight2D": "Peak/Glow"}],
             "children": [
               {"name": "Glow", "components": [{"type": "Light2D", "intensity": 0, "outerRadius": 0}]},
               {"name": "Halo", "components": [{"type": "SpriteRenderer", "color": "#FFFFFF80"}]},
               {"name": "Lights", "components": [{"type": "SpriteRenderer"},
                   {"type": "MountainGlow", "mountainLight": "Peak/Glow", "glowSprites": ["Peak/Lights", "Peak/Halo"],
                    "flicker": 0.2}]}]}]})",
                                                        "peak.json");
        ASSERT_TRUE(result.ok()) << result.error->ToString();
        mountain = engine.scene().FindComponent<MountainController>();
        lights = engine.scene().Find("Peak/Lights")->GetComponent<Platform::SpriteRenderer>();
        halo = engine.scene().Find("Peak/Halo")->GetComponent<Platform::SpriteRenderer>();
        engine.Tick(dt);
    }
    // The lowest and highest alpha of a sprite over `seconds`.
    std::pair<float, float> AlphaRange(const Platform::SpriteRenderer* sprite, float seconds) {
        // The limits start at the wrong ends of the alpha range so that the first frame replaces
        // both. A span of 0 seconds runs no frame and returns {1, 0}.
        float low = 1, high = 0;
        for (float t = 0; t < seconds; t += dt) {
            // Sampling advances the engine, so tests also call this just to let time pass and drop
            // the result.
            engine.Tick(dt);
            low = std::min(low, sprite->color.a);
            high = std::max(high, sprite->color.a);
        }
        return {low, high};
    }

    Platform::Engine engine;
    MountainController* mountain = nullptr;
    Platform::SpriteRenderer* lights = nullptr;
    Platform::SpriteRenderer* halo = nullptr;
};

TEST_F(MountainGlowTest, ADarkMountainShowsNothingAndNothingMoves) {
    const auto [low, high] = AlphaRange(lights, 3);
    // Exact zeros over some 180 frames: the flicker must not show through while the light is out.
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(halo->color.a, 0);
}

TEST_F(MountainGlowTest, TheGlowFadesInWithTheLightAndThenBreathesBelowEachSpritesOwnAlpha) {
    mountain->TurnOnMountainLight(1);
    // Half of a one-second fade puts the alpha near 0.5, and a flicker of 0.2 can take that down
    // to about 0.4, hence the wide bounds.
    AlphaRange(lights, 0.5f);
    EXPECT_GT(lights->color.a, 0.3f) << "about half way in";
    EXPECT_LT(lights->color.a, 0.6f);
    // This brings the total to 1.1 seconds, so the fade is over before the breathing is measured.
    AlphaRange(lights, 0.6f);
    const auto [low, high] = AlphaRange(lights, 4);
    // The floor is the full alpha less the flicker's share: 1 - 0.2 = 0.8.
    EXPECT_GE(low, 0.8f - 1e-4f) << "a flicker takes at most its share";
    EXPECT_LE(high, 1.0f);
    // A constant alpha would pass both bounds above, so the movement needs a check of its own.
    EXPECT_GT(high - low, 0.05f) << "a burning light is not still";
    const auto [haloLow, haloHigh] = AlphaRange(halo, 4);
    // The same share applied to the halo's own alpha: 128/255 is about 0.502 at most, and 0.8 of
    // it about 0.402 at least.
    EXPECT_GE(haloLow, 0.8f * 128 / 255 - 1e-3f);
    EXPECT_LE(haloHigh, 128.0f / 255 + 1e-3f) << "the scene's alpha is the most it shows";
    mountain->TurnOffMountainLight(0);
    // The turn-off changes the light at once, and the sprites get one frame to follow it.
    engine.Tick(dt);
    EXPECT_EQ(lights->color.a, 0);
}

}  // namespace
}  // namespace Quillfen::GameLogic

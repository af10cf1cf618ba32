// Ambience: the cloud generator's first delay and later waits on game time, and sprites that
// stay upright under a turning parent.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "platform/base/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleEffect.h"
#include "world/CloudGenerator.h"
#include "world/KeepSpriteUpright.h"
#include "world/MonsterController.h"

namespace {

using Platform::Vec3;

constexpr float KFrame = 1.0f / 60.0f;

Platform::EngineSettings Seeded(std::uint64_t seed) {
    Platform::EngineSettings settings;
    settings.seed = seed;
    return settings;
}

// ---- Clouds ---------------------------------------------------------------------------------

// The effect neither plays on activation nor emits, so what a test sees of it is only the
// generator's doing: when its object comes on, and each Play (emitting for a short burst).
constexpr const char* KCloudScene = R"({"objects": [
  {"name": "Clouds", "components": [{"type": "CloudGenerator", "cloudEffect": "Clouds/Bank"}],
   "children": [{"name": "Bank", "active": false,
                 "components": [{"type": "ParticleEffect", "playOnAwake": false, "loop": false, "duration": 0.5,
                                 "rate": 0}]}]}]})";

struct CloudRun {
    float activated = -1;       // seconds of game time
    std::uint64_t activatedFrame = 0;
    std::vector<float> played;  // seconds of game time of each Play
};

// Runs `seconds` of frames; `pauseFrames` frames at time scale 0 are spent first.
CloudRun RunClouds(std::uint64_t seed, float seconds, int pauseFrames = 0) {
    Platform::Engine engine(Seeded(seed));
    Platform::ComponentRegistry registry;
    Quillfen::GameLogic::RegisterGameComponents(registry);
    const Platform::LoadResult loaded = Platform::LoadSceneFromText(engine.scene(), registry, KCloudScene, "clouds.json");
    EXPECT_TRUE(loaded.ok()) << loaded.error->ToString();
    Platform::SceneObject& bank = *engine.scene().Find("Clouds/Bank");
    const auto* effect = bank.GetComponent<Platform::ParticleEffect>();
    CloudRun run;
    engine.Tick(KFrame);
    Platform::Time::SetTimeScale(0);
    for (int i = 0; i < pauseFrames; ++i) engine.Tick(KFrame);
    Platform::Time::SetTimeScale(1);
    bool wasEmitting = false;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        engine.Tick(KFrame);
        if (run.activated < 0 && bank.activeSelf()) {
            run.activated = Platform::Time::time();
            run.activatedFrame = Platform::Time::frameCount();
            EXPECT_FALSE(effect->IsEmitting()) << "activation alone does not replay the effect";
        }
        if (effect->IsEmitting() && !wasEmitting) run.played.push_back(Platform::Time::time());
        wasEmitting = effect->IsEmitting();
    }
    return run;
}

TEST(CloudGeneratorTest, TheFirstCloudComesTenToSixtySecondsInAndLaterOnesEveryHundredToOneEighty) {
    constexpr float KSlack = KFrame + 1e-4f;  // a due time lands on the first frame at or after it
    std::vector<float> firsts, waits;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const CloudRun run = RunClouds(seed, 60 + 3 * 180 + 1);
        ASSERT_GE(run.activated, 10.0f) << "seed " << seed;
        ASSERT_LE(run.activated, 60.0f + KSlack) << "seed " << seed;
        ASSERT_GE(run.played.size(), 3u) << "seed " << seed;
        float previous = run.activated;
        for (float at : run.played) {
            EXPECT_GE(at - previous, 100.0f - KSlack) << "seed " << seed;
            EXPECT_LE(at - previous, 180.0f + KSlack) << "seed " << seed;
            waits.push_back(at - previous);
            previous = at;
        }
        firsts.push_back(run.activated);
    }
    // Drawn over the ranges, not one fixed delay.
    EXPECT_LT(*std::min_element(firsts.begin(), firsts.end()), 25.0f);
    EXPECT_GT(*std::max_element(firsts.begin(), firsts.end()), 45.0f);
    EXPECT_LT(*std::min_element(waits.begin(), waits.end()), 120.0f);
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()), 160.0f);
}

TEST(CloudGeneratorTest, TheSameSeedGivesTheSameCloudsAndAPauseStretchesTheWait) {
    const CloudRun first = RunClouds(4, 300);
    const CloudRun again = RunClouds(4, 300);
    EXPECT_EQ(again.activated, first.activated);
    EXPECT_EQ(again.played, first.played);

    // Thirty seconds of paused frames right after the start: the game clock and the delays stand
    // still meanwhile, so everything comes as much later in frames and at the same game time.
    const CloudRun paused = RunClouds(4, 300, 1800);
    EXPECT_EQ(paused.activatedFrame, first.activatedFrame + 1800);
    EXPECT_EQ(paused.activated, first.activated);
    EXPECT_EQ(paused.played, first.played);
}

TEST(CloudGeneratorTest, WithoutAnEffectItSaysSoAndRunsOn) {
    Platform::LogCapture log;
    Platform::Engine engine;
    Platform::SceneObject& object = engine.scene().CreateObject("Clouds");
    object.AddComponent<CloudGenerator>();
    for (int i = 0; i < 61 * 60; ++i) engine.Tick(KFrame);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "CloudGenerator on 'Clouds' has no cloudEffect: no clouds"));
}

// ---- Upright sprites ------------------------------------------------------------------------

TEST(KeepSpriteUprightTest, ItStaysAtWorldRotationZeroUnderTurnedParentsAndFollowsTheirPlacement) {
    struct Case {
        float grandparent, parent, own;  // degrees
    };
    for (auto [grandparent, parent, own] :
         {Case{0, 90, 0}, Case{0, -135, 20}, Case{30, 60, 0}, Case{200, 725, -45}, Case{0, 0, 15}}) {
        Platform::Engine engine;
        Platform::SceneObject& top = engine.scene().CreateObject("Top");
        top.transform().SetLocalRotation(grandparent);
        Platform::SceneObject& holder = engine.scene().CreateObject("Holder", &top);
        holder.transform().SetLocalRotation(parent);
        Platform::SceneObject& picture = engine.scene().CreateObject("Picture", &holder);
        picture.transform().SetLocalPosition({1, 0, 0});
        picture.transform().SetLocalRotation(own);
        picture.AddComponent<KeepSpriteUpright>();
        engine.Tick(KFrame);
        EXPECT_NEAR(picture.transform().rotation(), 0.0f, 1e-4f) << grandparent << " " << parent << " " << own;
        EXPECT_NEAR(picture.transform().right().x, 1.0f, 1e-5f);
        // Still carried around by the parent: one unit along the parent's turned axis.
        const Platform::Vec2 along = Platform::DirectionOf(grandparent + parent);
        EXPECT_NEAR(picture.transform().position().x, along.x, 1e-4f);
        EXPECT_NEAR(picture.transform().position().y, along.y, 1e-4f);
    }
}

TEST(KeepSpriteUprightTest, APictureOnARoamingMonsterStaysUprightEveryFrameWhileTheMonsterTurns) {
    Platform::Engine engine(Seeded(9));
    Platform::SceneObject& body = engine.scene().CreateObject("Monster");
    auto& monster = body.AddComponent<Quillfen::GameLogic::MonsterController>();
    monster.directionChangeInterval = 0.5f;
    monster.FlyAround({0, 0, 0});
    Platform::SceneObject& face = engine.scene().CreateObject("Face", &body);
    face.AddComponent<KeepSpriteUpright>();
    std::vector<float> turns;
    for (int frame = 0; frame < 600; ++frame) {
        engine.Tick(KFrame);
        ASSERT_NEAR(face.transform().rotation(), 0.0f, 1e-4f) << "frame " << frame;
        if (turns.empty() || turns.back() != body.transform().rotation()) turns.push_back(body.transform().rotation());
    }
    EXPECT_GT(turns.size(), 10u) << "the monster did turn meanwhile";
}

}  // namespace

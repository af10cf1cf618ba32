// A light point taken by the crow: only a flying crow takes it, and the taking runs the HUD's
// collect start, the return to the pool and the crow's gain in that order.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics2d/Rigidbody2D.h"
#include "world/LightPointFixture.h"

namespace {

using DuskCrowTest::Box;
using DuskCrowTest::LightPointWorld;
using DuskCrowTest::ZoneSetup;
using Quillfen::GameLogic::CrowStatus;

class LightPointCollectTest : public LightPointWorld {
protected:
    // A zone that never places points of its own holds the ones the tests put on the crow.
    void LoadHolder() { ASSERT_NO_FATAL_FAILURE(LoadZones({ZoneSetup{"Holder", {60, 60}, Box(1, 1)}})); }
    LightPointController* PlaceOnCrow() {
        return pool().Allocate(crow->transform().position(), 0, &At("Zones/Holder"));
    }
    bool IsLive(LightPointController* point) {
        return point->gameObject().activeInHierarchy() && point->gameObject().parent() == &At("Zones/Holder");
    }
};

TEST_F(LightPointCollectTest, OnlyAFlyingCrowTakesAPoint) {
    ASSERT_NO_FATAL_FAILURE(LoadHolder());
    ASSERT_EQ(crow->status(), CrowStatus::Dead) << "the crow waits dead until the first flight";

    struct Case {
        const char* state;
        void (*enter)(Quillfen::GameLogic::CrowController&);
        bool taken;
    };
    const Case cases[] = {
        {"dead", [](Quillfen::GameLogic::CrowController&) {}, false},
        {"resting", [](Quillfen::GameLogic::CrowController& c) { c.StartRest(); }, false},
        {"docking", [](Quillfen::GameLogic::CrowController& c) { c.StartDocking({0, 30, 0}, nullptr); }, false},
        // A point already under the crow entered earlier and is not entered again; a new one is.
        {"flying", [](Quillfen::GameLogic::CrowController& c) { c.StartFly(); }, true},
    };
    std::vector<LightPointController*> untouched;
    for (const Case& c : cases) {
        c.enter(*crow);
        LightPointController* point = PlaceOnCrow();
        ASSERT_NE(point, nullptr);
        Step(2);
        EXPECT_EQ(!IsLive(point), c.taken) << c.state;
        EXPECT_EQ(SavedLight(), c.taken ? 1 : 0) << c.state;
        if (!c.taken) untouched.push_back(point);
    }
    for (LightPointController* point : untouched) EXPECT_TRUE(IsLive(point));

    // A moving body without a crow's controller passes through.
    Platform::SceneObject& stranger = engine->scene().CreateObject("Stranger");
    stranger.transform().SetPosition({60, 60, 0});
    stranger.AddComponent<Platform::Rigidbody2D>();
    stranger.AddComponent<Platform::Collider2D>().SetCircle(0.5f);
    LightPointController* point = pool().Allocate({60, 60, 0}, 0, &At("Zones/Holder"));
    Step(2);
    EXPECT_TRUE(IsLive(point));
    EXPECT_EQ(SavedLight(), 1);
}

// Sounds pass through to a recorder; a test may look at the world the moment one starts. It
// outlives every engine, so sources may close their voices on it whenever they go.
class WatchingDevice final : public Platform::AudioDevice {
public:
    Voice OpenVoice() override { return record.OpenVoice(); }
    void CloseVoice(Voice voice) override { record.CloseVoice(voice); }
    void Play(Voice voice, const Platform::AudioClipHandle& clip, float volume, bool loop) override {
        record.Play(voice, clip, volume, loop);
    }
    void Stop(Voice voice) override { record.Stop(voice); }
    void SetVolume(Voice voice, float volume) override { record.SetVolume(voice, volume); }
    void SetLoop(Voice voice, bool loop) override { record.SetLoop(voice, loop); }
    bool IsPlaying(Voice voice) const override { return record.IsPlaying(voice); }
    void PlayOneShot(Voice voice, const Platform::AudioClipHandle& clip, float volume) override {
        record.PlayOneShot(voice, clip, volume);
        if (onOneShot && clip) onOneShot(clip->name);
    }

    Platform::AudioRecordingDevice record;
    std::function<void(const std::string&)> onOneShot;
};

TEST_F(LightPointCollectTest, TheHudStartsFirstThenThePointReturnsThenTheCrowGains) {
    static WatchingDevice device;
    Platform::ScopedAudioDevice watching(device);
    ASSERT_NO_FATAL_FAILURE(LoadHolder());
    crow->StartFly();
    crow->Stamina = 50.0f;
    LightPointController* point = PlaceOnCrow();
    ASSERT_NE(point, nullptr);

    // What each step found: the HUD's sound, the crow's first write (its stamina jumps; a
    // physics step only drains a little) and the crow's own sound, its last step.
    struct Moment {
        std::string what;
        bool pointLive;
        bool pointInPool;
        int savedLight;
    };
    std::vector<Moment> moments;
    auto look = [&](std::string what) {
        moments.push_back({std::move(what), IsLive(point), point->gameObject().parent() == pool().poolRoot, SavedLight()});
    };
    device.onOneShot = look;
    float last = crow->Stamina.value(), jump = 0;
    const Platform::Subscription jumps = crow->Stamina.Changed.Subscribe([&](const float& stamina) {
        if (stamina > last + 1) {
            jump = stamina - last;
            look("stamina");
        }
        last = stamina;
    });
    Step(2);
    device.onOneShot = nullptr;

    ASSERT_EQ(moments.size(), 3u);
    EXPECT_EQ(moments[0].what, "Audio/light_collect_fly");
    EXPECT_TRUE(moments[0].pointLive) << "the HUD starts while the point is still in its zone";
    EXPECT_EQ(moments[1].what, "stamina");
    EXPECT_FALSE(moments[1].pointLive);
    EXPECT_TRUE(moments[1].pointInPool) << "back in the pool before the crow gains";
    EXPECT_EQ(moments[1].savedLight, 0);
    EXPECT_EQ(moments[2].what, "Audio/light_collect");
    EXPECT_EQ(moments[2].savedLight, 1);
    EXPECT_TRUE(At("Zones/Holder").children().empty());
    EXPECT_EQ(pool().IdleCount(), 1u);
    EXPECT_NEAR(jump, 10.0f, 1e-4) << "the crow's stamina per light point";
}

TEST_F(LightPointCollectTest, ASecondManagerGivesWayToTheFirst) {
    ASSERT_NO_FATAL_FAILURE(LoadHolder());
    LightPointManager* first = LightPointManager::Instance;
    Platform::SceneObject& other = engine->scene().CreateObject("OtherPool");
    other.AddComponent<LightPointManager>();
    EXPECT_EQ(LightPointManager::Instance, first);
    EXPECT_TRUE(other.IsDestroyed());
}

}  // namespace

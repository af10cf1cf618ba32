// The dump's view of the sky and of what the run played, on the shipped world 25 s into the
// full-game script: the first mountain lit, light taken, the game music on.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/RunnerRun.h"
#include "platform/base/Log.h"

namespace Quillfen::App {
namespace {

using nlohmann::json;

class StateDumpWorldTest : public DuskCrowTest::RunnerRun {
protected:
    StateDumpWorldTest() : RunnerRun("duskcrow-dump-world-") {}
};

TEST_F(StateDumpWorldTest, ListsTheSkyTheSoundsAndHapticsWithTheirTimesTheMusicAndTheCrowsLight) {
    options.frames = 25 * 60;
    options.script = std::string(DUSKCROW_ASSET_DIR) + "/scripts/full-game.json";
    const json state = Run();
    ASSERT_FALSE(state.is_null());

    ASSERT_FALSE(state["monsters"].empty());
    EXPECT_TRUE(state["monsters"][0]["name"].is_string());
    EXPECT_EQ(state["monsters"][0]["position"].size(), 2u);
    ASSERT_FALSE(state["storyMarkers"].empty());
    const json& marker = state["storyMarkers"][0];
    EXPECT_EQ(marker["story"], 1);
    EXPECT_EQ(marker["position"].size(), 2u);
    EXPECT_EQ(marker["shown"], false) << "the first flight has not passed it yet";
    EXPECT_GT(state["lightPoints"].size(), 4u);

    // The crow's light follows its stamina, below the full radius once it has flown a while.
    const float radius = state["crow"]["lightRadius"].get<float>();
    EXPECT_GT(radius, 3.6f);
    EXPECT_LT(radius, 10.5f);

    // Home music at start-up, game music from the intro's flight, then the mountain and the light.
    const json& sounds = state["sounds"];
    ASSERT_GE(sounds.size(), 4u);
    EXPECT_EQ(sounds[0]["clip"], "Audio/music_home");
    EXPECT_EQ(sounds[1]["clip"], "Audio/music_game");
    double last = 0;
    bool collected = false;
    for (const json& sound : sounds) {
        EXPECT_GE(sound["t"].get<double>(), last) << "in the order they started";
        last = sound["t"].get<double>();
        collected = collected || sound["clip"] == "Audio/light_collect";
    }
    EXPECT_TRUE(collected);
    EXPECT_LE(last, 25.0);
    ASSERT_FALSE(state["haptics"].empty());
    EXPECT_EQ(state["haptics"][0]["effect"], "Success") << "lighting the first mountain";
    EXPECT_GT(state["haptics"][0]["t"].get<double>(), 5.0);
    EXPECT_EQ(state["music"], "Audio/music_game");
}

}  // namespace
}  // namespace Quillfen::App

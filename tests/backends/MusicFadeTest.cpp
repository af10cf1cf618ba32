/*
 * Checks the fade as a plain function of elapsed time: both gains are linear and add up to one.
 */
#include "backends/openal/MusicFade.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(MusicFadeTest, RampsFromSilenceToFullAndBackOverTheFade) {
    struct Case {
        float elapsed;
        float in;
    };
    const float t = MusicFade::KSeconds;
    // Times outside the fade, such as -1 and 10, hold the nearest end value.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{t / 4, 0.25f}, Case{t / 2, 0.5f}, Case{t, 1}, Case{10, 1}}) {
        EXPECT_NEAR(MusicFade::In(c.elapsed), c.in, 1e-5f) << c.elapsed;
        EXPECT_NEAR(MusicFade::Out(c.elapsed), 1 - c.in, 1e-5f) << c.elapsed;
    }
    EXPECT_FALSE(MusicFade::Done(t * 0.99f));
    EXPECT_TRUE(MusicFade::Done(t));
}

}  // namespace
}  // namespace Platform

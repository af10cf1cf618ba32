#pragma once
// The short ramp that keeps music from clicking: a looping clip that starts, stops or gives way to
// another rises from silence or sinks into it over a few frames instead of jumping.
namespace Platform {

struct MusicFade {
    static constexpr float KSeconds = 0.04f;

    // Share of the full gain `elapsed` seconds into a fade-in, 0 to 1; a fade-out is its mirror.
    static float In(float elapsed) {
        if (elapsed <= 0) return 0;
        return elapsed >= KSeconds ? 1 : elapsed / KSeconds;
    }
    static float Out(float elapsed) { return 1 - In(elapsed); }
    static bool Done(float elapsed) { return elapsed >= KSeconds; }
};

}  // namespace Platform

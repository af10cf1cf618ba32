#pragma once
// A haptics device that writes down the presets it was asked to play, for the tests and the
// headless runner, into room made up front: recording a game allocates nothing while it plays.
#include <cstddef>
#include <vector>

#include "platform/haptics/Haptics.h"
#include "platform/haptics/ScopedHapticsDevice.h"
#include "platform/time/Clock.h"

namespace Platform {

class HapticsRecordingDevice final : public HapticsDevice {
public:
    // A whole scripted game plays a few hundred; more only grows the lists.
    static constexpr std::size_t KReserved = 4096;

    HapticsRecordingDevice() {
        played_.reserve(KReserved);
        playedAt_.reserve(KReserved);
    }

    void Play(HapticPreset preset) override {
        played_.push_back(preset);
        const Clock* clock = Clock::Current();
        playedAt_.push_back(clock ? clock->time() : 0.0);
    }
    bool IsAvailable() const override { return available; }
    const std::vector<HapticPreset>& played() const { return played_; }
    // Seconds of game time of each played preset (0 with no clock running).
    const std::vector<double>& playedAt() const { return playedAt_; }
    void Clear() {
        played_.clear();
        playedAt_.clear();
    }

    bool available = true;  // false: as a phone that cannot vibrate (it still writes down)

private:
    std::vector<HapticPreset> played_;
    std::vector<double> playedAt_;
};

}  // namespace Platform

#pragma once
// A haptics device that writes down the presets it was asked to play, for the tests and the
// headless runner.
#include <vector>

#include "platform/Haptics.h"

namespace Platform {

class HapticsRecordingDevice final : public HapticsDevice {
public:
    void Play(HapticPreset preset) override { played_.push_back(preset); }
    const std::vector<HapticPreset>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

// Installs a device for the life of the scope and puts the previous one back.
class ScopedHapticsDevice {
public:
    explicit ScopedHapticsDevice(HapticsDevice& device) : previous_(Haptics::SetDevice(&device)) {}
    ~ScopedHapticsDevice() { Haptics::SetDevice(previous_); }
    ScopedHapticsDevice(const ScopedHapticsDevice&) = delete;
    ScopedHapticsDevice& operator=(const ScopedHapticsDevice&) = delete;

private:
    HapticsDevice* previous_;
};

}  // namespace Platform

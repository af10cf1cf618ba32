#pragma once
// A haptics device that passes every preset on to another device and writes it down as the
// recording device does, so that a page opened for tests can say what it vibrated.
#include "backends/headless/HapticsRecordingDevice.h"

namespace Platform {

class HapticsForwardingDevice final : public HapticsDevice {
public:
    explicit HapticsForwardingDevice(HapticsDevice& target) : target_(target) {}
    void Play(HapticPreset preset) override {
        record_.Play(preset);
        target_.Play(preset);
    }
    bool IsAvailable() const override { return target_.IsAvailable(); }
    const HapticsRecordingDevice& record() const { return record_; }

private:
    HapticsDevice& target_;
    HapticsRecordingDevice record_;
};

}  // namespace Platform

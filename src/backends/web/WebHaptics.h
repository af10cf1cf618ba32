#pragma once
// The phone's vibrations through navigator.vibrate; where the browser has none (every iPhone
// browser) it says so, and a preset quietly does nothing.
#include "platform/haptics/HapticsDevice.h"

namespace Platform::Web {

class WebHaptics final : public HapticsDevice {
public:
    WebHaptics();
    void Play(HapticPreset preset) override;
    bool IsAvailable() const override { return available_; }

private:
    bool available_;
};

}  // namespace Platform::Web

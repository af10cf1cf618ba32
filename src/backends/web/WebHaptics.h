#pragma once
// The phone's vibrations through navigator.vibrate; where the browser has none (iOS) a preset
// quietly does nothing.
#include "platform/haptics/HapticsDevice.h"

namespace Platform::Web {

class WebHaptics final : public HapticsDevice {
public:
    void Play(HapticPreset preset) override;
};

}  // namespace Platform::Web

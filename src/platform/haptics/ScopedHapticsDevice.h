#pragma once
#include "platform/haptics/Haptics.h"

namespace Platform {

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

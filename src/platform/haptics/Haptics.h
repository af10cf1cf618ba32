#pragma once
// Plays the haptic presets on the installed device; with none installed (the desktop) nothing
// vibrates.
#include "platform/haptics/HapticsDevice.h"

namespace Platform {

class Haptics {
public:
    Haptics() = delete;

    static void Play(HapticPreset preset);
    static void LightImpact() { Play(HapticPreset::LightImpact); }
    static void MediumImpact() { Play(HapticPreset::MediumImpact); }
    static void Success() { Play(HapticPreset::Success); }
    static void Warning() { Play(HapticPreset::Warning); }

    // Installs `device` (nullptr: none) and returns the one installed before.
    static HapticsDevice* SetDevice(HapticsDevice* device);
    static HapticsDevice* Device();
    // Whether anything can vibrate here: a device is installed and it can.
    static bool IsAvailable();
};

}  // namespace Platform

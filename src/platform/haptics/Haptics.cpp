/*
 * Sends each haptic preset to the one installed device, held as a plain pointer that whoever
 * installs it must keep alive until it is replaced.
 */
#include "platform/haptics/Haptics.h"

namespace Platform {
namespace {
HapticsDevice* current = nullptr;
}

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
    }
    // Reached only by a value outside the four presets, such as a cast integer.
    return "LightImpact";
}

void Haptics::Play(HapticPreset preset) {
    if (current) current->Play(preset);
}

HapticsDevice* Haptics::SetDevice(HapticsDevice* device) {
    // Handing the returned pointer back to SetDevice restores it, which lets scopes nest.
    HapticsDevice* previous = current;
    current = device;
    return previous;
}

HapticsDevice* Haptics::Device() { return current; }

bool Haptics::IsAvailable() { return current && current->IsAvailable(); }

}  // namespace Platform

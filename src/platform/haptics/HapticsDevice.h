#pragma once
// The phone's vibrations, by preset; how each one feels is the device's. A backend implements
// it (the phone's vibration call); the tests and the headless runner record instead.
namespace Platform {

enum class HapticPreset { LightImpact, MediumImpact, Success, Warning };

const char* HapticPresetName(HapticPreset preset);

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(HapticPreset preset) = 0;
    // False where the device cannot vibrate at all (a phone browser without a vibration call).
    virtual bool IsAvailable() const { return true; }
};

}  // namespace Platform

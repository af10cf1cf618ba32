/*
 * Each public call names one haptic preset and goes through PlayIfAllowed, the single place where
 * the player's switch is tested, so a vibration added the same way obeys it too.
 */
#include "audio/ShakeManager.h"

#include "platform/haptics/Haptics.h"
#include "progress/DataManager.h"

namespace {

void PlayIfAllowed(Platform::HapticPreset preset) {
    if (Quillfen::GameLogic::DataManager::GetShakeToggle()) Platform::Haptics::Play(preset);
}

}  // namespace

void ShakeManager::ShakeLight() { PlayIfAllowed(Platform::HapticPreset::LightImpact); }
void ShakeManager::ShakeMedium() { PlayIfAllowed(Platform::HapticPreset::MediumImpact); }
void ShakeManager::ShakeSuccess() { PlayIfAllowed(Platform::HapticPreset::Success); }
void ShakeManager::ShakeWarning() { PlayIfAllowed(Platform::HapticPreset::Warning); }

/*
 * Reads back what the current audio and haptics devices kept and turns it into two lists of named,
 * timed entries. RecordedFeedback asks one lookup per kind of device for its record; the lookup
 * tests the concrete type of the device now in use and gives null for one it does not know. A null
 * record leaves that list empty.
 */
#include "app/RecordedFeedback.h"

#include "backends/headless/AudioForwardingDevice.h"
#include "backends/headless/HapticsForwardingDevice.h"

namespace Quillfen::App {
namespace {

// The headless runner records; a page opened for tests forwards and records.
const Platform::AudioRecordingDevice* AudioRecord() {
    const Platform::AudioDevice& current = Platform::AudioDevice::Current();
    if (const auto* record = dynamic_cast<const Platform::AudioRecordingDevice*>(&current)) return record;
    if (const auto* forwarding = dynamic_cast<const Platform::AudioForwardingDevice*>(&current))
        return &forwarding->record();
    return nullptr;
}

// The device is a pointer here, and a null one fails both casts, so no device ends in null as
// well.
const Platform::HapticsRecordingDevice* HapticsRecord() {
    const Platform::HapticsDevice* current = Platform::Haptics::Device();
    if (const auto* record = dynamic_cast<const Platform::HapticsRecordingDevice*>(current)) return record;
    if (const auto* forwarding = dynamic_cast<const Platform::HapticsForwardingDevice*>(current))
        return &forwarding->record();
    return nullptr;
}

}  // namespace

GameLogic::PlayedFeedback RecordedFeedback() {
    GameLogic::PlayedFeedback played;
    // Stops are left out, so a clip that starts and is later stopped gives one entry, at its
    // start.
    if (const auto* audio = AudioRecord())
        for (const auto& event : audio->events())
            if (event.kind != Platform::AudioRecordingDevice::Event::Kind::Stop)
                played.sounds.push_back({{"clip", event.clip}, {"t", event.time}});
    // The names and times are parallel lists: index i in both belongs to the same effect.
    if (const auto* device = HapticsRecord())
        for (std::size_t i = 0; i < device->played().size(); ++i)
            played.haptics.push_back(
                {{"effect", Platform::HapticPresetName(device->played()[i])}, {"t", device->playedAt()[i]}});
    return played;
}

}  // namespace Quillfen::App

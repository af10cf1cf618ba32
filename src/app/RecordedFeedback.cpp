#include "app/RecordedFeedback.h"

#include "backends/headless/AudioRecordingDevice.h"
#include "backends/headless/HapticsRecordingDevice.h"

namespace Quillfen::App {

GameLogic::PlayedFeedback RecordedFeedback() {
    GameLogic::PlayedFeedback played;
    if (const auto* audio = dynamic_cast<const Platform::AudioRecordingDevice*>(&Platform::AudioDevice::Current()))
        for (const auto& event : audio->events())
            if (event.kind != Platform::AudioRecordingDevice::Event::Kind::Stop)
                played.sounds.push_back({{"clip", event.clip}, {"t", event.time}});
    if (const auto* device = dynamic_cast<const Platform::HapticsRecordingDevice*>(Platform::Haptics::Device()))
        for (std::size_t i = 0; i < device->played().size(); ++i)
            played.haptics.push_back(
                {{"effect", Platform::HapticPresetName(device->played()[i])}, {"t", device->playedAt()[i]}});
    return played;
}

}  // namespace Quillfen::App

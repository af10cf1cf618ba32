/*
 * Finds a sound by its asset path and describes it without decoding its samples. Clips are shared
 * through a table of weak pointers keyed by file, so callers own the clip and the table only finds
 * it while somebody holds it. The field helper connects this to serialized components, where a
 * clip is stored as its path.
 */
#include "platform/AudioClip.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "platform/AudioFile.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Platform {
namespace {

// Clips in use by file; a clip nobody holds any more is read again next time.
std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>>& LiveClips() {
    static std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}

}  // namespace

float AudioClip::Duration() const {
    // The division is done in double because a float holds whole numbers exactly only up to 2^24.
    // For example, 66150 frames at 44100 Hz give 1.5 seconds.
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frameCount) / sampleRate) : 0.0f;
}

AudioClipHandle AudioClip::Load(const Resources& assets, std::string_view path) {
    const std::optional<std::string> base = assets.ResolvePath(path);
    if (!base) return nullptr;
    // The .wav is tried first and wins when both exist. A .wav that is there but cannot be read
    // ends the search with null; the .ogg is not tried in its place.
    for (const auto& [extension, format] : {std::pair{".wav", AudioFormat::Wav}, std::pair{".ogg", AudioFormat::Ogg}}) {
        const std::string file = *base + extension;
        // With an error code the file test reports trouble as false instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        auto& live = LiveClips();
        if (const auto found = live.find(file); found != live.end())
            if (AudioClipHandle shared = found->second.lock()) return shared;
        std::string why;
        const std::optional<AudioInfo> info = AudioFile::ReadInfo(file, format, why);
        if (!info) {
            Log::Warning("cannot read the sound " + file + ": " + why);
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(path);
        clip->filePath = file;
        clip->format = format;
        clip->channels = info->channels;
        clip->sampleRate = info->sampleRate;
        clip->frameCount = info->frameCount;
        AudioClipHandle shared = std::move(clip);
        // Replaces an expired entry for the same file, if there is one.
        live[file] = shared;
        return shared;
    }
    return nullptr;
}

AudioClipHandle AudioClip::Load(std::string_view path) {
    const Resources* assets = Resources::Current();
    return assets ? Load(*assets, path) : nullptr;
}

void AudioClipField(Fields& fields, std::string_view name, AudioClipHandle& clip) {
    const std::string before = clip ? clip->name : std::string();
    std::string path = before;
    fields.Field(name, path);
    // An unchanged path leaves the handle alone, so passing over the field does not touch the
    // disk.
    if (path == before) return;
    if (path.empty()) {
        clip = nullptr;
        return;
    }
    AudioClipHandle loaded = AudioClip::Load(path);
    if (!loaded) Log::Error("no sound at '" + path + "' for the field " + std::string(name) + "; it stays silent");
    clip = std::move(loaded);
}

}  // namespace Platform

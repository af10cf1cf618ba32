#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "platform/audio/AudioFile.h"
#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

// Clips in use by file; a clip nobody holds any more is read again next time.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& LiveClips() {
    // Built on first use. The weak pointers never keep a clip alive; an expired entry stays until
    // a new clip for the same file overwrites it.
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

// The order is the preference: when both files exist for a path, the .wav is taken.
constexpr std::pair<const char*, AudioFormat> KFormats[] = {{".wav", AudioFormat::Wav}, {".ogg", AudioFormat::Ogg}};

// A silent stand-in for a sound whose file comes later, shared like a loaded clip.
AudioClipHandle AwaitedClip(const Resources& assets, std::string_view path, const std::string& base) {
    for (const auto& [extension, format] : KFormats) {
        const std::string file = base + extension;
        if (!assets.IsAwaited(file)) continue;
        auto& live = LiveClips();
        if (const auto found = live.find(file); found != live.end())
            if (AudioClipHandle shared = found->second.lock()) return shared;
        // Channels, sample rate and frame count are left at their defaults until Arrived reads
        // them from the file.
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(path);
        clip->filePath = file;
        clip->format = format;
        clip->awaited = true;
        live[file] = clip;
        return clip;
    }
    return nullptr;
}

}  // namespace

// Seconds, divided in double so that large frame counts keep their precision: 66150 frames at
// 44100 per second give 1.5. A rate of zero gives 0 and avoids the division.
float AudioClip::Duration() const {
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frameCount) / sampleRate) : 0.0f;
}

AudioClipHandle AudioClip::Load(const Resources& assets, std::string_view path, std::string* why) {
    std::string problem;
    AudioClipHandle clip = Find(assets, path, problem);
    // The caller's string is written only on failure; after a success it still holds what it held
    // before.
    if (!clip && why) *why = std::move(problem);
    return clip;
}

AudioClipHandle AudioClip::Load(std::string_view path, std::string* why) {
    if (const Resources* assets = Resources::Current()) return Load(*assets, path, why);
    if (why) *why = "no assets are loaded";
    return nullptr;
}

AudioClipHandle AudioClip::Find(const Resources& assets, std::string_view path, std::string& why) {
    if (std::optional<std::string> problem = Resources::PathProblem(path)) {
        why = "the path '" + std::string(path) + "' is refused: " + *problem;
        return nullptr;
    }
    // Dereferenced without a test, relying on the path having passed PathProblem above.
    const std::string base = *assets.ResolvePath(path);
    if (AudioClipHandle awaited = AwaitedClip(assets, path, base)) return awaited;
    for (const auto& [extension, format] : KFormats) {
        const std::string file = base + extension;
        std::error_code error;
        // The error_code form does not throw; a file that is missing or cannot be examined just
        // moves the search on to the next extension.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        auto& live = LiveClips();
        if (const auto found = live.find(file); found != live.end())
            if (AudioClipHandle shared = found->second.lock(); shared && !shared->awaited) return shared;
        std::optional<AudioInfo> info;
        // This check takes the asset path with its extension, not the resolved file. If it reports
        // damage, info stays empty and the failure below covers both cases.
        if (std::optional<std::string> damage = assets.ShippedFileProblem(std::string(path) + extension))
            why = std::move(*damage);
        else
            info = AudioFile::ReadInfo(file, format, why);
        // An unusable file ends the search: a broken .wav is reported even if an .ogg lies beside
        // it.
        if (!info) {
            why = "cannot use the sound " + file + ": " + why;
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(path);
        clip->filePath = file;
        clip->format = format;
        clip->channels = info->channels;
        clip->sampleRate = info->sampleRate;
        clip->frameCount = info->frameCount;
        live[file] = clip;
        return clip;
    }
    why = "no " + base + ".wav or .ogg";
    return nullptr;
}

void AudioClip::Arrived(const Resources& assets) {
    for (const auto& [file, held] : LiveClips()) {
        const std::shared_ptr<AudioClip> clip = held.lock();
        if (!clip || !clip->awaited || assets.IsAwaited(file)) continue;
        std::string why;
        const std::optional<AudioInfo> info = AudioFile::ReadInfo(file, clip->format, why);
        if (!info) {
            Log::Warning("cannot use the sound " + file + ": " + why + "; it stays silent");
            // The clip stays marked as awaited, so the next call tries the file again if someone
            // still holds it.
            continue;
        }
        clip->channels = info->channels;
        clip->sampleRate = info->sampleRate;
        clip->frameCount = info->frameCount;
        clip->awaited = false;
    }
}

// Visits only live clips with a file behind them; the local handle keeps each one alive during its
// visit.
void AudioClip::ForEachHeld(const std::function<void(const AudioClipHandle&)>& visit) {
    for (const auto& [file, held] : LiveClips())
        if (const AudioClipHandle clip = held.lock(); clip && !clip->awaited) visit(clip);
}

// Presents a clip to Fields as its path text. Whatever Fields leaves in the string decides the
// result: unchanged keeps the handle, empty clears it, and another path loads that sound.
void AudioClipField(Fields& fields, std::string_view name, AudioClipHandle& clip) {
    const std::string before = clip ? clip->name : std::string();
    std::string path = before;
    fields.Field(name, path);
    if (path == before) return;
    if (path.empty()) {
        clip = nullptr;
        return;
    }
    std::string why;
    AudioClipHandle loaded = AudioClip::Load(path, &why);
    const Resources* assets = Resources::Current();
    // With Resources present, FirstReport decides whether this message is logged; with none, each
    // failure is logged.
    if (!loaded && (!assets || assets->FirstReport(why)))
        Log::Error("no sound for the field " + std::string(name) + " (" + why + "); it stays silent");
    // A failed load also replaces the old clip, leaving null rather than the previous sound.
    clip = std::move(loaded);
}

}  // namespace Platform

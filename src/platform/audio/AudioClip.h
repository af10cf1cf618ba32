#pragma once
// A sound by its resource path ("Audio/ui_click"): "<path>.wav" or "<path>.ogg" under the asset
// root. Loading reads only the file's header; the audio device decodes the samples when it
// first plays the clip. Clips are shared and never change once loaded (an awaited one is loaded
// when its file arrives).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class Fields;
class Resources;

enum class AudioFormat { Wav, Ogg };

class AudioClip;
using AudioClipHandle = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    std::string name;      // the resource path it was loaded by
    std::string filePath;  // the file on disk
    AudioFormat format = AudioFormat::Wav;
    int channels = 1;      // 1 or 2
    int sampleRate = 0;    // frames per second
    std::int64_t frameCount = 0;
    // Its file is awaited (Resources::ExpectLater): nothing plays it until Arrived fills it in.
    bool awaited = false;

    float Duration() const;  // seconds

    // Nothing, with the reason in `why` if given, when the path is unsafe or no readable WAV or
    // OGG file is there. While a clip is held anywhere, loading its path again hands out the same
    // clip.
    static AudioClipHandle Load(const Resources& assets, std::string_view path, std::string* why = nullptr);
    // From the running engine's assets; nothing when no engine runs.
    static AudioClipHandle Load(std::string_view path, std::string* why = nullptr);
    // Every clip held anywhere whose file is there (not awaited), in path order.
    static void ForEachHeld(const std::function<void(const AudioClipHandle&)>& visit);
    // Reads the header of every held clip whose file was awaited and is there now.
    static void Arrived(const Resources& assets);

private:
    static AudioClipHandle Find(const Resources& assets, std::string_view path, std::string& why);
};

// A clip as a designer field: its resource path in the scene file, or null for none. A path
// with no clip behind it is logged as an error and leaves the field empty.
void AudioClipField(Fields& fields, std::string_view name, AudioClipHandle& clip);

}  // namespace Platform

// Sound files, clips by resource path, the AudioSource channel over a recording device, and the
// haptics facade.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "backends/headless/HapticsRecordingDevice.h"
#include "platform/RecordingEngine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/resources/ImageFile.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Low byte first, as WAV stores its numbers: 0x1234 is written as 34 12. Put32 does the same with
// four bytes.
void Put16(std::string& out, std::uint16_t v) { out.append({char(v & 0xFF), char(v >> 8)}); }
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// A WAV file with the given format fields and raw data bytes; `extra` goes between the format
// and the data chunk (to show unknown chunks are skipped).
std::string Wav(std::uint16_t encoding, int channels, int rate, int bits, const std::string& data,
                const std::string& extra = {}) {
    // The format fields are built apart so that their size, 16 bytes here, can be written in front
    // of them.
    std::string fmt;
    Put16(fmt, encoding);
    Put16(fmt, static_cast<std::uint16_t>(channels));
    Put32(fmt, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 8000 Hz in 16-bit stereo gives 32000 and 4.
    Put32(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(fmt, static_cast<std::uint16_t>(bits));
    // The size after "RIFF" counts everything that follows it, "WAVE" included, so the body is put
    // together first and measured at the end. `extra` goes in as it is and must bring its own
    // chunk name, size and padding.
    std::string body = "WAVEfmt ";
    Put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt + extra + "data";
    Put32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

class AudioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders. Whatever an earlier run left under the same name is removed first.
        root = fs::temp_directory_path() / ("duskcrow-audio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Audio");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = root / name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned. Any folder in `name` must exist already; SetUp
        // makes Audio.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path root;
};

TEST_F(AudioFileTest, DecodesEveryWavEncodingTheGameAcceptsToSixteenBits) {
    std::string pcm16;
    Put16(pcm16, 0x1234);
    Put16(pcm16, 0x8000);  // -32768
    // The lengths are given because the data holds zero bytes, where a plain C string would end.
    // The lowest of the three bytes is dropped: 00 34 12 becomes 0x1234, and ff 00 80 becomes
    // -32768.
    std::string pcm24 = std::string("\x00\x34\x12", 3) + std::string("\xff\x00\x80", 3);
    // 8-bit samples are unsigned around 128: 0x80 is silence, 0xff gives 127 * 256 and 0x00 gives
    // -128 * 256.
    std::string pcm8 = std::string("\x80\xff\x00", 3);
    std::string floats;
    // Floats are scaled by 32767: 0.5 gives 16383.5, cut to 16383, and -2.0 is held at -1 and
    // gives -32767.
    for (float f : {0.5f, -2.0f}) {
        char bytes[4];
        std::memcpy(bytes, &f, 4);
        floats.append(bytes, 4);
    }
    std::string junk = "LIST";
    // The size says 3 while 4 bytes follow. A reader that skipped only 3 would look for the data
    // chunk one byte too early.
    Put32(junk, 3);
    junk += std::string("abc\0", 4);  // an odd-sized chunk is padded to an even length
    struct Case {
        std::string bytes;
        int channels;
        std::vector<std::int16_t> samples;
    };
    const Case cases[] = {
        {Wav(1, 2, 8000, 16, pcm16), 2, {0x1234, -32768}},
        {Wav(1, 1, 8000, 24, pcm24), 1, {0x1234, -32768}},
        {Wav(1, 1, 8000, 8, pcm8), 1, {0, 127 * 256, -32768}},
        {Wav(3, 1, 8000, 32, floats), 1, {16383, -32767}},
        {Wav(1, 1, 8000, 16, pcm16, junk), 1, {0x1234, -32768}},
    };
    for (const Case& c : cases) {
        const std::string path = Write("clip.wav", c.bytes);
        std::string why;
        const auto info = AudioFile::ReadInfo(path, AudioFormat::Wav, why);
        ASSERT_TRUE(info) << why;
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->sampleRate, 8000);
        // A frame holds one sample for each channel, so the two samples of the stereo row make one
        // frame.
        EXPECT_EQ(info->frameCount, static_cast<std::int64_t>(c.samples.size()) / c.channels);
        const auto samples = AudioFile::Load(path, AudioFormat::Wav, why);
        ASSERT_TRUE(samples) << why;
        EXPECT_EQ(samples->samples, c.samples);
    }
}

TEST_F(AudioFileTest, RefusesWhatItCannotPlayWithAReason) {
    std::string two;
    Put16(two, 1);
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // In the last row 36 bytes are the RIFF header (12), the format chunk's header (8) and its
    // fields (16), so the file ends just before the data chunk.
    const Case cases[] = {
        {"not a sound at all", "not a RIFF/WAVE file"},
        {Wav(1, 6, 8000, 16, two + two + two + two + two + two), "6 channels"},
        {Wav(2, 1, 8000, 4, two), "unsupported WAV encoding 2"},
        {Wav(1, 1, 8000, 12, two), "unsupported WAV encoding 1 with 12 bits"},
        {Wav(1, 1, 0, 16, two), "sample rate of 0"},
        {Wav(1, 1, 8000, 16, two).substr(0, 36), "no data chunk"},
    };
    for (const Case& c : cases) {
        const std::string path = Write("bad.wav", c.bytes);
        std::string why;
        EXPECT_FALSE(AudioFile::ReadInfo(path, AudioFormat::Wav, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string why;
    // The header still promises 6 bytes of samples, but only 4 are left.
    const std::string cut = Wav(1, 1, 8000, 16, two + two + two);
    EXPECT_FALSE(AudioFile::Load(Write("cut.wav", cut.substr(0, cut.size() - 2)), AudioFormat::Wav, why));
    EXPECT_NE(why.find("cut short"), std::string::npos) << why;
    // The right first four letters are not enough to pass as Ogg.
    EXPECT_FALSE(AudioFile::ReadInfo(Write("fake.ogg", "OggS but not really"), AudioFormat::Ogg, why));
    EXPECT_FALSE(AudioFile::ReadInfo((root / "missing.wav").string(), AudioFormat::Wav, why));
}

// How sharply a loop's wave bends across its join (end to start), against the 99th percentile of
// its bends in the 1024 samples on either side: a click bends far out of line with its neighbours.
double LoopJoinBend(const std::vector<std::int16_t>& s) {
    const std::size_t span = 1024;
    // The end of the clip followed by its start, as a loop plays them, with the join between
    // indices 1023 and 1024. The clip must hold at least 1024 samples.
    std::vector<int> around(s.end() - span, s.end());
    around.insert(around.end(), s.begin(), s.begin() + span);
    std::vector<int> local;
    int join = 0;
    for (std::size_t i = 1; i + 1 < around.size(); ++i) {
        // The second difference, which is 0 on a straight line: 10, 20, 30 bends by 0, and 10, 20,
        // 90 bends by 60.
        const int bend = std::abs(around[i + 1] - 2 * around[i] + around[i - 1]);
        // Only the bends centred on the last sample and on the first one reach across the join.
        // They are kept out of `local`, so that a click cannot raise the measure it is held
        // against.
        const bool straddles = i == span - 1 || i == span;
        if (straddles) {
            join = std::max(join, bend);
        } else {
            local.push_back(bend);
        }
    }
    // Puts the 99th percentile in its place without sorting the rest: index 2023 of 2044 bends.
    std::nth_element(local.begin(), local.begin() + local.size() * 99 / 100, local.end());
    // The floor of 1 avoids dividing by zero where the clip is silent or perfectly straight around
    // the join.
    return join / std::max(1.0, double(local[local.size() * 99 / 100]));
}

// One side of interleaved samples.
std::vector<std::int16_t> Side(const std::vector<std::int16_t>& samples, int channels, int side) {
    std::vector<std::int16_t> out;
    // Starts at the wanted side and steps over whole frames: side 1 of a stereo clip takes samples
    // 1, 3, 5 and so on.
    for (std::size_t i = static_cast<std::size_t>(side); i < samples.size(); i += static_cast<std::size_t>(channels))
        out.push_back(samples[i]);
    return out;
}

// Every clip the scene plays, through the decoder the game uses: 44.1 kHz, the music in stereo
// and the effects in mono, not silent, with headroom so several at once do not clip, and the
// music loops joining without a click on either side.
TEST(AudioFileOggTest, DecodesTheShippedClips) {
    const struct {
        const char* name;
        bool loops;
        int channels;
    } clips[] = {{"music_home", true, 2},     {"music_game", true, 2},         {"ui_click", false, 1},
                 {"light_collect", false, 1}, {"light_collect_fly", false, 1}, {"open_mountain", false, 1},
                 {"bird_die", false, 1},      {"monster_hit", false, 1}};
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.name);
        const std::string path = std::string(DUSKCROW_ASSET_DIR) + "/Audio/" + clip.name + ".ogg";
        std::string why;
        const auto info = AudioFile::ReadInfo(path, AudioFormat::Ogg, why);
        ASSERT_TRUE(info) << why;
        ASSERT_EQ(info->channels, clip.channels);
        EXPECT_EQ(info->sampleRate, 44100);
        const auto decoded = AudioFile::Load(path, AudioFormat::Ogg, why);
        ASSERT_TRUE(decoded) << why;
        const std::vector<std::int16_t>& s = decoded->samples;
        ASSERT_EQ(static_cast<std::int64_t>(s.size()), info->frameCount * clip.channels);
        int peak = 0, loud = 0;
        for (std::int16_t v : s) {
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(int{v}));
            loud += std::abs(int{v}) > 1000;
        }
        EXPECT_GT(loud, 1000) << "decoded to silence";
        // 1 dB below full scale is 32768 * 10^(-1/20), about 29205.
        EXPECT_LT(peak, 29205) << "no headroom under -1 dBFS";
        // The loop's condition skips clips that do not loop. Each side is measured alone, since
        // neighbouring samples in interleaved stereo belong to different waves.
        for (int side = 0; clip.loops && side < clip.channels; ++side) {
            const std::vector<std::int16_t> one = Side(s, clip.channels, side);
            EXPECT_LE(LoopJoinBend(one), 1.5) << "the loop point clicks on side " << side;
            // The join says nothing about the first play, which starts from silence, so the first
            // sample has its own limit: 32768 * 10^(-30/20), about 1036.
            EXPECT_LT(std::abs(int{one.front()}), 1036) << "the first play starts with a step over -30 dBFS";
        }
    }
}

TEST_F(AudioFileTest, ClipsLoadByResourcePathWavFirstAndAreSharedWhileHeld) {
    std::string two;
    Put16(two, 1);
    Put16(two, 2);
    Write("Audio/click.wav", Wav(1, 1, 11025, 16, two));
    Write("Audio/tune.ogg", std::string());  // unreadable: refused with its reason
    const Resources assets(root.string());

    AudioClipHandle click = AudioClip::Load(assets, "Audio/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name, "Audio/click");
    EXPECT_EQ(click->format, AudioFormat::Wav);
    EXPECT_FLOAT_EQ(click->Duration(), 2.0f / 11025);
    // `click` still holds the first clip, so a second load must give the same one back.
    EXPECT_EQ(AudioClip::Load(assets, "Audio/click"), click);

    struct Case {
        const char* path;
        const char* reason;
    };
    // Paths are given without an extension, so "Audio/click.wav" is searched for as click.wav.wav
    // or click.wav.ogg and is not found, although click.wav exists.
    for (auto [path, reason] : {Case{"Audio/tune", "tune.ogg: the file is empty"}, Case{"Audio/none", "no "},
                                Case{"../Audio/click", "is refused: the path must not climb out with '..'"},
                                Case{"Audio/click.wav", "click.wav.wav or .ogg"}}) {
        std::string why;
        EXPECT_FALSE(AudioClip::Load(assets, path, &why)) << path;
        EXPECT_NE(why.find(reason), std::string::npos) << path << ": " << why;
    }
}

// A scene-less source on a recording device.
class AudioSourceTest : public ::testing::Test, protected DuskCrowTest::RecordingEngine {
protected:
    AudioSourceTest() { Start(EngineSettings{}); }
    AudioSource& MakeSource() { return engine->scene().CreateObject("Speaker").AddComponent<AudioSource>(); }
    // A clip with a name and no file behind it, which is enough for a device that only records
    // what it is asked to play.
    static AudioClipHandle Clip(const char* name) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        return clip;
    }
};

TEST_F(AudioSourceTest, PlaysItsClipWithVolumeAndLoopAndOneShotsOnTop) {
    AudioSource& source = MakeSource();
    source.Play();
    EXPECT_TRUE(audio.events().empty()) << "no clip, nothing to play";

    source.SetClip(Clip("Audio/music"));
    source.SetLoop(true);
    // Volumes are held between 0 and 1: 1.5 is kept as 1 here, and -1 further down as 0.
    source.SetVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(0.6f);
    source.Play();
    source.PlayOneShot(Clip("Audio/click"), 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    const auto* state = audio.voiceState(source.voice());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->clip, "Audio/music");
    EXPECT_TRUE(state->loop);
    EXPECT_FLOAT_EQ(state->volume, 0.6f);
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events()[1].kind, AudioRecordingDevice::Event::Kind::OneShot);
    // The one-shot's own volume is multiplied by the source's: 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(audio.events()[1].volume, 0.3f);

    source.SetVolume(-1);  // reaches the playing clip at once
    EXPECT_EQ(audio.voiceState(source.voice())->volume, 0.0f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.clip()->name, "Audio/music") << "stopping keeps the clip";
}

TEST_F(AudioSourceTest, HidingOrDestroyingItsObjectSilencesIt) {
    AudioSource& source = MakeSource();
    source.SetClip(Clip("Audio/music"));
    source.Play();
    // Kept apart because the source must not be touched once it is destroyed; the device is then
    // asked about this voice directly.
    const AudioDevice::Voice voice = source.voice();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "a hidden source does not start";
    source.gameObject().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    engine->scene().Destroy(source.gameObject());
    // A frame runs after Destroy before the voice is looked up.
    engine->Tick(1.0f / 60);
    EXPECT_EQ(audio.voiceState(voice), nullptr) << "the voice is closed with its source";
}

TEST_F(AudioSourceTest, WithoutADeviceTheGameIsSilentNotBroken) {
    // The recording device still exists but is no longer the current one, so its empty list shows
    // that nothing reached it.
    AudioDevice::SetCurrent(nullptr);
    AudioSource& source = MakeSource();
    source.SetClip(Clip("Audio/music"));
    source.Play();
    source.PlayOneShot(Clip("Audio/click"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.events().empty());
}

// Files that come after the game has started (the phone page's second download): music asked for
// meanwhile is silent without an error and starts once its file is there; a picture has its
// listed size and is not drawn until then.
class AwaitedFilesTest : public AudioFileTest, protected DuskCrowTest::RecordingEngine {
protected:
    void SetUp() override {
        // The base makes the folder first, because Settings() points the engine at it. The awaited
        // files are listed on the new engine before any test asks for them.
        AudioFileTest::SetUp();
        fs::create_directories(root / "Story");
        Start(Settings());
        // Listed with their extensions, while the loads below leave them out. The picture is
        // listed with its size, 6 by 4, so a sprite can have its measures before the file comes.
        engine->resources().ExpectLater("Audio/music.wav");
        engine->resources().ExpectLater("Story/picture.png", 6, 4);
    }
    EngineSettings Settings() const {
        EngineSettings settings;
        settings.assetRoot = root.string();
        return settings;
    }
    AudioSource& MusicSource() {
        AudioSource& source = engine->scene().CreateObject("Music").AddComponent<AudioSource>();
        // Called before the file exists, this gives a clip marked as awaited instead of none.
        source.SetClip(AudioClip::Load("Audio/music"));
        source.SetLoop(true);
        source.SetVolume(0.5f);
        return source;
    }
    void Arrive() {
        std::string frames;
        // Four 16-bit samples in stereo make two frames, which is where the duration of 2 / 22050
        // comes from.
        for (int i = 0; i < 4; ++i) Put16(frames, 7);
        Write("Audio/music.wav", Wav(1, 2, 22050, 16, frames));
        const std::vector<unsigned char> pixels(6 * 4 * 4, 200);
        ASSERT_TRUE(ImageFile::SavePng((root / "Story" / "picture.png").string(), 6, 4, pixels.data()));
        // The engine is told only once both files are written in full, since this is when it looks
        // for them.
        engine->AwaitedFilesArrived();
    }
};

TEST_F(AwaitedFilesTest, MusicAskedForBeforeItsFileArrivesStartsWhenItDoes) {
    AudioSource& source = MusicSource();
    ASSERT_TRUE(source.clip());
    EXPECT_TRUE(source.clip()->awaited);
    source.Play();
    source.PlayOneShot(source.clip());
    EXPECT_TRUE(audio.events().empty()) << "nothing to play yet";
    EXPECT_FALSE(source.IsPlaying());
    const SpriteHandle picture = engine->resources().LoadSprite("Story/picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->textureWidth, 6);
    EXPECT_EQ(picture->region.height, 4);
    EXPECT_TRUE(engine->resources().IsAwaited(picture->texturePath));

    Arrive();
    EXPECT_FALSE(engine->resources().IsAwaited(picture->texturePath));
    // The awaited sprite is filled in where it is, so whoever already holds the handle need not
    // load it again. The same goes for the clip below.
    EXPECT_EQ(engine->resources().LoadSprite("Story/picture"), picture) << "the sprite handed out is the one";
    EXPECT_FALSE(source.clip()->awaited);
    EXPECT_FLOAT_EQ(source.clip()->Duration(), 2.0f / 22050);
    // No second Play was called: the request made before the file came is what starts the music,
    // with the loop and the volume the source already had.
    const auto* state = audio.voiceState(source.voice());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->clip, "Audio/music");
    EXPECT_TRUE(state->playing);
    EXPECT_TRUE(state->loop);
    EXPECT_FLOAT_EQ(state->volume, 0.5f);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(AwaitedFilesTest, FilesComeInTwoDeliveriesAndOnlyTheLastSaysWhatNeverCame) {
    AudioSource& source = MusicSource();
    source.Play();
    const SpriteHandle picture = engine->resources().LoadSprite("Story/picture");
    ASSERT_TRUE(picture);
    const std::vector<unsigned char> pixels(6 * 4 * 4, 200);
    ASSERT_TRUE(ImageFile::SavePng((root / "Story" / "picture.png").string(), 6, 4, pixels.data()));
    // True says that more files are to follow, so the missing music stays awaited and no warning
    // is logged. The call without an argument is the last delivery and ends the wait.
    engine->AwaitedFilesArrived(true);  // the picture came; the music is in the next delivery
    EXPECT_FALSE(engine->resources().IsAwaited(picture->texturePath));
    EXPECT_TRUE(source.clip()->awaited);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    engine->AwaitedFilesArrived();  // the last delivery had no music either
    const std::string music = (root / "Audio" / "music.wav").string();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot use " + music + ": it did not arrive; the game goes on without it"));
    EXPECT_TRUE(audio.events().empty());
}

TEST_F(AwaitedFilesTest, MusicStoppedOrHiddenMeanwhileStaysQuietAndAFileThatNeverCameIsSaidOnce) {
    struct Case {
        const char* what;
        void (*meanwhile)(AudioSource&);
    };
    // Three ways to withdraw a Play while its file is awaited. None may leave a request behind
    // that starts the music later.
    for (const Case& c : {Case{"stopped", [](AudioSource& s) { s.Stop(); }},
                          Case{"hidden", [](AudioSource& s) { s.gameObject().SetActive(false); }},
                          Case{"given another clip", [](AudioSource& s) { s.SetClip(nullptr); }}}) {
        AudioSource& source = MusicSource();
        source.Play();
        c.meanwhile(source);
        engine->AwaitedFilesArrived();  // nothing came
        const std::string music = (root / "Audio" / "music.wav").string();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot use " + music + ": it did not arrive; the game goes on without it"))
            << c.what;
        // The file turns up after the delivery that gave it up, and the withdrawn source must
        // still make no sound.
        Arrive();
        EXPECT_TRUE(audio.events().empty()) << c.what;
        // The old engine goes before the next one, which would otherwise hand back to it when it goes.
        Start(Settings());
        // The new engine knows nothing of the old one's list, so the music is listed again.
        // Removing the file and clearing the log keep this round's file and warning from passing
        // for the next round's.
        engine->resources().ExpectLater("Audio/music.wav");
        fs::remove(root / "Audio" / "music.wav");
        log.Clear();
    }
}

TEST(HapticsTest, PresetsReachTheInstalledDeviceOnly) {
    Haptics::LightImpact();  // nothing installed: nothing happens
    HapticsRecordingDevice device;
    {
        ScopedHapticsDevice scope(device);
        Haptics::LightImpact();
        Haptics::MediumImpact();
        Haptics::Success();
        Haptics::Warning();
    }
    // The scope has ended and taken the device with it, so this second warning must be missing
    // from the list below.
    Haptics::Warning();
    EXPECT_EQ(device.played(), (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                                          HapticPreset::Success, HapticPreset::Warning}));
    EXPECT_EQ(Haptics::Device(), nullptr);
}

}  // namespace
}  // namespace Platform

// The forwarding audio device: the target hears every call on its own voices, the record keeps
// them as the recording device would, and voices opened before there was a target stay silent.
#include <memory>

#include <gtest/gtest.h>

#include "backends/headless/AudioForwardingDevice.h"

namespace Platform {
namespace {

AudioClipHandle Clip(const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}

using Kind = AudioRecordingDevice::Event::Kind;

TEST(AudioForwardingDeviceTest, PassesEveryCallToTheTargetsOwnVoiceAndRecordsIt) {
    AudioRecordingDevice target;
    target.OpenVoice();  // so that the target's voice numbers are not the forwarder's
    AudioForwardingDevice device;
    device.SetTarget(&target);
    const AudioDevice::Voice voice = device.OpenVoice();

    device.Play(voice, Clip("Audio/music_home"), 0.5f, true);
    device.SetVolume(voice, 0.25f);
    device.PlayOneShot(voice, Clip("Audio/ui_click"), 1.0f);
    ASSERT_EQ(target.events().size(), 2u);
    const AudioDevice::Voice targetVoice = target.events()[0].voice;
    EXPECT_NE(targetVoice, voice);
    EXPECT_EQ(target.events()[1].voice, targetVoice);
    ASSERT_NE(target.voiceState(targetVoice), nullptr);
    EXPECT_EQ(target.voiceState(targetVoice)->volume, 0.25f);
    EXPECT_TRUE(device.IsPlaying(voice));

    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    ASSERT_EQ(device.record().events().size(), 3u);
    EXPECT_EQ(device.record().events()[0].clip, "Audio/music_home");
    EXPECT_EQ(device.record().events()[1].kind, Kind::OneShot);
    EXPECT_EQ(device.record().events()[2].kind, Kind::Stop);
    EXPECT_EQ(target.events().size(), 3u);

    device.CloseVoice(voice);
    EXPECT_EQ(target.voiceState(targetVoice), nullptr);
}

TEST(AudioForwardingDeviceTest, AVoiceOpenedBeforeTheTargetIsOnlyRecorded) {
    AudioForwardingDevice device;
    const AudioDevice::Voice early = device.OpenVoice();
    AudioRecordingDevice target;
    device.SetTarget(&target);

    device.Play(early, Clip("Audio/music_home"), 1.0f, true);
    device.PlayOneShot(early, Clip("Audio/ui_click"), 1.0f);
    EXPECT_TRUE(target.events().empty());
    EXPECT_FALSE(device.IsPlaying(early));  // as a voice of no device: nothing is heard
    EXPECT_EQ(device.record().events().size(), 2u);

    const AudioDevice::Voice late = device.OpenVoice();
    device.Play(late, Clip("Audio/music_game"), 1.0f, false);
    ASSERT_EQ(target.events().size(), 1u);
    EXPECT_EQ(target.events()[0].clip, "Audio/music_game");
    device.CloseVoice(early);  // has nothing on the target to close
    EXPECT_TRUE(device.IsPlaying(late));
}

}  // namespace
}  // namespace Platform

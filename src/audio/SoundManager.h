#pragma once
// The only place that plays sound: one looping music track at a time on the music channel, with
// a fade, and one-shot effects on the effect channel, each with its vibration.
#include "audio/MusicCase.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Singleton.h"

namespace Platform {
class AudioSource;
}

namespace Quillfen::GameLogic {

class SoundManager : public Platform::Singleton<SoundManager> {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    // From here on the crow's moments have their sounds.
    void Start() override;

    // The track already on the music channel is neither restarted nor changed in volume.
    void PlayMusic(MusicCase music);
    // Clamped to 0..1; the music channel changes at once. Neither saves the setting.
    void SetMusicVolume(float volume);
    // Clamped to 0..1; counts for effects started later.
    void SetSFXVolume(float volume);
    // To silence over `duration` seconds of game time, then the channel stops; its clip stays.
    void FadeOutMusic(float duration);

    void PlayUIClick();
    void PlayCollectLight();
    void PlayCollectLightFly();
    void PlayOpenMountain();
    void PlayBirdDie();
    // A shade touched the crow: health went down.
    void PlayMonsterHit();
    void PlayPowerWarning();

    Platform::AudioSource* musicSource = nullptr;
    Platform::AudioSource* sfxSource = nullptr;
    float musicVolume = 0.7f;  // 0..1; the saved setting replaces it on creation
    float sfxVolume = 1.0f;    // 0..1; the saved setting replaces it on creation

private:
    void PlaySFX(const Platform::AudioClipHandle& clip);
    Platform::Routine FadeOut(float duration);

    Platform::AudioClipHandle homeMusic;
    Platform::AudioClipHandle gameMusic;
    Platform::AudioClipHandle uiClick;
    Platform::AudioClipHandle lightCollect;
    Platform::AudioClipHandle lightCollectFly;
    Platform::AudioClipHandle openMountain;
    Platform::AudioClipHandle birdDie;
    Platform::AudioClipHandle monsterHit;
    Platform::RoutineHandle fadeOutCoroutine;
};

}  // namespace Quillfen::GameLogic

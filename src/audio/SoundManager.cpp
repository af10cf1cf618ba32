/*
 * Turns the crow's events and direct calls into music, one-shot effects and vibrations. Awake
 * loads the saved volumes, then Start subscribes to the crow, after which its events reach the
 * Play methods on their own. Music changes act on the music source, while effects go through
 * PlaySFX and read the effect volume as they start. A fade is a routine that lowers the source's
 * volume frame by frame.
 */
#include "audio/SoundManager.h"

#include "audio/ShakeManager.h"
#include "crow/CrowController.h"
#include "crow/GameplayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/time/Clock.h"
#include "progress/DataManager.h"

namespace Quillfen::GameLogic {

void SoundManager::Describe(Platform::Fields& fields) {
    fields.Reference("musicSource", musicSource);
    fields.Reference("sfxSource", sfxSource);
    fields.Field("musicVolume", musicVolume, Platform::FieldRule::Unit);
    fields.Field("sfxVolume", sfxVolume, Platform::FieldRule::Unit);
    Platform::AudioClipField(fields, "homeMusic", homeMusic);
    Platform::AudioClipField(fields, "gameMusic", gameMusic);
    Platform::AudioClipField(fields, "uiClick", uiClick);
    Platform::AudioClipField(fields, "lightCollect", lightCollect);
    Platform::AudioClipField(fields, "lightCollectFly", lightCollectFly);
    Platform::AudioClipField(fields, "openMountain", openMountain);
    Platform::AudioClipField(fields, "birdDie", birdDie);
    Platform::AudioClipField(fields, "monsterHit", monsterHit);
}

void SoundManager::Awake() {
    Singleton::Awake();
    // A duplicate stops here and in Start, so it neither loads settings nor subscribes, and no
    // crow event sounds twice.
    if (!IsInstance()) return;
    musicVolume = DataManager::GetMusicSetting();
    sfxVolume = DataManager::GetSoundSetting();
}

void SoundManager::Start() {
    if (!IsInstance()) return;
    const GameplayManager* gameplay = GameplayManager::Instance;
    CrowController* crow = gameplay ? gameplay->crowController.get() : nullptr;
    // A scene without a crow gets no subscriptions, but music and directly called effects still
    // work.
    if (!crow) return;
    crow->StaminaLow.Subscribe(*this, [this] { PlayPowerWarning(); });
    crow->Exhausted.Subscribe(*this, [this] { PlayBirdDie(); });
    crow->MountainLit.Subscribe(*this, [this](int) { PlayOpenMountain(); });
    crow->LightPointConsumed.Subscribe(*this, [this] { PlayCollectLight(); });
    // Health only ever goes down, one shade's touch at a time.
    crow->Health.Changed.Subscribe(*this, [this](const int&) { PlayMonsterHit(); });
}

void SoundManager::PlayMusic(MusicCase music) {
    Platform::AudioClipHandle clip;
    switch (music) {
        case MusicCase::Home: clip = homeMusic; break;
        case MusicCase::Game: clip = gameMusic; break;
        default: return;
    }
    if (musicSource->clip() == clip) return;
    musicSource->SetClip(std::move(clip));
    musicSource->SetLoop(true);
    musicSource->SetVolume(musicVolume);
    musicSource->Play();
}

void SoundManager::SetMusicVolume(float volume) {
    // The stored value also sets the volume of the next track that PlayMusic starts.
    musicVolume = Platform::Clamp01(volume);
    musicSource->SetVolume(musicVolume);
}

void SoundManager::SetSFXVolume(float volume) { sfxVolume = Platform::Clamp01(volume); }

void SoundManager::FadeOutMusic(float duration) {
    // Ends an earlier fade first, so that two routines never write the volume in the same frame;
    // the new one starts from the level reached.
    StopRoutine(fadeOutCoroutine);
    fadeOutCoroutine = StartRoutine(FadeOut(duration));
}

// Scales from the volume at the start: from 0.8 over 2 s, the level after 0.5 s is 0.8 * (1 -
// 0.25) = 0.6. The clamp keeps a long last frame from going below zero. A duration of 0 skips the
// loop, and its division, and silences at once. `musicVolume` is not touched.
Platform::Routine SoundManager::FadeOut(float duration) {
    const float start = musicSource->volume();
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Platform::Time::deltaTime();
        musicSource->SetVolume(start * (1 - Platform::Clamp01(elapsed / duration)));
        co_await Platform::Wait::NextFrame();
    }
    musicSource->SetVolume(0);
    musicSource->Stop();
}

void SoundManager::PlaySFX(const Platform::AudioClipHandle& clip) {
    // A one-shot overlays the ones still sounding.
    if (clip) sfxSource->PlayOneShot(clip, sfxVolume);
}

void SoundManager::PlayUIClick() {
    PlaySFX(uiClick);
    ShakeManager::ShakeLight();
}

void SoundManager::PlayCollectLight() {
    PlaySFX(lightCollect);
    ShakeManager::ShakeLight();
}

void SoundManager::PlayCollectLightFly() { PlaySFX(lightCollectFly); }

void SoundManager::PlayOpenMountain() {
    PlaySFX(openMountain);
    ShakeManager::ShakeSuccess();
}

void SoundManager::PlayBirdDie() {
    PlaySFX(birdDie);
    ShakeManager::ShakeWarning();
}

void SoundManager::PlayMonsterHit() { PlaySFX(monsterHit); }

// Low stamina has no clip of its own and is felt only as a vibration.
void SoundManager::PlayPowerWarning() { ShakeManager::ShakeMedium(); }

}  // namespace Quillfen::GameLogic

#pragma once
// The crow's game-side brain, next to its flight solver: its state (resting, flying, docking,
// dead), stamina and health as observable values, the stamina economy, the low-stamina danger
// mode, the light that follows stamina, the wing animation and the death by exhaustion; and the
// crow's encounters with monsters, mountains and light points.
#include <functional>
#include <string_view>

#include "crow/CrowData.h"
#include "crow/CrowStatus.h"
#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/JoystickListener.h"
#include "progress/ReactiveProperty.h"
#include "world/LightCollector.h"

namespace Platform {
class Animator;
class Light2D;
class ParticleEffect;
class SpriteRenderer;
}  // namespace Platform

namespace Quillfen::GameLogic {

class CrowPhysicsSolver;
class MountainController;

class CrowController : public Platform::JoystickListener, public LightCollector {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Platform::Collider2D& other) override;

    // Joystick.
    void OnPointerDown() override;
    void OnJoystickValue(Platform::Vec2 joystickInput) override;
    void OnPointerUp() override;

    // Flight control. Take-off keeps the stamina the crow has.
    void StartFly();
    void StartRest();
    // Accepted in any state; the solver calls `callback` on arrival, inside its physics step.
    void StartDocking(Platform::Vec3 dockPosition, std::function<void()> callback);
    bool IsFlying() const { return currentStatus == CrowStatus::Flying; }
    void SetPosition(Platform::Vec3 newPosition);
    // A uniformly random direction at speed 1.
    void ResetHeading();

    bool CanCollectLight() const override { return IsFlying(); }
    // A light point the flying crow took: stamina, the saved light count, the mountains' hints.
    void OnConsumeLightPoint() override;

    CrowStatus status() const { return currentStatus; }
    float FlyTime() const { return flyTime; }  // seconds since the last take-off
    bool IsDangerousModeActive() const { return isDangerousModeActive; }

    // Fixed at creation; the scene does not set them.
    ReactiveProperty<int> Health{3};
    ReactiveProperty<float> MaxStamina{100};  // positive; nothing changes it
    ReactiveProperty<float> Stamina{100};     // 0..MaxStamina
    Platform::Curve StaminaConsumptionCurve;  // drain factor over joystick magnitude
    bool hasInput = false;

    // What happens to the crow, for the screens and the sound above it; each is raised where it
    // happens, between the crow's own steps.
    Platform::Event<> StaminaLow;                           // below the danger share, once per dip
    Platform::Event<> BannerTimeUp;                         // a banner the crow brought up has had its time
    Platform::Event<> FlightEnded;                          // falling, or docking at a lit mountain
    Platform::Event<> Exhausted;                            // out of stamina, it starts to fall
    Platform::Event<> Died;                                 // a fall ended, or the last health went
    Platform::Event<std::string_view> MountainDiscovered;   // the first time, with the mountain's name
    Platform::Event<> DockingToLight;                       // on its way to light a mountain
    Platform::Event<> ArrivedToLight;                       // at the dock, before the light is spent
    Platform::Event<int, int> LightSpent;                   // the light it held, and what is left
    Platform::Event<int> MountainLit;                       // the mountain's index
    Platform::Event<bool> FlewOnAfterLighting;              // true when that was the last mountain
    Platform::Event<> ArrivedHome;                          // at a lit mountain's dock
    Platform::Event<> LightPointConsumed;
    Platform::Event<std::string_view> EnoughLightFor;       // the count reached this mountain's need

private:
    const Data::CrowData& data() const { return data_; }

    void OnStaminaChanged(float value);
    // The raw value, then the same clamped to 0..MaxStamina: one stamina change.
    void WriteStamina(float raw);
    void UpdateAnimator();
    void SetSpriteAlpha(float alpha);
    void RestoreBird();
    void HideBird();
    void OpenDangerousMode();
    void CloseDangerousMode();
    Platform::Routine DangerAlphaLoop();
    void ShowStaminaTip();
    void HideGameBannerTip();
    void TransitionToDeadState();
    Platform::Routine FallAndFadeOut();
    void DelayedShowGameOver();

    // Encounters, after the grace that follows a take-off.
    void OnMonsterHit();
    void OnMountainDiscovered(const MountainController& mountain);
    void OnMountainDock(const MountainController& mountain);
    // The lighting callback's step: the win tip, the light spent and counted down, the mountain lit.
    void LightMountainOnArrival(int mountainIndex, int currentUserLight, int remainingLight);
    // The light held and left for the lighting at the end of the current docking: kept here, so
    // the arrival callback holds little enough not to allocate.
    int arrivalLight_ = 0;
    int arrivalRemainingLight_ = 0;
    void DockingGoBackHome(int mountainIndex);
    void DockingForLightMountain(int mountainIndex);
    void Die();
    Platform::Routine FlashRed();
    Platform::Routine RegenStamina();

    Platform::SpriteRenderer* spriteRenderer = nullptr;  // on a child, so hiding it keeps this running
    CrowPhysicsSolver* flyControl = nullptr;
    Platform::Animator* animator = nullptr;  // parameters "Flapping", "FlappingStrength" and "Tired"
    Platform::ParticleEffect* collectBurst = nullptr;  // played where a light point is taken; optional
    Platform::Light2D* light2D = nullptr;
    Platform::Curve lightOuterRadiusCurve;  // outer radius over the stamina fraction 0..1
    Platform::Curve FlappingStrengthCurve;  // over joystick magnitude
    float inputMagnitude = 0;
    CrowStatus currentStatus = CrowStatus::Dead;
    float fallDuration = 1.5f;  // seconds
    float fadeDuration = 0.5f;  // seconds
    Platform::Vec3 originalScale{1, 1, 1};
    float fadeSpeed = 0.7f;  // alpha per second of frame time in the danger pulse
    Platform::RoutineHandle dangerCoroutine;
    bool isDangerousModeActive = false;
    static constexpr float regenDuration = 1.0f;  // seconds of the refill after lighting a mountain
    static constexpr float departureTime = 3.0f;  // seconds after take-off that ignore encounters
    float flyTime = 0;
    bool lightFollowsStamina_ = true;  // off for the raw half of a change
    Data::CrowData data_;
};

}  // namespace Quillfen::GameLogic

// Sections: fields and creation; joystick; flight control; each frame (warning, exhaustion);
// each physics step (stamina economy); danger pulse; death by exhaustion; encounters (monsters,
// discovery, docking, lighting); light points.
#include "crow/CrowController.h"

#include <cmath>

#include "crow/CrowPhysicsSolver.h"
#include "platform/base/Random.h"
#include "platform/core/Fields.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "progress/DataManager.h"
#include "world/MountainController.h"
#include "world/MountainInfo.h"
#include "world/MountainManager.h"

namespace Quillfen::GameLogic {

using Platform::Clamp;
using Platform::Clamp01;
using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr float KDangerRatio = 0.3f;        // below this share of MaxStamina the crow is in danger
constexpr float KWarningBannerTime = 3.0f;  // seconds the stamina warning stays up
constexpr float KMountainBannerTime = 6.0f; // seconds a mountain banner stays up
constexpr float KGameOverDelay = 0.6f;      // seconds from an exhaustion death to the popup
constexpr float KDeathSlowDown = 10.0f;     // the dying crow keeps a tenth of its speed

MountainManager* Mountains() { return MountainManager::Instance; }

// The mountain a trigger area belongs to: the area's direct parent carries it.
MountainController* MountainOf(const Platform::Collider2D& area) {
    Platform::SceneObject* parent = area.gameObject().parent();
    return parent ? parent->GetComponent<MountainController>() : nullptr;
}

}  // namespace

// ---- Fields and creation --------------------------------------------------------------------

void CrowController::Describe(Platform::Fields& fields) {
    fields.Reference("spriteRenderer", spriteRenderer);
    fields.Reference("flyControl", flyControl);
    fields.Reference("animator", animator);
    fields.Reference("light2D", light2D);
    fields.Reference("collectBurst", collectBurst);
    fields.Field("lightOuterRadiusCurve", lightOuterRadiusCurve);
    fields.Field("StaminaConsumptionCurve", StaminaConsumptionCurve);
    fields.Field("FlappingStrengthCurve", FlappingStrengthCurve);
    fields.Field("fadeSpeed", fadeSpeed, Platform::FieldRule::NonNegative);
}

void CrowController::Awake() {
    originalScale = transform().localScale();
    data_ = Data::CrowData::Shared();
    Stamina.Changed.Subscribe(*this, [this](const float& value) { OnStaminaChanged(value); });
}

void CrowController::OnStaminaChanged(float value) {
    if (!light2D || !lightFollowsStamina_) return;
    const float t = Clamp01(value / MaxStamina);
    const float radius = lightOuterRadiusCurve.Evaluate(t);
    // A fixed share of the way per write; inside a physics step the step is the time step.
    light2D->outerRadius += (radius - light2D->outerRadius) * Clamp01(2 * Platform::Time::deltaTime());
}

// ---- Joystick -------------------------------------------------------------------------------

void CrowController::OnPointerDown() { hasInput = true; }

void CrowController::OnJoystickValue(Vec2 joystickInput) {
    if (!hasInput) {
        inputMagnitude = 0;
        return;
    }
    inputMagnitude = joystickInput.Length();
    UpdateAnimator();
}

void CrowController::OnPointerUp() {
    inputMagnitude = 0;
    UpdateAnimator();
    hasInput = false;
}

void CrowController::UpdateAnimator() {
    if (!animator) return;
    animator->SetBool("Flapping", inputMagnitude > 0);
    animator->SetFloat("FlappingStrength", FlappingStrengthCurve.Evaluate(inputMagnitude));
}

// ---- Flight control -------------------------------------------------------------------------

void CrowController::StartFly() {
    flyTime = 0;
    RestoreBird();
    flyControl->Reset();
    flyControl->EnableFlying();
    currentStatus = CrowStatus::Flying;
}

void CrowController::StartRest() { currentStatus = CrowStatus::Rest; }

void CrowController::StartDocking(Vec3 dockPosition, std::function<void()> callback) {
    currentStatus = CrowStatus::Docking;
    flyControl->MoveToAbsoluteLocation(dockPosition.xy(), std::move(callback));
}

void CrowController::SetPosition(Vec3 newPosition) { transform().SetPosition(newPosition); }

void CrowController::ResetHeading() {
    const float angle = Platform::Random::Range(0.0f, 360.0f);
    flyControl->ResetPhysicsAndSetDirection(Platform::DirectionOf(angle));
}

void CrowController::SetSpriteAlpha(float alpha) {
    if (spriteRenderer) spriteRenderer->color.a = alpha;
}

void CrowController::RestoreBird() {
    SetSpriteAlpha(1);
    transform().SetLocalScale(originalScale);
    if (spriteRenderer) spriteRenderer->gameObject().SetActive(true);
}

void CrowController::HideBird() {
    if (spriteRenderer) spriteRenderer->gameObject().SetActive(false);
}

// ---- Each frame -----------------------------------------------------------------------------

void CrowController::Update() {
    const float ratio = Stamina / MaxStamina;
    if (ratio < KDangerRatio && !isDangerousModeActive) {
        OpenDangerousMode();
        ShowStaminaTip();
        // Hidden on time even if another banner has taken its place meanwhile.
        Invoke(&CrowController::HideGameBannerTip, KWarningBannerTime);
    } else if (ratio >= KDangerRatio && isDangerousModeActive) {
        CloseDangerousMode();
    }
    if (Stamina <= 0 && currentStatus == CrowStatus::Flying) TransitionToDeadState();
    flyTime += Platform::Time::deltaTime();
}

void CrowController::ShowStaminaTip() { StaminaLow.Invoke(); }

void CrowController::HideGameBannerTip() { BannerTimeUp.Invoke(); }

// ---- Each physics step ----------------------------------------------------------------------

void CrowController::FixedUpdate() {
    const float dt = Platform::Time::deltaTime();
    float s = 0;
    switch (currentStatus) {
        case CrowStatus::Rest: s = Stamina + data().StaminaRecoveryRate * dt; break;
        case CrowStatus::Flying:
            s = Stamina - StaminaConsumptionCurve.Evaluate(inputMagnitude) * data().StaminaDrainRate * dt;
            break;
        default: return;
    }
    WriteStamina(s);
}

void CrowController::WriteStamina(float raw) {
    // Listeners see the raw value first, then the clamped one; the light takes its one share
    // from the clamped one, or it would fall twice as fast as the stamina asks.
    lightFollowsStamina_ = false;
    Stamina = raw;
    lightFollowsStamina_ = true;
    Stamina = Clamp(raw, 0, MaxStamina);
}

// ---- Danger pulse ---------------------------------------------------------------------------

void CrowController::OpenDangerousMode() {
    isDangerousModeActive = true;
    if (animator) animator->SetBool("Tired", true);
    dangerCoroutine = StartRoutine(DangerAlphaLoop());
}

void CrowController::CloseDangerousMode() {
    if (dangerCoroutine) {
        StopRoutine(dangerCoroutine);
        dangerCoroutine = {};
    }
    SetSpriteAlpha(1);
    if (animator) animator->SetBool("Tired", false);
    isDangerousModeActive = false;
}

Platform::Routine CrowController::DangerAlphaLoop() {
    // Reduced motion keeps the warning but calms it: a slow, shallow breath instead of a blink.
    const bool calm = DataManager::GetReducedMotion();
    const float lowest = calm ? 0.6f : 0.2f;
    const float speed = calm ? fadeSpeed * 0.5f : fadeSpeed;
    float alpha = calm ? lowest : 0;
    bool rising = true;
    // The alpha moves by a frame's time per pass, not by the wait, so the pace follows the frame rate.
    while (isDangerousModeActive && currentStatus == CrowStatus::Flying) {
        const float step = Platform::Time::deltaTime() * speed;
        if (rising) {
            alpha += step;
            if (alpha >= 1) {
                alpha = 1;
                rising = false;
            }
        } else {
            alpha -= step;
            if (alpha <= lowest) {
                alpha = lowest;
                rising = true;
            }
        }
        SetSpriteAlpha(alpha);
        co_await Platform::Wait::Seconds(0.05f);
    }
}

// ---- Death by exhaustion --------------------------------------------------------------------

void CrowController::TransitionToDeadState() {
    currentStatus = CrowStatus::Dead;
    FlightEnded.Invoke();
    flyControl->SlowDownAndSetDirection(std::nullopt, KDeathSlowDown);
    flyControl->DisableFlying();
    StartRoutine(FallAndFadeOut());
    // The popup comes while the crow is still falling.
    Invoke(&CrowController::DelayedShowGameOver, KGameOverDelay);
    Exhausted.Invoke();
}

Platform::Routine CrowController::FallAndFadeOut() {
    const Vec3 p0 = transform().position();
    const Vec3 p1 = p0 + Vec3{0, -2, 0};
    const Vec3 s0 = transform().localScale();
    const Vec3 s1 = s0 * 0.3f;
    const Platform::Color c = spriteRenderer ? spriteRenderer->color : Platform::Color{};
    // Each pass counts the frame it ran in, then waits for the next.
    for (float elapsed = 0; elapsed < fallDuration;) {
        const float t = Clamp01(elapsed / fallDuration);
        transform().SetPosition(Platform::Lerp(p0, p1, t));
        transform().SetLocalScale(Platform::Lerp(s0, s1, t));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    transform().SetPosition(p1);
    transform().SetLocalScale(s1);
    for (float elapsed = 0; elapsed < fadeDuration;) {
        const float t = Clamp01(elapsed / fadeDuration);
        SetSpriteAlpha(c.a * (1 - t));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    if (spriteRenderer) spriteRenderer->color = {c.r, c.g, c.b, 0};
    HideBird();
}

void CrowController::DelayedShowGameOver() { Died.Invoke(); }

// ---- Encounters -----------------------------------------------------------------------------

void CrowController::OnTriggerEnter2D(Platform::Collider2D& other) {
    // Nothing counts outside free flight or in the first seconds after a take-off.
    if (currentStatus != CrowStatus::Flying || flyTime <= departureTime) return;
    const Platform::SceneObject& area = other.gameObject();
    if (area.CompareTag("Enemy")) {
        OnMonsterHit();
    } else if (area.CompareTag("MountainDiscover")) {
        if (const MountainController* mountain = MountainOf(other)) OnMountainDiscovered(*mountain);
    } else if (area.CompareTag("MountainDock")) {
        if (const MountainController* mountain = MountainOf(other)) OnMountainDock(*mountain);
    }
}

void CrowController::OnMonsterHit() {
    Health = Health - 1;
    StartRoutine(FlashRed());
    if (Health <= 0) Die();
}

// Only the first time: the banner (when the mountain has a label) and the save.
void CrowController::OnMountainDiscovered(const MountainController& mountain) {
    const int index = mountain.GetMountainIndex();
    if (DataManager::GetMountainDiscoverStatus().Get(index)) return;
    if (const UI::MountainInfo* label = Mountains() ? Mountains()->GetMountainInfo(index) : nullptr) {
        MountainDiscovered.Invoke(label->GetMountainName());
        Invoke(&CrowController::HideGameBannerTip, KMountainBannerTime);
    }
    DataManager::UpdateMountainDiscoverStatus(index, true);
}

// A lit mountain takes the crow home; an unlit one is lit when the crow holds the light it needs.
void CrowController::OnMountainDock(const MountainController& mountain) {
    const bool lit = mountain.IsActive();
    const int index = mountain.GetMountainIndex();
    // Even with too little light, this is now where the next flight departs.
    DataManager::SetCurrentMountain(index);
    const Vec3 dock = Mountains() ? Mountains()->GetMountainDockPosition(index) : mountain.GetDockPosition();
    if (lit) {
        FlightEnded.Invoke();
        StartDocking(dock, [this, index] { DockingGoBackHome(index); });
        return;
    }
    const int have = DataManager::GetUserLightCount();
    if (have < mountain.GetLightNeeded()) return;
    const int remaining = have - mountain.GetLightNeeded();
    DockingToLight.Invoke();
    arrivalLight_ = have;
    arrivalRemainingLight_ = remaining;
    StartDocking(dock, [this, index] { LightMountainOnArrival(index, arrivalLight_, arrivalRemainingLight_); });
}

void CrowController::LightMountainOnArrival(int mountainIndex, int currentUserLight, int remainingLight) {
    ArrivedToLight.Invoke();
    DataManager::UpdateLightCount(remainingLight);
    LightSpent.Invoke(currentUserLight, remainingLight);
    DockingForLightMountain(mountainIndex);
}

void CrowController::DockingGoBackHome(int mountainIndex) {
    HideBird();
    if (MountainManager* mountains = Mountains()) {
        mountains->TurnOffLightEffect();
        mountains->HideMountainInfo();
        mountains->TurnOnMountainLight(mountainIndex);
    }
    ArrivedHome.Invoke();
    currentStatus = CrowStatus::Rest;
}

void CrowController::DockingForLightMountain(int mountainIndex) {
    MountainManager* mountains = Mountains();
    if (mountains) mountains->LightMountain(mountainIndex);
    MountainLit.Invoke(mountainIndex);
    DataManager::SetCurrentMountain(mountainIndex);
    StartRoutine(RegenStamina());
    const bool all = mountains && mountains->IsAllMountainLighted();
    // Takes off from the dock along the facing it arrived with; the grace starts again.
    StartFly();
    FlewOnAfterLighting.Invoke(all);
}

void CrowController::Die() {
    // No fall and no slowing down: the solver keeps the crow drifting behind the popup.
    currentStatus = CrowStatus::Dead;
    Died.Invoke();
}

Platform::Routine CrowController::FlashRed() {
    if (spriteRenderer) spriteRenderer->color = {1, 0, 0, 1};
    co_await Platform::Wait::Seconds(0.5f);
    if (spriteRenderer) spriteRenderer->color = {1, 1, 1, 1};
}

Platform::Routine CrowController::RegenStamina() {
    const float s0 = Stamina;
    // Runs while the crow flies: each write replaces what the steps drained since the last frame.
    for (float elapsed = 0; elapsed < regenDuration;) {
        Stamina = s0 + (MaxStamina - s0) * Clamp01(elapsed);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    Stamina = MaxStamina.value();
}

// ---- Light points ---------------------------------------------------------------------------

void CrowController::OnConsumeLightPoint() {
    if (collectBurst) collectBurst->Play();
    WriteStamina(Stamina + data().StaminaPerLightPoint);
    const int count = DataManager::CollectLightCount();
    if (MountainManager* mountains = Mountains()) {
        mountains->UpdateMountainStatus();
        const auto [need, name] = mountains->GetNextMountainInfo();
        if (count == need) {
            EnoughLightFor.Invoke(name);
            Invoke(&CrowController::HideGameBannerTip, KMountainBannerTime);
        }
    }
    LightPointConsumed.Invoke();
}

}  // namespace Quillfen::GameLogic

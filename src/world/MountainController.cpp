/*
 * Switches a mountain's hints and runs its light as two routines, one stepping the intensity and
 * one the outer radius. Turning on starts both, turning off only the fade. A handle is stopped
 * before its routine is replaced, so two fades never write the same intensity in turn. References
 * may be left empty: the positions then read as the origin and the routines end at once.
 */
#include "world/MountainController.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light2D.h"
#include "platform/time/Clock.h"

namespace Quillfen::GameLogic {

using Platform::Vec3;

void MountainController::Describe(Platform::Fields& fields) {
    fields.Field("mountainIndex", mountainIndex);
    fields.Field("needLightPoints", needLightPoints, Platform::FieldRule::NonNegative);
    fields.Reference("departurePoint", departurePoint);
    fields.Reference("lightCircle", lightCircle);
    fields.Reference("lightCircleParticle", lightCircleParticle);
    fields.Reference("mountainLight2D", mountainLight2D);
    fields.Field("targetRadius", targetRadius, Platform::FieldRule::NonNegative);
    fields.Field("animationDuration", animationDuration, Platform::FieldRule::NonNegative);
}

const Platform::Curve& MountainController::ExpandCurve() {
    static const Platform::Curve curve = Platform::Curve::EaseInOut(0, 0, 1, 1);
    return curve;
}

Vec3 MountainController::GetDeparturePoint() const {
    return departurePoint ? departurePoint->transform().position() : Vec3{};
}

Vec3 MountainController::GetDockPosition() const { return lightCircle ? lightCircle->transform().position() : Vec3{}; }

void MountainController::ShowLightCircle() {
    if (lightCircle) lightCircle->SetActive(true);
}

void MountainController::HideLightCircle() {
    if (lightCircle) lightCircle->SetActive(false);
}

void MountainController::ShowLightParticle() {
    if (lightCircleParticle) lightCircleParticle->SetActive(true);
}

void MountainController::HideLightParticle() {
    if (lightCircleParticle) lightCircleParticle->SetActive(false);
}

void MountainController::TurnOnMountainLight(float inSeconds) {
    StopRoutine(lightCoroutine);
    lightCoroutine = StartRoutine(SmoothChangeLight(KLightOff, KLightOn, inSeconds));
    // Set before ExpandLight starts, because that routine reads the member on every pass, while
    // the fade gets its duration as an argument.
    animationDuration = inSeconds;
    StopRoutine(lightExpandCoroutine);
    lightExpandCoroutine = StartRoutine(ExpandLight());
}

void MountainController::TurnOffMountainLight(float inSeconds) {
    StopRoutine(lightCoroutine);
    lightCoroutine = StartRoutine(SmoothChangeLight(KLightOn, KLightOff, inSeconds));
}

Platform::Routine MountainController::SmoothChangeLight(float startIntensity, float targetIntensity, float duration) {
    if (!mountainLight2D) co_return;
    for (float elapsed = 0; elapsed < duration;) {
        // Linear: from 0 to 0.5 over 2 s, the share after 0.5 s is 0.25 and the intensity 0.125.
        mountainLight2D->intensity =
            startIntensity + Platform::Clamp01(elapsed / duration) * (targetIntensity - startIntensity);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    // The loop stops short of the end value, so it is set here. With a duration of 0 the loop
    // never runs, nothing is divided by 0, and this line is the whole change.
    mountainLight2D->intensity = targetIntensity;
}

Platform::Routine MountainController::ExpandLight() {
    if (!mountainLight2D) co_return;
    mountainLight2D->outerRadius = 0;
    // The duration is read on every pass: a later turn-on may have changed it.
    for (float elapsed = 0; elapsed < animationDuration;) {
        // With the default radius of 32, a quarter of the time gives 0.15625 on the curve and a
        // radius of 5; half the time gives 0.5 and 16.
        mountainLight2D->outerRadius = targetRadius * Platform::Clamp01(ExpandCurve().Evaluate(elapsed / animationDuration));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    mountainLight2D->outerRadius = targetRadius;
}

}  // namespace Quillfen::GameLogic

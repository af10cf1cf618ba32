#pragma once
// One mountain: its index, the light it needs, where flights depart and where the crow docks,
// its two hints (the light circle and the particle) and its light, which it fades and widens.
// The mountain network decides what it shows.
#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class Light2D;
}

namespace Quillfen::GameLogic {

class MountainController : public Platform::Component {
public:
    static constexpr float KLightOn = 0.5f;  // intensity when the light is on
    static constexpr float KLightOff = 0.0f;

    void Describe(Platform::Fields& fields) override;

    void SetStatus(bool active) { isActive = active; }
    bool IsActive() const { return isActive; }
    int GetMountainIndex() const { return mountainIndex; }
    int GetLightNeeded() const { return needLightPoints; }
    Platform::Vec3 GetDeparturePoint() const;
    // Where the light circle is.
    Platform::Vec3 GetDockPosition() const;
    Platform::SceneObject* GetLightCirclePosition() const { return lightCircle; }

    void ShowLightCircle();
    void HideLightCircle();
    void ShowLightParticle();
    void HideLightParticle();

    // The intensity rises from 0 and the outer radius grows from 0 over `inSeconds`; 0 switches
    // at once. A running fade or expansion starts over.
    void TurnOnMountainLight(float inSeconds);
    // The intensity falls from on to 0 over `inSeconds`; the radius is left as it is.
    void TurnOffMountainLight(float inSeconds);

    // Fixed: 3u^2 - 2u^3 on 0..1.
    static const Platform::Curve& ExpandCurve();

private:
    Platform::Routine SmoothChangeLight(float startIntensity, float targetIntensity, float duration);
    Platform::Routine ExpandLight();

    int mountainIndex = -1;
    int needLightPoints = 30;
    Platform::SceneObject* departurePoint = nullptr;
    Platform::SceneObject* lightCircle = nullptr;
    Platform::SceneObject* lightCircleParticle = nullptr;
    Platform::Light2D* mountainLight2D = nullptr;
    Platform::RoutineHandle lightCoroutine;
    float targetRadius = 32;      // world units, the outer radius when fully on
    float animationDuration = 2;  // seconds of the expansion; each turn-on sets its own
    Platform::RoutineHandle lightExpandCoroutine;
    bool isActive = true;  // lit; the network sets it from the saved progress
};

}  // namespace Quillfen::GameLogic

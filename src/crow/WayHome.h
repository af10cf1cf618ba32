#pragma once
// Calls the crow home before its flight has gone past the point of no return: once the stamina
// left would barely carry it, flying flat out in a straight line, to the nearest lit mountain
// (with a margin for the turns a real flight takes), the way home is called, and stays called
// until the crow has stamina to spare again or stops flying. While it is, the crow's light turns
// to embers and breathes; the HUD's home marker reads it here.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {
class Light2D;
class SpriteRenderer;
}  // namespace Platform

namespace Quillfen::GameLogic {

class CrowController;
class CrowPhysicsSolver;

class WayHome : public Platform::Component {
public:
    // Whether the way home is called, given whether it was: called when the stamina is below
    // the cost of the way (`cost`, margin included), released once it is `release` times that.
    static bool ShouldCall(float stamina, float cost, bool wasCalled, float release);
    // Stamina a unit of flight costs at full effort: the drain then over the top speed the
    // solver's thrust and drag settle at.
    static float StaminaPerUnit(const CrowController& crow, const CrowPhysicsSolver& flight, float drainRate);

    void Describe(Platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    bool IsCalling() const { return calling_; }
    // The dock of the nearest lit mountain; meaningful while HasHome().
    Platform::Vec2 Home() const { return home_; }
    bool HasHome() const { return hasHome_; }
    // The stamina the way home takes now, margin included (0 without a home).
    float Cost() const { return cost_; }

private:
    void FindHome(Platform::Vec2 from);
    void ShowOnLight();

    CrowController* crow = nullptr;
    CrowPhysicsSolver* flight = nullptr;
    Platform::Light2D* crowLight = nullptr;        // optional: what the crow lights around it
    Platform::SpriteRenderer* crowGlow = nullptr;  // optional: the halo the player sees on the sky
    float margin = 1.3f;    // the way home's stamina is the straight line's times this
    float release = 1.15f;  // called off once the stamina is this share above the cost again
    Platform::Color emberColor{1.0f, 0.45f, 0.25f, 1.0f};      // of the light
    Platform::Color emberGlowColor{1.0f, 0.5f, 0.35f, 1.0f};  // of the halo
    float breathSpeed = 0.8f;  // breaths per second of the called light
    float blendSpeed = 1.5f;   // share of the way to embers (or back) per second

    bool calling_ = false;
    bool hasHome_ = false;
    Platform::Vec2 home_{};
    float cost_ = 0;
    float staminaPerUnit_ = 0;
    float ember_ = 0;  // 0: the light's own colour, 1: embers
    Platform::Color lightColor_{};
    Platform::Color glowColor_{};
};

}  // namespace Quillfen::GameLogic

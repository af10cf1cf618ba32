/*
 * Each frame in flight looks up the nearest active mountain, prices the straight way there in
 * stamina, and compares that with what the crow has left. The price per unit is worked out once in
 * Start from the solver's settings. The result drives the colour of the light and the halo,
 * blended from the colours they had at the start.
 */
#include "crow/WayHome.h"

#include <cmath>
#include <limits>

#include "crow/CrowController.h"
#include "crow/CrowData.h"
#include "crow/CrowPhysicsSolver.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace Quillfen::GameLogic {

using Platform::Vec2;

bool WayHome::ShouldCall(float stamina, float cost, bool wasCalled, float release) {
    // Two thresholds stop the call from flickering: with a cost of 20 and a release of 1.15 it
    // starts below 20 and ends at 23.
    return wasCalled ? stamina < cost * release : stamina < cost;
}

float WayHome::StaminaPerUnit(const CrowController& crow, const CrowPhysicsSolver& flight, float drainRate) {
    // Flat out along the wind the crow meets no lift, and thrust and drag balance at the top speed.
    const float thrust = flight.maxThrust * flight.thrustCurve.Evaluate(1);
    const float dragPerSpeedSquared = 0.5f * flight.airDensity * flight.wingArea * flight.dragCurve.Evaluate(0);
    // Without thrust or drag there is no finite, nonzero top speed. A price of 0 makes the cost 0,
    // so a crow with no less than zero stamina does not start a call.
    if (thrust <= 0 || dragPerSpeedSquared <= 0) return 0;
    // Drag equals thrust where k * v * v = thrust. With the default settings and both curves at 1,
    // k is 6.125 and v about 1.28, so a drain of 10 per second costs about 7.8 per unit.
    const float topSpeed = std::sqrt(thrust / dragPerSpeedSquared);
    return crow.StaminaConsumptionCurve.Evaluate(1) * drainRate / topSpeed;
}

void WayHome::Describe(Platform::Fields& fields) {
    fields.Reference("crow", crow);
    fields.Reference("flight", flight);
    fields.Reference("crowLight", crowLight);
    fields.Reference("crowGlow", crowGlow);
    fields.Field("margin", margin, Platform::FieldRule::Positive);
    fields.Field("release", release, Platform::FieldRule::Positive);
    fields.Field("emberColor", emberColor);
    fields.Field("emberGlowColor", emberGlowColor);
    fields.Field("breathSpeed", breathSpeed, Platform::FieldRule::NonNegative);
    fields.Field("blendSpeed", blendSpeed, Platform::FieldRule::Positive);
}

void WayHome::Start() {
    // ShowOnLight overwrites these colours each frame, so the originals must be saved first.
    if (crowLight) lightColor_ = crowLight->color;
    if (crowGlow) glowColor_ = crowGlow->color;
    if (crow && flight) staminaPerUnit_ = StaminaPerUnit(*crow, *flight, Data::CrowData::Shared().StaminaDrainRate);
}

void WayHome::Update() {
    const bool flying = crow && crow->IsFlying();
    if (flying) FindHome(crow->transform().position().xy());
    // FindHome runs only with a crow present, so having a home implies the pointer was set. After
    // landing, the last home is kept and the cost still follows it.
    cost_ = hasHome_ ? (crow->transform().position().xy() - home_).Length() * staminaPerUnit_ * margin : 0;
    // The previous answer goes back in to select the threshold, and the call ends as soon as
    // flying does.
    calling_ = flying && hasHome_ && ShouldCall(crow->Stamina, cost_, calling_, release);
    ShowOnLight();
}

void WayHome::FindHome(Vec2 from) {
    hasHome_ = false;
    const ::MountainManager* mountains = ::MountainManager::Instance;
    if (!mountains) return;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Platform::SceneObject* object : mountains->Mountains()) {
        const MountainController* mountain = object ? object->GetComponent<MountainController>() : nullptr;
        if (!mountain || !mountain->IsActive()) continue;
        const Vec2 dock = mountain->GetDockPosition().xy();
        const float distance = (dock - from).SqrLength();
        // Squared distances are enough for comparing. The strict test keeps the first of two
        // equally near mountains.
        if (distance < nearest) {
            nearest = distance;
            home_ = dock;
            hasHome_ = true;
        }
    }
}

// The light turns to embers and breathes while called; the crow's stamina keeps its radius.
void WayHome::ShowOnLight() {
    ember_ = Platform::MoveTowards(ember_, calling_ ? 1.0f : 0.0f, blendSpeed * Platform::Time::deltaTime());
    const float breath = 0.5f + 0.5f * Platform::Sin(Platform::Time::time() * breathSpeed * 6.2832f);
    // Fully blended, the share swings between 0.6 and 1, so the ember tint never leaves the light
    // during a breath.
    const float share = ember_ * (0.6f + 0.4f * breath);
    if (crowLight) crowLight->color = Platform::Lerp(lightColor_, emberColor, share);
    // The halo keeps its alpha: the crow's own fades (dying, resting) go on as they would.
    if (crowGlow) {
        const float alpha = crowGlow->color.a;
        crowGlow->color = Platform::Lerp(glowColor_, emberGlowColor, share);
        crowGlow->color.a = alpha;
    }
}

}  // namespace Quillfen::GameLogic

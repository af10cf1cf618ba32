#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autopilot/AutopilotInput.h"
#include "platform/base/Format.h"
#include "platform/core/SceneObject.h"

namespace Quillfen::Autopilot {
namespace {

using GameLogic::CrowStatus;
using Platform::Dot;
using Platform::Normalise;
using Platform::Vec2;

constexpr float KCruise = 0.3f;         // joystick magnitude of ordinary flight
constexpr float KNewcomerPush = 0.5f;   // a newcomer pushes the stick further
constexpr float KEscape = 1.0f;         // full push away from a monster
constexpr float KReadyFraction = 0.95f;  // of the stamina, before leaving home again
constexpr float KReserveFraction = 0.12f;  // of the stamina, kept beyond the way home
constexpr float KCostMargin = 1.2f;     // flights take longer than the straight line
constexpr float KMoveStep = 0.02f;      // smaller joystick changes are not worth an event
constexpr double KDockGrace = 3.0;      // seconds after take-off in which a dock does not land
constexpr float KLookAhead = 1.5f;      // seconds a monster's course is followed ahead

bool Inside(Vec2 p, Vec2 centre, float radius) { return (p - centre).Length() < radius; }

}  // namespace

void Autopilot::Step(Platform::Scene& scene, double gameTime) {
    if (outcome_ != Outcome::Playing || gameTime < nextLook_) return;
    nextLook_ = gameTime + KLookInterval;
    view_.Read(scene);
    stats_.Observe(view_, gameTime);
    if (outcome_ != Outcome::Playing) return;

    const int lit = static_cast<int>(std::count_if(view_.mountains.begin(), view_.mountains.end(),
                                                   [](const MountainView& m) { return m.lit; }));
    if (lit > litCount_) {
        lastLitAt_ = gameTime;
        staging_ = -1;  // the next mountain to light is another
        legFrom_ = -1;
    }
    litCount_ = lit;

    // Done once the ending has played and home shows again over a lit world (the crow that
    // flew off into the ending is not brought back). A story tip's screen stays up once used.
    if (view_.AllLit() && view_.Shows("HomeScreen") && !view_.Shows("GameEndScreen") &&
        !view_.Shows("CreditScreen") && view_.crow.status != CrowStatus::Flying) {
        ReleaseIfHeld();
        stats_.Finish(gameTime);
        outcome_ = Outcome::Finished;
        return;
    }
    WatchLeg();
    CheckPatience(gameTime);
    if (outcome_ != Outcome::Playing) return;
    HandleScreens(gameTime);
    Fly(gameTime);
}

// The leg runs from the last mountain lit to the next one the game names.
void Autopilot::WatchLeg() {
    const auto next = std::find_if(view_.mountains.begin(), view_.mountains.end(),
                                   [](const MountainView& m) { return !m.lit; });
    if (legFrom_ < 0) {
        legFrom_ = stats_.lastLit();
        legDockSeen_ = false;
        legMostHeld_ = 0;
    }
    legMostHeld_ = std::max(legMostHeld_, view_.heldLight);
    if (next != view_.mountains.end() && view_.InView(next->dock)) legDockSeen_ = true;
}

void Autopilot::CheckPatience(double gameTime) {
    if (gameTime - lastLitAt_ <= KMountainPatience) return;
    ReleaseIfHeld();
    stats_.Finish(gameTime);
    outcome_ = Outcome::GaveUp;
    const auto next = std::find_if(view_.mountains.begin(), view_.mountains.end(),
                                   [](const MountainView& m) { return !m.lit; });
    if (next == view_.mountains.end()) {
        failure_ = "the world is lit but the game did not come home within " +
                   Platform::ToText(static_cast<float>(KMountainPatience)) + " s of game time";
        return;
    }
    failure_ = "could not light mountain " + std::to_string(next->index) + " \"" + next->name + "\" (needs " +
               std::to_string(next->need) + " light, holds " + std::to_string(view_.heldLight) + ") within " +
               std::to_string(static_cast<int>(KMountainPatience)) + " s of game time";
    // Why, as far as the outside shows it.
    const MountainView* from = view_.Mountain(legFrom_);
    const MountainRecord* record = stats_.Mountain(next->index);
    failure_ += "; the leg from " + (from ? std::to_string(from->index) + " \"" + from->name + "\"" : "the start") + ": ";
    failure_ += legMostHeld_ < next->need ? "never held its light (at most " + std::to_string(legMostHeld_) + ")"
                                          : "held its light but never docked";
    failure_ += legDockSeen_ ? ", its dock was seen" : ", its dock never came into view";
    if (record)
        failure_ += ", " + std::to_string(record->exhaustionDeaths + record->monsterDeaths) + " deaths (exhaustion " +
                    std::to_string(record->exhaustionDeaths) + ", monsters " + std::to_string(record->monsterDeaths) + ")";
}

// ---- Screens --------------------------------------------------------------------------------

void Autopilot::HandleScreens(double gameTime) {
    if (gameTime < nextTap_) return;
    Platform::SceneObject* tap = nullptr;
    for (Platform::SceneObject* screen : view_.screens) {
        const std::string& name = screen->name();
        if (name == "IntroScreen1" || name == "IntroScreen2" || name == "FailScreen") tap = screen;
    }
    const CrowView& crow = view_.crow;
    // A returning player's crow waits at home as Dead until its first flight.
    const bool atHome = crow.status == CrowStatus::Rest || crow.status == CrowStatus::Dead;
    if (!tap && view_.startButton && !view_.AllLit() && atHome && crow.stamina >= KReadyFraction * crow.maxStamina)
        tap = view_.startButton;
    if (!tap) return;
    input_.Tap(*tap);
    nextTap_ = gameTime + KTapInterval;
}

// ---- Flight ---------------------------------------------------------------------------------

void Autopilot::ReleaseIfHeld() {
    if (!pressed_) return;
    input_.ReleaseJoystick();
    pressed_ = false;
    lastValue_ = {};
}

void Autopilot::Emit(Vec2 value) {
    const Vec2 clamped{std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
    const Vec2 change = clamped - lastValue_;
    if (std::fabs(change.x) < KMoveStep && std::fabs(change.y) < KMoveStep) return;
    input_.MoveJoystick(clamped);
    lastValue_ = clamped;
}

void Autopilot::LearnFlight(double gameTime) {
    const CrowView& crow = view_.crow;
    const float dt = static_cast<float>(gameTime - lastLearn_);
    // Pickups and refills raise stamina; only the falling steps tell the drain.
    if (lastLearn_ >= 0 && dt > 0 && dt < 1 && crow.stamina < lastStamina_) {
        const float rate = (lastStamina_ - crow.stamina) / dt;
        drain_ += (rate - drain_) * 0.1f;
    }
    speed_ += (crow.velocity.Length() - speed_) * 0.05f;
    lastLearn_ = gameTime;
    lastStamina_ = crow.stamina;
}

float Autopilot::FlightCost(float distance) const {
    return distance / std::max(speed_, 0.5f) * drain_ * KCostMargin;
}

const MountainView* Autopilot::NearestLitMountain(Vec2 from) const {
    const MountainView* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const MountainView& m : view_.mountains) {
        const float d = (m.dock - from).Length();
        if (m.lit && d < bestDistance) {
            best = &m;
            bestDistance = d;
        }
    }
    return best;
}

Autopilot::Target Autopilot::ChooseTarget() {
    const CrowView& crow = view_.crow;
    const Vec2 p = crow.position;
    const float reserve = KReserveFraction * crow.maxStamina;

    const MountainView* lightable = nullptr;
    for (const MountainView& m : view_.mountains)
        if (!m.lit && m.need <= view_.heldLight &&
            (!lightable || (m.dock - p).Length() < (lightable->dock - p).Length()))
            lightable = &m;
    if (lightable && crow.stamina >= FlightCost((lightable->dock - p).Length()) + 0.5f * reserve)
        return {Target::Kind::LightMountain, lightable->dock, lightable->index};

    const MountainView* home = NearestLitMountain(p);
    if (home && crow.stamina < FlightCost((home->dock - p).Length()) + reserve)
        return {Target::Kind::RestAtMountain, home->dock, home->index};

    // Too far to fly in one go: rest first at the lit mountain nearest to it, the next flight
    // departs from there. Chosen once a flight: weighed again from wherever the crow is, the
    // choice flipped halfway there and the crow circled until it had to fly home.
    if (lightable) {
        const MountainView* staging = staging_ >= 0 ? view_.Mountain(staging_) : nullptr;
        if (!staging) {
            staging = NearestLitMountain(lightable->dock);
            const float stagingGap = staging ? (lightable->dock - staging->dock).Length() : 0.0f;
            if (staging && staging != home && stagingGap < 0.8f * (lightable->dock - p).Length())
                staging_ = staging->index;
            else
                staging = nullptr;
        }
        if (staging && staging != home) return {Target::Kind::RestAtMountain, staging->dock, staging->index};
    }

    // The light point that is quickest to reach, with a way home left after it.
    const Vec2 facing = Normalise(crow.velocity);
    const Vec2 view = view_.viewHalfExtent;
    float bestScore = std::numeric_limits<float>::max();
    const Vec2* best = nullptr;
    for (const Vec2& point : view_.lightPoints) {
        const Vec2 to = point - p;
        const float d = to.Length();
        const float homeAfter = home ? FlightCost((home->dock - point).Length()) : 0.0f;
        if (crow.stamina - FlightCost(d) < homeAfter + reserve) continue;
        float score = d + (1.0f - Dot(facing, Normalise(to))) * std::max(speed_, 1.0f);
        // What is off screen is remembered, not seen: take what is in view first.
        if (std::fabs(to.x) > view.x || std::fabs(to.y) > view.y) score += 2 * std::max(view.x, view.y);
        for (const MoverView& monster : view_.monsters)
            if ((monster.position - point).Length() < monster.radius + 2.5f) score += 4 * std::max(view.x, 1.0f);
        // On the way to a mountain out of reach, light that brings it nearer counts for more.
        if (lightable) score += 0.5f * ((lightable->dock - point).Length() - (lightable->dock - p).Length());
        if (score < bestScore) {
            bestScore = score;
            best = &point;
        }
    }
    if (best) return {Target::Kind::LightPoint, *best, -1};
    if (lightable) return {Target::Kind::LightMountain, lightable->dock, lightable->index};
    if (home) return {Target::Kind::RestAtMountain, home->dock, home->index};
    return {};
}

// A dock entered during the take-off grace never lands the crow: fly out and come back.
std::optional<Autopilot::Target> Autopilot::LeaveDockIfStuck(const Target& target, double gameTime) {
    const MountainView* m = target.mountain >= 0 ? view_.Mountain(target.mountain) : nullptr;
    if (!m) return std::nullopt;
    const CrowView& crow = view_.crow;
    const float touch = m->dockRadius + crow.radius;
    Vec2 out = Normalise(crow.position - m->dock);
    if (out.Length() < 0.5f) out = Normalise(crow.velocity);
    const Target leave{Target::Kind::LeaveDock, m->dock + out * (touch + 4.0f), m->index};
    if (dockInside_ == m->index) {
        if (Inside(crow.position, m->dock, touch + 2.0f)) return leave;
        dockInside_ = -1;
        return std::nullopt;
    }
    if (!Inside(crow.position, m->dock, touch)) {
        insideSince_ = -1;
        return std::nullopt;
    }
    if (insideSince_ < 0) insideSince_ = gameTime;
    // Past the grace a landing ends the flight within a step; still here means it will not.
    if (crow.flyTime > KDockGrace && gameTime - insideSince_ < 0.5) return std::nullopt;
    dockInside_ = m->index;
    insideSince_ = -1;
    return leave;
}

Vec2 Autopilot::SteerToward(Vec2 point) const {
    const Vec2 v = view_.crow.velocity;
    const Vec2 direction = Normalise(point - view_.crow.position);
    if (Dot(direction, Normalise(v)) < 0.2f) return direction;
    // Aim past the sideways drift so the path bends onto the point instead of circling it.
    const Vec2 wanted = direction * std::max(v.Length(), 1.0f);
    return Normalise(wanted + (wanted - v) * 0.8f);
}

Vec2 Autopilot::AvoidMonsters(Vec2 heading, bool& threatened) const {
    const CrowView& crow = view_.crow;
    Vec2 push{};
    for (const MoverView& monster : view_.monsters) {
        // A newcomer dodges only what it can see.
        if (style_ == Style::Newcomer && !view_.InView(monster.position, Newcomer::KSightMargin)) continue;
        const Vec2 d = monster.position - crow.position;
        const Vec2 w = monster.velocity - crow.velocity;
        const float safe = monster.radius + crow.radius + 0.8f + 0.15f * crow.velocity.Length();
        if (d.Length() > safe + w.Length() * KLookAhead + 1.0f) continue;
        const float ww = w.SqrLength();
        const float t = ww > 1e-6f ? std::clamp(-Dot(d, w) / ww, 0.0f, KLookAhead) : 0.0f;
        const Vec2 closest = d + w * t;
        const float miss = closest.Length();
        if (miss >= safe) continue;
        threatened = true;
        Vec2 away = -Normalise(closest);
        if (miss < 1e-3f) away = Normalise(Vec2{-d.y, d.x});
        push += away * (2.0f * ((1.0f - miss / safe) + (1.0f - t / KLookAhead)));
    }
    return Normalise(heading + push);
}

void Autopilot::Fly(double gameTime) {
    const CrowView& crow = view_.crow;
    if (!crow.present || crow.status != CrowStatus::Flying || !view_.joystickShown) {
        ReleaseIfHeld();
        staging_ = -1;  // each flight chooses where it rests on the way
        newcomer_.FlightEnded();
        return;
    }
    LearnFlight(gameTime);
    if (!pressed_) {
        input_.PressJoystick();
        pressed_ = true;
    }
    target_ = style_ == Style::Newcomer ? newcomer_.Choose(view_, gameTime) : ChooseTarget();
    if (auto leave = LeaveDockIfStuck(target_, gameTime)) target_ = *leave;
    if (target_.kind == Target::Kind::None) return;

    bool threatened = false;
    const Vec2 heading = AvoidMonsters(SteerToward(target_.point), threatened);
    const float cruise = style_ == Style::Newcomer ? KNewcomerPush : KCruise;
    Emit(heading * (threatened ? KEscape : cruise));
}

}  // namespace Quillfen::Autopilot

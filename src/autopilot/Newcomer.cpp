#include "autopilot/Newcomer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quillfen::Autopilot {
namespace {

using Platform::Dot;
using Platform::Normalise;
using Platform::Vec2;

constexpr float KSpotRadius = 15.0f;     // light seen within this of a remembered spot is the same spot
constexpr float KSpotInside = 2.0f;      // a spot this far inside the view's edge is plainly seen
constexpr std::size_t KSpotMemory = 24;  // spots remembered, the oldest forgotten first
constexpr float KOnTheWay = 0.6f;        // cosine: light this close to the way home is taken
constexpr float KDetour = 14.0f;         // world units a newcomer turns aside for light on its way
constexpr float KMonsterBerth = 2.5f;    // light this near a monster is left alone
constexpr double KRoamSeconds = 6.0;     // a roaming newcomer holds a heading this long
constexpr float KAhead = 40.0f;          // world units ahead of the crow along a heading

const MountainView* NextToLight(const WorldView& view) {
    for (const MountainView& m : view.mountains)
        if (!m.lit) return &m;
    return nullptr;
}

bool NearMonster(const WorldView& view, Vec2 point) {
    return std::any_of(view.monsters.begin(), view.monsters.end(), [&](const MoverView& monster) {
        return view.InView(monster.position, Newcomer::KSightMargin) &&
               (monster.position - point).Length() < monster.radius + KMonsterBerth;
    });
}

}  // namespace

void Newcomer::Remember(const WorldView& view, double gameTime) {
    for (const MountainView& m : view.mountains) {
        if (!view.InView(m.dock, KMountainSight)) continue;
        auto known = std::find_if(mountains_.begin(), mountains_.end(), [&](const Seen& s) { return s.index == m.index; });
        if (known == mountains_.end()) known = mountains_.insert(mountains_.end(), Seen{m.index, m.lit, m.dock});
        known->lit = m.lit;
    }
    // A spot seen empty is forgotten; light in view is remembered where it lies.
    std::erase_if(lightSpots_, [&](const LightSpot& spot) {
        if (!view.InView(spot.point, -KSpotInside)) return false;
        return std::none_of(view.lightPoints.begin(), view.lightPoints.end(),
                            [&](Vec2 p) { return (p - spot.point).Length() < KSpotRadius; });
    });
    for (const Vec2& p : view.lightPoints) {
        if (!view.InView(p, KSightMargin)) continue;
        auto spot = std::find_if(lightSpots_.begin(), lightSpots_.end(),
                                 [&](const LightSpot& s) { return (s.point - p).Length() < KSpotRadius; });
        if (spot != lightSpots_.end()) {
            spot->seenAt = gameTime;
            continue;
        }
        if (lightSpots_.size() >= KSpotMemory)
            lightSpots_.erase(std::min_element(lightSpots_.begin(), lightSpots_.end(),
                                               [](const LightSpot& a, const LightSpot& b) { return a.seenAt < b.seenAt; }));
        lightSpots_.push_back({p, gameTime});
    }
}

const Newcomer::Seen* Newcomer::KnownMountain(int index) const {
    for (const Seen& s : mountains_)
        if (s.index == index) return &s;
    return nullptr;
}

const Newcomer::Seen* Newcomer::NearestKnownLit(Vec2 from) const {
    const Seen* best = nullptr;
    for (const Seen& s : mountains_)
        if (s.lit && (!best || (s.dock - from).Length() < (best->dock - from).Length())) best = &s;
    return best;
}

// The light in view quickest to reach; with `toward`, only light close by on the way there.
const Vec2* Newcomer::VisibleLight(const WorldView& view, const Vec2* toward) const {
    const Vec2 p = view.crow.position;
    const Vec2 facing = Normalise(view.crow.velocity);
    const Vec2* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Vec2& point : view.lightPoints) {
        if (!view.InView(point, KSightMargin) || NearMonster(view, point)) continue;
        const Vec2 to = point - p;
        const float d = to.Length();
        if (toward && (d > KDetour || Dot(Normalise(to), Normalise(*toward - p)) < KOnTheWay)) continue;
        const float score = d + (1.0f - Dot(facing, Normalise(to))) * 3.0f;
        if (score < bestScore) {
            bestScore = score;
            best = &point;
        }
    }
    return best;
}

const Vec2* Newcomer::VisibleStoryMarker(const WorldView& view) const {
    const Vec2* best = nullptr;
    for (const Vec2& marker : view.storyMarkers)
        if (view.InView(marker, KSightMargin) &&
            (!best || (marker - view.crow.position).Length() < (*best - view.crow.position).Length()))
            best = &marker;
    return best;
}

const Newcomer::LightSpot* Newcomer::RememberedLight(Vec2 from) const {
    const LightSpot* best = nullptr;
    for (const LightSpot& spot : lightSpots_)
        if (!best || (spot.point - from).Length() < (best->point - from).Length()) best = &spot;
    return best;
}

// A heading held for a while, drawn from its own numbers, leaning toward the mountain to light
// when the newcomer has seen it.
Vec2 Newcomer::Roam(const WorldView& view, double gameTime) {
    if (gameTime >= roamUntil_) {
        roamState_ = roamState_ * 1664525u + 1013904223u;
        const float turn = static_cast<float>(roamState_ >> 8) / static_cast<float>(1u << 24);  // 0..1
        const MountainView* next = NextToLight(view);
        const Seen* known = next ? KnownMountain(next->index) : nullptr;
        const float base = known ? Platform::AngleOf(known->dock - view.crow.position) : 0.0f;
        const float spread = known ? 180.0f : 360.0f;
        roamDirection_ = Platform::DirectionOf(base + (turn - 0.5f) * spread);
        roamUntil_ = gameTime + KRoamSeconds;
    }
    return view.crow.position + roamDirection_ * KAhead;
}

FlightTarget Newcomer::Choose(const WorldView& view, double gameTime) {
    using Kind = FlightTarget::Kind;
    Remember(view, gameTime);
    const CrowView& crow = view.crow;
    const Vec2 p = crow.position;
    const MountainView* next = NextToLight(view);
    const Seen* nextSeen = next ? KnownMountain(next->index) : nullptr;
    const bool holdsItsLight = next && view.heldLight >= next->need;
    const Seen* home = NearestKnownLit(p);

    // The crow's light in embers calls it home; without that, a low bar does. Once home is in
    // sight it flies on there.
    const bool called = view.wayHomeShown ? view.homeCalled : crow.stamina < KHomeFraction * crow.maxStamina;
    homeward_ = called || (homeward_ && home && view.InView(home->dock, KMountainSight));
    // Tired but carrying the light of a mountain nearer than home: lighting it refills the bar.
    const bool lightInstead = holdsItsLight && nextSeen && home &&
                              (nextSeen->dock - p).Length() < (home->dock - p).Length();
    if (homeward_ && !lightInstead && view.homeMarkerShown && !(home && view.InView(home->dock, KMountainSight))) {
        const Vec2 ahead = p + view.homeMarkerDirection * KAhead;
        if (const Vec2* light = VisibleLight(view, &ahead)) return {Kind::LightPoint, *light, -1};
        return {Kind::Explore, ahead, -1};
    }
    if (homeward_ && home && !lightInstead) {
        if (const Vec2* light = VisibleLight(view, &home->dock)) return {Kind::LightPoint, *light, -1};
        return {Kind::RestAtMountain, home->dock, home->index};
    }
    if (holdsItsLight) {
        if (nextSeen) {
            if (const Vec2* light = VisibleLight(view, &nextSeen->dock)) return {Kind::LightPoint, *light, -1};
            return {Kind::LightMountain, nextSeen->dock, next->index};
        }
        if (view.pointerShown) {
            const Vec2 ahead = p + view.pointerDirection * KAhead;
            if (const Vec2* light = VisibleLight(view, &ahead)) return {Kind::LightPoint, *light, -1};
            return {Kind::Explore, ahead, -1};
        }
    }
    if (const Vec2* marker = VisibleStoryMarker(view)) return {Kind::StoryMarker, *marker, -1};
    if (const Vec2* light = VisibleLight(view, nullptr)) return {Kind::LightPoint, *light, -1};
    if (view.pointerShown) return {Kind::Explore, p + view.pointerDirection * KAhead, -1};
    if (const LightSpot* spot = RememberedLight(p)) return {Kind::Explore, spot->point, -1};
    return {Kind::Explore, Roam(view, gameTime), -1};
}

}  // namespace Quillfen::Autopilot

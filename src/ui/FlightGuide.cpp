/*
 * Works out afresh each frame where the crow should be led. Update keeps only the last goal's spot
 * index, clears the goal, and leaves it cleared unless the crow is flying and a next mountain
 * exists. While light is short, CountLight refreshes spots_, which Start sized to match zones_
 * entry for entry, so a spot's index is also its zone's. Choose then picks from its arguments
 * alone, with Cheapest scoring the spots.
 */
#include "ui/FlightGuide.h"

#include <algorithm>
#include <limits>

#include "crow/CrowController.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "progress/DataManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"
#include "world/ZoneController.h"

namespace Quillfen::UI {

using Platform::Vec2;

namespace {

// The spot of the lowest cost among those holding at least `least` light; -1 for none.
int Cheapest(Vec2 crow, Vec2 mountain, std::span<const FlightGuide::LightSpot> spots, int least, int previous,
             const FlightGuide::Weights& weights) {
    int best = -1;
    float bestCost = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const FlightGuide::LightSpot& spot = spots[i];
        if (spot.count < least) continue;
        // With toward at 0.5, a spot 4 from the crow and 10 from the mountain costs 9; one 6 away
        // with 2 left to go costs 7 and wins.
        float cost = (spot.position - crow).Length() + weights.toward * (mountain - spot.position).Length();
        // Keeps the arrow from swinging between two spots of about the same cost.
        if (static_cast<int>(i) == previous) cost *= weights.stickiness;
        if (cost < bestCost) {
            bestCost = cost;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace

FlightGuide::Goal FlightGuide::Choose(Vec2 crow, Vec2 mountain, int held, int need, std::span<const LightSpot> spots,
                                      int previous, const Weights& weights) {
    const Goal toMountain{Aim::Mountain, mountain, -1};
    if (held >= need) return toMountain;
    const int missing = need - held;
    // With worth 3 and 2 missing, a spot of 2 will do, since it completes the need. The floor of 1
    // keeps empty spots out even if worth is set to 0 or less.
    int spot = Cheapest(crow, mountain, spots, std::max(1, std::min(weights.worth, missing)), previous, weights);
    if (spot < 0) spot = Cheapest(crow, mountain, spots, 1, previous, weights);
    if (spot < 0) return toMountain;
    return Goal{Aim::Light, spots[static_cast<std::size_t>(spot)].position, spot};
}

void FlightGuide::Describe(Platform::Fields& fields) {
    fields.Reference("crow", crow);
    fields.Reference("lightPointZones", lightPointZones);
    fields.Field("toward", weights_.toward, Platform::FieldRule::NonNegative);
    fields.Field("worth", weights_.worth);
    fields.Field("stickiness", weights_.stickiness, Platform::FieldRule::Positive);
}

void FlightGuide::Start() {
    zones_.clear();
    if (lightPointZones) lightPointZones->GetComponentsInChildren(zones_, true);
    spots_.assign(zones_.size(), LightSpot{});
}

void FlightGuide::Update() {
    // Must be read before the reset below; after a frame without a light goal it is -1 and no spot
    // is favoured.
    const int previous = goal_.spot;
    goal_ = {};
    const ::MountainManager* mountains = ::MountainManager::Instance;
    if (!crow || !crow->IsFlying() || !mountains) return;
    const GameLogic::MountainController* next = mountains->GetNextMountain();
    if (!next) return;
    const Vec2 from = crow->transform().position().xy();
    const int held = GameLogic::DataManager::GetUserLightCount();
    // Holding the light, the choice is the mountain whatever light there is about.
    if (held < next->GetLightNeeded()) CountLight(from);
    // When enough light is held, spots_ may be from an earlier frame, but Choose returns the
    // mountain before reading it.
    goal_ = Choose(from, next->GetDockPosition().xy(), held, next->GetLightNeeded(), spots_, previous, weights_);
}

// A zone's live light points are its active children (a zone counts any child as one); the crow
// would fly to the nearest first.
void FlightGuide::CountLight(Vec2 crowAt) {
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        LightSpot& spot = spots_[i];
        // Cleared before the active check, so a switched-off zone counts 0 and cannot be chosen.
        spot = {};
        const Platform::SceneObject& zone = zones_[i]->gameObject();
        if (!zone.activeInHierarchy()) continue;
        float nearest = std::numeric_limits<float>::infinity();
        for (const Platform::SceneObject* child : zone.children()) {
            if (!child->activeSelf()) continue;
            const Vec2 at = child->transform().position().xy();
            // Squared length is enough, as distances are only compared with each other.
            const float distance = (at - crowAt).SqrLength();
            ++spot.count;
            if (distance < nearest) {
                nearest = distance;
                spot.position = at;
            }
        }
    }
}

}  // namespace Quillfen::UI

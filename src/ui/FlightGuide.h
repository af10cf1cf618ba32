#pragma once
// Where the crow's guidance points in flight: at the next mountain to light while the player
// holds the light it needs, otherwise at the nearest light worth taking on the way there, so a
// player short of light is led to light rather than to a dock that would turn it away. Read each
// frame by the pointer at the view's edge (and by anyone who follows it, through Current()).
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Quillfen::GameLogic {
class CrowController;
class ZoneController;
}  // namespace Quillfen::GameLogic

namespace Quillfen::UI {

class FlightGuide : public Platform::Component {
public:
    enum class Aim { None, Mountain, Light };
    struct Goal {
        Aim aim = Aim::None;
        Platform::Vec2 position{};  // world units
        int spot = -1;              // the light spot chosen, for a Light goal
    };
    // Light that gathers in one place: where the crow would fly to take it, and how much is there.
    struct LightSpot {
        Platform::Vec2 position{};
        int count = 0;
    };
    struct Weights {
        float toward = 0.5f;    // share of a spot's distance on to the mountain added to its cost
        int worth = 3;          // light a spot needs to be worth the way, unless that is all that is missing
        float stickiness = 0.8f; // the spot chosen last keeps winning until another costs this share of it
    };

    // The choice, given the crow, the next mountain's dock, the light held and needed, and the
    // light about: the mountain when the light suffices (or there is no light to take at all);
    // else the spot worth taking that costs least, a spot's cost being the way to it plus
    // `toward` of the way from it on to the mountain; a lone point only when no spot is worth
    // the way. `previous` is the spot chosen last, or -1.
    static Goal Choose(Platform::Vec2 crow, Platform::Vec2 mountain, int held, int need,
                       std::span<const LightSpot> spots, int previous, const Weights& weights);

    void Describe(Platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    // What the guidance points at now; Aim::None unless the crow flies toward an unlit mountain.
    const Goal& Current() const { return goal_; }

    // The zones where light gathers, and the light each holds as last counted (same order).
    const std::vector<GameLogic::ZoneController*>& Zones() const { return zones_; }
    std::span<const LightSpot> Spots() const { return spots_; }
    // Counts the zones' light afresh, each spot at its point nearest to `from`.
    void CountLight(Platform::Vec2 from);

private:

    GameLogic::CrowController* crow = nullptr;
    Platform::SceneObject* lightPointZones = nullptr;  // the zones are below it
    Weights weights_;
    std::vector<GameLogic::ZoneController*> zones_;
    std::vector<LightSpot> spots_;  // one per zone, room made at the start
    Goal goal_;
};

}  // namespace Quillfen::UI

#pragma once
// How a first-time player chooses where to fly, from what the screen shows and what it has
// seen: light, story markers and monsters only while in view; a mountain once it has been in
// view (its label tells its need); the direction marker while it shows; the stamina bar. It
// turns home, to the nearest lit mountain it knows, when the bar is low; it takes light and
// story markers it sees, follows the marker otherwise, and when nothing guides it, goes back to
// where it last saw light or roams.
#include <vector>

#include "autopilot/FlightTarget.h"
#include "autopilot/WorldView.h"

namespace Quillfen::Autopilot {

class Newcomer {
public:
    static constexpr float KHomeFraction = 0.45f;  // of the stamina bar, when a newcomer turns home
    static constexpr float KSightMargin = 2.0f;    // world units beyond the view's edge still noticed
    static constexpr float KMountainSight = 20.0f;  // a mountain's picture shows from this far beyond the edge

    // Looks at the view and chooses. Call every look while the crow flies.
    FlightTarget Choose(const WorldView& view, double gameTime);
    // Each flight chooses its way home again.
    void FlightEnded() { homeward_ = false; }

private:
    struct Seen {
        int index = -1;
        bool lit = false;
        Platform::Vec2 dock{};
    };
    struct LightSpot {
        Platform::Vec2 point{};
        double seenAt = 0;
    };

    void Remember(const WorldView& view, double gameTime);
    const Seen* KnownMountain(int index) const;
    const Seen* NearestKnownLit(Platform::Vec2 from) const;
    const Platform::Vec2* VisibleLight(const WorldView& view, const Platform::Vec2* toward) const;
    const Platform::Vec2* VisibleStoryMarker(const WorldView& view) const;
    const LightSpot* RememberedLight(Platform::Vec2 from) const;
    Platform::Vec2 Roam(const WorldView& view, double gameTime);

    std::vector<Seen> mountains_;
    std::vector<LightSpot> lightSpots_;  // where light was seen, forgotten once seen empty
    bool homeward_ = false;
    Platform::Vec2 roamDirection_{};
    double roamUntil_ = -1;
    unsigned roamState_ = 12345u;  // its own numbers, so it changes nothing of the game's
};

}  // namespace Quillfen::Autopilot

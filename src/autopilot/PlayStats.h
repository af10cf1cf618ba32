#pragma once
// What a played game cost, mountain by mountain, as seen from outside: the stretch of play that
// ended with a mountain lit is that mountain's — its game time, the light collected, the lowest
// stamina in flight and the deaths with their causes.
#include <string>
#include <vector>

#include "autopilot/WorldView.h"

namespace Quillfen::Autopilot {

struct MountainRecord {
    int index = -1;
    std::string name;
    int need = 0;
    bool lit = false;
    bool litAtStart = false;
    double litAt = -1;        // seconds of game time; -1 while unlit
    double timeToLight = 0;   // seconds from the previous lighting (or the start) to this one
    int lightCollected = 0;
    float lowestStamina = -1;  // -1 when the crow never flew in the stretch
    int exhaustionDeaths = 0;
    int monsterDeaths = 0;
};

class PlayStats {
public:
    void Observe(const WorldView& view, double gameTime);
    // Closes the open stretch onto the first mountain still unlit.
    void Finish(double gameTime);

    const std::vector<MountainRecord>& mountains() const { return mountains_; }
    const MountainRecord* Mountain(int index) const;
    double totalTime() const { return totalTime_; }
    int deaths() const { return deaths_; }
    int exhaustionDeaths() const;
    int monsterDeaths() const;
    // The story markers whose story has been shown, of all the world has.
    int storyMarkersMet() const { return markersMet_; }
    int storyMarkers() const { return markersTotal_; }
    // The mountain lit last (or the last lit at the start); -1 before the first look.
    int lastLit() const { return lastLit_; }
    // The mountain that took longest to light after the one before; none before any lighting.
    const MountainRecord* LongestLeg() const;

private:
    struct Stretch {
        double start = 0;
        int light = 0;
        float lowestStamina = -1;
        int exhaustion = 0, monster = 0;
    };
    MountainRecord* Record(int index);
    void Close(MountainRecord& record, double gameTime);

    std::vector<MountainRecord> mountains_;
    Stretch open_;
    bool started_ = false;
    int lastHeld_ = 0;
    GameLogic::CrowStatus lastStatus_ = GameLogic::CrowStatus::Dead;
    double totalTime_ = 0;
    int deaths_ = 0;
    int markersMet_ = 0, markersTotal_ = 0;
    int lastLit_ = -1;
};

}  // namespace Quillfen::Autopilot

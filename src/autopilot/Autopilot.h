#pragma once
// A player of our own. Each frame it looks at what the screen shows (WorldView) and answers
// with joystick values and taps through an AutopilotInput: it taps through the intro and the
// failure popup, starts flights from home once rested, collects light while keeping a way home
// within its stamina, steers around monsters, docks at the nearest mountain it can light (or
// at a lit one to rest) and plays on through the ending. It gives up, with the reason, when no
// mountain has been lit for a long while.
//
// As a newcomer (Style::Newcomer) it knows only what a first-time player on the screen knows:
// the light, monsters, story markers and mountains in the camera's view, the direction marker
// and the stamina bar, and what it has seen itself (Newcomer.h).
//
// The same scene, seed and frame times give the same decisions: it reads no clock but the game's.
#include <optional>
#include <string>

#include "autopilot/FlightTarget.h"
#include "autopilot/Newcomer.h"
#include "autopilot/PlayStats.h"
#include "autopilot/WorldView.h"

namespace Platform {
class Scene;
}

namespace Quillfen::Autopilot {

class AutopilotInput;

class Autopilot {
public:
    enum class Outcome { Playing, Finished, GaveUp };
    enum class Style { Full, Newcomer };

    static constexpr double KLookInterval = 0.1;      // seconds of game time between looks, a player's reaction
    static constexpr double KTapInterval = 0.5;       // seconds between taps, so screens can react
    static constexpr double KMountainPatience = 900;  // seconds of game time to light the next mountain

    explicit Autopilot(AutopilotInput& input, Style style = Style::Full) : input_(input), style_(style) {}

    // Call before each engine frame with the game clock: every KLookInterval it looks and answers.
    void Step(Platform::Scene& scene, double gameTime);
    // Lets go of the stick; the hands are free for the player.
    void LetGo() { ReleaseIfHeld(); }

    Outcome outcome() const { return outcome_; }
    Style style() const { return style_; }
    // Why it gave up: which mountain it could not light, on the leg from which, and what held it back.
    const std::string& failure() const { return failure_; }
    const PlayStats& stats() const { return stats_; }
    const WorldView& view() const { return view_; }

private:
    using Target = FlightTarget;

    void HandleScreens(double gameTime);
    void Fly(double gameTime);
    void ReleaseIfHeld();
    Target ChooseTarget();
    std::optional<Target> LeaveDockIfStuck(const Target& target, double gameTime);
    Platform::Vec2 SteerToward(Platform::Vec2 point) const;
    Platform::Vec2 AvoidMonsters(Platform::Vec2 heading, bool& threatened) const;
    float FlightCost(float distance) const;  // stamina to fly that far
    const MountainView* NearestLitMountain(Platform::Vec2 from) const;
    void LearnFlight(double gameTime);
    void CheckPatience(double gameTime);
    void WatchLeg();
    void Emit(Platform::Vec2 value);

    AutopilotInput& input_;
    Style style_;
    Newcomer newcomer_;
    WorldView view_;
    PlayStats stats_;
    Outcome outcome_ = Outcome::Playing;
    std::string failure_;

    bool pressed_ = false;
    Platform::Vec2 lastValue_{};
    double nextLook_ = 0, nextTap_ = 0;
    Target target_;
    // Measured in flight: how fast the crow goes and how fast stamina drains.
    float speed_ = 2.5f;  // world units per second
    float drain_ = 4.0f;  // stamina per second
    double lastLearn_ = -1;
    float lastStamina_ = 0;
    // A dock the crow sits in without landing (entered during the take-off grace).
    int dockInside_ = -1;      // the mountain whose dock it is leaving
    double insideSince_ = -1;  // game time it came into the target dock
    int staging_ = -1;  // the lit mountain this flight rests at on its way to a far one
    int litCount_ = 0;
    double lastLitAt_ = 0;
    // The leg under way, for the reason when it fails: where it started and what came of it.
    int legFrom_ = -1;
    bool legDockSeen_ = false;
    int legMostHeld_ = 0;
};

}  // namespace Quillfen::Autopilot

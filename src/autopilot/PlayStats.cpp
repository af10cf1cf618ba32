/*
 * Splits a played game into stretches, each charged to one mountain. Observe compares every view
 * with the light and crow status kept from the one before and adds the difference to open_; when a
 * mountain turns lit, Close moves open_ into its record and starts the next stretch. Finish does
 * the same for the stretch still running, so it belongs once, after the last Observe.
 */
#include "autopilot/PlayStats.h"

#include <algorithm>

namespace Quillfen::Autopilot {

using GameLogic::CrowStatus;

MountainRecord* PlayStats::Record(int index) {
    for (MountainRecord& record : mountains_)
        if (record.index == index) return &record;
    return nullptr;
}

const MountainRecord* PlayStats::Mountain(int index) const {
    for (const MountainRecord& record : mountains_)
        if (record.index == index) return &record;
    return nullptr;
}

int PlayStats::exhaustionDeaths() const {
    int sum = 0;
    for (const MountainRecord& record : mountains_) sum += record.exhaustionDeaths;
    // Deaths since the last lighting are still in open_; Close empties it, so none counts twice.
    return sum + open_.exhaustion;
}

int PlayStats::monsterDeaths() const {
    int sum = 0;
    for (const MountainRecord& record : mountains_) sum += record.monsterDeaths;
    return sum + open_.monster;
}

const MountainRecord* PlayStats::LongestLeg() const {
    const MountainRecord* longest = nullptr;
    // Unlit records are skipped, so the stretch Finish closes never wins; on a tie the earlier
    // record stays.
    for (const MountainRecord& record : mountains_)
        if (record.lit && !record.litAtStart && (!longest || record.timeToLight > longest->timeToLight)) longest = &record;
    return longest;
}

void PlayStats::Close(MountainRecord& record, double gameTime) {
    record.timeToLight = gameTime - open_.start;
    record.lightCollected = open_.light;
    record.lowestStamina = open_.lowestStamina;
    record.exhaustionDeaths = open_.exhaustion;
    record.monsterDeaths = open_.monster;
    // If two mountains turn lit in one look, the first takes the whole stretch and the second gets
    // zero time and no deaths.
    open_ = Stretch{};
    open_.start = gameTime;
}

void PlayStats::Observe(const WorldView& view, double gameTime) {
    totalTime_ = gameTime;
    // The network lists its mountains on its first frame.
    if (!started_ && !view.mountains.empty()) {
        started_ = true;
        for (const MountainView& m : view.mountains) {
            MountainRecord record;
            record.index = m.index;
            record.name = m.name;
            record.need = m.need;
            record.lit = record.litAtStart = m.lit;
            if (m.lit) {
                record.litAt = gameTime;
                lastLit_ = m.index;
            }
            mountains_.push_back(std::move(record));
        }
        // Light already held at the start is not counted as collected.
        lastHeld_ = view.heldLight;
        open_.start = gameTime;
    }

    // Only rises count: going from 5 to 8 adds 3, and dropping to 2 on spending adds nothing.
    if (view.heldLight > lastHeld_) open_.light += view.heldLight - lastHeld_;
    lastHeld_ = view.heldLight;

    markersMet_ = view.storyMarkersShown;
    markersTotal_ = view.storyMarkersTotal;

    const CrowView& crow = view.crow;
    if (crow.status == CrowStatus::Flying)
        open_.lowestStamina = open_.lowestStamina < 0 ? crow.stamina : std::min(open_.lowestStamina, crow.stamina);
    // Counts the change into Dead, not each look that shows it.
    if (crow.status == CrowStatus::Dead && lastStatus_ != CrowStatus::Dead && lastStatus_ != CrowStatus::Rest) {
        ++deaths_;
        // A crow with health left fell from exhaustion.
        if (crow.health > 0)
            ++open_.exhaustion;
        else
            ++open_.monster;
    }
    lastStatus_ = crow.status;

    // Comes last, so light and deaths first seen in this look still belong to the mountain it
    // shows lit.
    for (const MountainView& m : view.mountains) {
        MountainRecord* record = Record(m.index);
        if (!record || record->lit || !m.lit) continue;
        record->lit = true;
        record->litAt = gameTime;
        lastLit_ = m.index;
        Close(*record, gameTime);
    }
}

void PlayStats::Finish(double gameTime) {
    totalTime_ = gameTime;
    // The play since the last lighting went into the first mountain still dark, as the game
    // names it next; the ones after it were never tried.
    for (MountainRecord& record : mountains_) {
        if (record.lit) continue;
        Close(record, gameTime);
        break;
    }
}

}  // namespace Quillfen::Autopilot

#pragma once
// The bungalow's job at 9 Harbour Road played as a player would, by console input commands only:
// from its e-mail in the inbox to the exit crossed at the front of the lot. The house stands at
// (-17, 0, 29) turned a quarter round, its front onto Harbour Road (west) and its patio behind
// (east); its doors stay locked, so the way in is the patio door's pane, broken with whatever is in
// hand (fists raise on the first press).
#include <string>

#include "scenarios/routes/Route.h"

namespace scenario {

namespace bungalow {

inline std::string Hits(int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += "press UseEquipment\nwait 0.7\n";
    return out;
}

// Round the back to the patio, within reach of the pane, and through it: `hits` blows break it.
inline std::string InThroughThePatio(int hits = 4) {
    return "teleport -11.7 0.06 33.7\nlookat World/Bungalow/PatioPane\nframes 2\n" + Hits(hits) +
           "axis Vertical 1 1\nwait 1.2\n";
}

inline std::string Take(const std::string& loot) {
    return "teleport World/Bungalow/Job/Loot/" + loot + "\nframes 2\npress Interact\nframes 2\n";
}

// The TV, beaten (or shot) until it breaks.
inline std::string SmashTheTv(int hits = 7) {
    return "teleport World/Bungalow/Job/Tv\nlookat World/Bungalow/Job/Tv\nframes 2\n" + Hits(hits);
}

// Back out through the patio, down the side of the house and out at the front path.
inline std::string OutAtTheFront() {
    return "teleport -11.7 0.06 33.7\nframes 2\nteleport -17 0.03 39.2\nframes 2\nteleport -22.2 0.06 31.5\n"
           "lookat World/Bungalow/Job/Exit/Marker\naxis Vertical 1 1.5\nwait 2\n";
}

}  // namespace bungalow

// The whole job from the inbox; `afterTheTasks` runs once every task is done, before the walk out:
// a caller whose career levels up on this job closes that panel there.
inline std::string BungalowRoute(const std::string& afterTheTasks = "") {
    using namespace bungalow;
    return "press Tab\nframes 2\nclick \"E-mail\"\nclick \"Job offer\"\nclick \"ACCEPT JOB\"\nframes 2\n" +
           InThroughThePatio() + Take("Watch") + Take("Cash") + Take("Speaker") + SmashTheTv() + afterTheTasks +
           OutAtTheFront();
}

namespace routes {

// The same job as one step of a cycle: each task a step, so a level-up is collected where it falls.
// The pistol (the holster's second) takes the pane in one shot and the TV in two, reloaded from the
// rounds on the garage bench in between.
inline JobRoute BungalowFirst() {
    using namespace bungalow;
    return {"9 Harbour Road", {}, {
        {Draw(2) + InThroughThePatio(1)},
        {Take("Watch"), 18, 250},
        {Take("Cash"), 20, 300},
        {Take("PistolAmmo") + "press ReloadEquipment\nwait 2.5\n"},
        {Take("Speaker"), 8, 100},
        {SmashTheTv(2), 14, 150},
        {OutAtTheFront()},
    }};
}

}  // namespace routes

}  // namespace scenario

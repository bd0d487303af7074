#pragma once
// A job played by console input, as a tester would: what the player does before taking the job
// (buying what it needs) and the commands from the accepted e-mail to the job's end (its exit
// crossed or its shipment delivered), cut into steps so that the player of a whole cycle can
// collect a level-up where one falls. Routes name things by their paths in the gameplay scene and
// move the player only by teleport, look, walk and the controls; nothing sets the game's state.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace scenario::routes {

struct Step {
    std::string commands;  // console lines
    int xp = 0;            // the experience the tasks completed in this step pay
    int cash = 0;          // the cash it brings: tasks, goods delivered; negative for a purchase
};

struct JobRoute {
    std::string house;           // the job's address, as the job list names it
    std::vector<Step> prepare;   // before the e-mail is opened
    std::vector<Step> steps;     // after the job is taken; the last one ends it
};

// Where the town stands a house: its origin and its turn about the vertical, degrees.
struct HousePlace {
    float x, z, yaw;
};

inline constexpr HousePlace kMillLane{40, 30, 90};
inline constexpr HousePlace kHarbourRoad{-52, 35, -90};
inline constexpr HousePlace kElmCourt{0, 26, 0};

// The player put at a point given in the house's own frame (x across its front, z back from it).
inline std::string TeleportIn(const HousePlace& h, float x, float y, float z) {
    const float r = h.yaw * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
    char line[96];
    std::snprintf(line, sizeof line, "teleport %.2f %.2f %.2f\n", h.x + x * c + z * s, y, h.z - x * s + z * c);
    return line;
}

// Stands at a point of the house, looks at `path` and interacts with it.
inline std::string TakeFrom(const HousePlace& h, float x, float y, float z, const std::string& path) {
    return TeleportIn(h, x, y, z) + "lookat " + path + "\nframes 2\npress Interact\nframes 2\n";
}

// Looks at `path` and fires the held weapon (or swings it) `times` times.
inline std::string Attack(const std::string& path, int times, float gap = 0.5f) {
    std::string out;
    char wait[32];
    std::snprintf(wait, sizeof wait, "wait %.2f\n", gap);
    for (int i = 0; i < times; ++i) out += "lookat " + path + "\npress UseEquipment\n" + wait;
    return out;
}

// Draws the holster's weapon `slot` (1 or 2) by its number key, also once carrying has put it away.
inline std::string Draw(int slot) { return "type " + std::to_string(slot) + "\nwait 1\n"; }

// Buys a shop entry in the bag's weapons tab; `equip` puts it in the holster too.
inline std::string Buy(const std::string& entry, bool equip) {
    const std::string at = "GameManagers/Shop/WeaponsFace/Entries/Entry-" + entry;
    std::string out = "press I\nframes 2\nclick \"Weapons\"\nclick " + at + "/Buy\nframes 2\n";
    if (equip) out += "click " + at + "/Equip\nframes 2\n";
    return out + "click \"Close\"\nframes 2\n";
}

// Home to the shipping bin, the job's goods delivered there (the job ends with it).
inline std::string DeliverAtTheBin(const std::string& row) {
    return "teleport #ShippingBin\nframes 2\npress Interact\nframes 2\nclick \"" + row +
           "\"\nclick \"Deliver for the job\"\nclick \"Close\"\n";
}

}  // namespace scenario::routes

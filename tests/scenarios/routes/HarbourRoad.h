#pragma once
// 205 Harbour Road's two jobs: the first with the key safe and the weapon tutorial in the hall, and
// the second with an armed man in the study, a crate for the crowbar and a painting to ship.
#include "scenarios/routes/Route.h"

namespace scenario::routes {

// The key from the safe on the gate post, the gate and the front door opened, and a few steps in.
inline std::string InByHarbourRoadsKey(const std::string& job) {
    return "teleport " + job + "SpareKey\nframes 2\nlookat " + job + "SpareKey/KeySafe\nframes 1\npress Interact\n"
           "frames 2\nexpect World/HarbourRoad/FrontDoor InteractiveObject.DoorLocked false\n"
           "teleport World/HarbourRoad/Gate\nframes 2\npress Interact\nwait 1\n"
           "teleport World/HarbourRoad/FrontDoor\nframes 2\npress Interact\nwait 1\naxis Vertical 1 1.5\nwait 1.5\n";
}

inline std::string OutByHarbourRoadsGate(const std::string& exit) {
    return TeleportIn(kHarbourRoad, 0, 0.1f, -5.2f) + "frames 2\nlookat " + exit +
           "\nframes 1\naxis Vertical 1 8\nwait 8\n";
}

inline JobRoute HarbourRoadFirst() {
    const std::string job = "World/HarbourRoad/Job/", loot = job + "Loot/";
    const std::string crowbar = "GameManagers/Shop/WeaponsFace/Entries/Entry-crowbar/";
    return {"205 Harbour Road", {}, {
        {InByHarbourRoadsKey(job)},
        // The hall's tutorial: the tools on the laptop, the first weapon bought and equipped.
        {"click GameManagers/Hud/Safe/LaptopButton\nframes 2\nclick GameManagers/Hud/Laptop/EmailStart/ToolsButton\n"
         "frames 2\nclick " + crowbar + "Buy\nframes 2\nclick " + crowbar + "Equip\nframes 2\n"
         "click \"It is in your hands now. Tap to go on.\"\nframes 2\nexpectsave WeaponTutorail false\n"
         "expect #LevelManager LevelManager.EnterInHouse true\n", 0, -300},
        {TakeFrom(kHarbourRoad, 4.5f, 0.2f, -0.9f, loot + "Laptop"), 15, 200},
        {"lookat " + loot + "Clock\nframes 2\npress Interact\nframes 2\n", 7, 50},
        {TakeFrom(kHarbourRoad, 3.8f, 0.2f, 3.7f, loot + "Jewellery"), 15, 250},
        {TakeFrom(kHarbourRoad, -5.9f, 0.2f, -0.6f, loot + "Painting"), 8, 100},
        {OutByHarbourRoadsGate(job + "Exit")},
    }};
}

inline JobRoute HarbourRoadSecond() {
    const std::string job = "World/HarbourRoad/Job2/";
    return {"205 Harbour Road", {}, {
        {InByHarbourRoadsKey(job) + "expect #LevelManager LevelManager.EnterInHouse true\n"},
        // From the hall through the study's doorway, the pistol drawn.
        {Draw(2) + TeleportIn(kHarbourRoad, 1.2f, 0.2f, -1.5f) + Attack(job + "Gunman", 5, 0.4f) +
             "wait 0.6\n", 20, 300},
        // The crowbar opens the crate in the bedroom; the silver lay inside.
        {Draw(1) + TeleportIn(kHarbourRoad, 3.2f, 0.2f, 3.0f) + Attack(job + "Crate", 3, 0.8f), 10, 100},
        {"lookat " + job + "Loot/Silver\nframes 2\npress Interact\nframes 2\n", 15, 250},
        {TakeFrom(kHarbourRoad, 6.2f, 0.2f, 3.0f, job + "Loot/Painting")},
        {DeliverAtTheBin("Painting $250 each"), 25, 350 + 250},
    }};
}

}  // namespace scenario::routes

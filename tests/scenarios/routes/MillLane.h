#pragma once
// 12 Mill Lane's two jobs: the first of a new career by its front door, and the night job whose
// key lies under the flowerpot, with a vase and a display case to break.
#include "scenarios/routes/Route.h"

namespace scenario::routes {

inline std::string InByMillLanesFrontDoor() {
    return "teleport World/MillLane/FrontDoor\nframes 2\npress Interact\nwait 1\naxis Vertical 1 2\nwait 2\n"
           "expect #LevelManager LevelManager.EnterInHouse true\n";
}

inline std::string OutByMillLanesGate(const std::string& exit) {
    return "teleport World/MillLane/FrontDoor\nframes 2\nlookat " + exit + "\nframes 1\naxis Vertical 1 3\nwait 3\n";
}

inline JobRoute MillLaneFirst() {
    const std::string loot = "World/MillLane/Job/Loot/";
    return {"12 Mill Lane", {}, {
        {InByMillLanesFrontDoor()},
        {TakeFrom(kMillLane, -0.95f, 0.2f, 1.6f, loot + "Laptop"), 12, 150},
        {TakeFrom(kMillLane, 2.0f, 0.2f, 1.85f, loot + "Jewellery"), 12, 150},
        {TakeFrom(kMillLane, 0.3f, 0.2f, -3.3f, loot + "Cash"), 6, 50},
        {OutByMillLanesGate("World/MillLane/Job/Exit")},
    }};
}

inline JobRoute MillLaneSecond() {
    const std::string job = "World/MillLane/Job2/";
    return {"12 Mill Lane", {{Buy("flashlight", false), 0, -150}}, {
        {"expect World/MillLane/FrontDoor InteractiveObject.DoorLocked true\n"
         "teleport " + job + "KeyPot\nframes 2\nlookat " + job + "KeyPot/Pot\nframes 1\npress Interact\nframes 2\n"
         "expect World/MillLane/FrontDoor InteractiveObject.DoorLocked false\n" + InByMillLanesFrontDoor()},
        // The pistol (the second weapon of the holster) breaks the vase and the case's glass.
        {Draw(2) + Attack(job + "GoldVase", 1), 15, 200},
        {Attack(job + "DisplayCase/Pane", 1), 5, 50},
        {TakeFrom(kMillLane, -1.9f, 0.2f, 1.5f, job + "Loot/Speaker"), 10, 100},
        {TakeFrom(kMillLane, -0.2f, 0.2f, -0.7f, job + "Loot/Watch"), 15, 250},
        {OutByMillLanesGate(job + "Exit")},
    }};
}

}  // namespace scenario::routes

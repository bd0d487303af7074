#pragma once
// 7 Elm Court's job: in by the ladder and the study's roof door, the minder woken by his timer and
// shot, the painting shipped from home.
#include "scenarios/routes/Route.h"

namespace scenario::routes {

inline JobRoute ElmCourtFirst() {
    const std::string job = "World/ElmCourt/Job/", loot = job + "Loot/";
    return {"7 Elm Court", {{Buy("pistol", true), 0, -1200}}, {
        // The ladder from the side of the house stood behind the back extension, climbed, and in
        // through the study's door on the roof.
        {"teleport " + job + "Ladder\nframes 2\npress Interact\nwait 0.5\nexpect #CheckCanPlace GameObject.active true\n"
         "teleport 3.9 0.06 34.45\nlookat " + job + "Entry\nframes 2\nexpect #CheckCanPlace CheckCanPlace.Hit false\n"
         "click \"Stand the ladder here\"\nwait 1.5\nlookat #LadderClimb\naxis Vertical 1 1\nwait 1\n"
         "axis Vertical 1 1.2\nwait 1.2\nlookat " + job + "Entry\naxis Vertical 1 2\nwait 2\n"
         "expect #LevelManager LevelManager.EnterInHouse true\n"},
        {TakeFrom(kElmCourt, 2.8f, 0.2f, 0.7f, loot + "Silver"), 15, 200},
        {TakeFrom(kElmCourt, -4.4f, 3.0f, 3.4f, loot + "Jewellery"), 8, 100},
        // On the landing his four minutes start; awake, he is shot from the landing through the bedroom's door.
        {TeleportIn(kElmCourt, -0.4f, 3.0f, 0.5f) + "wait 1\nexpect World/ElmCourt/Job "
             "OnEnableLevel.InProgress false\nwait 245\n" + Draw(2) + TeleportIn(kElmCourt, -1.1f, 3.0f, 1.0f) +
             Attack(job + "Guard", 5, 0.4f) + "wait 0.6\n", 20, 250},
        {TakeFrom(kElmCourt, -0.5f, 0.2f, -0.6f, loot + "Painting")},
        {DeliverAtTheBin("Painting $250 each"), 27, 350 + 250},
    }};
}

}  // namespace scenario::routes

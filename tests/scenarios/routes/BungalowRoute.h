#pragma once
// The bungalow's job at 9 Harbour Road played as a player would, by console input commands only:
// from its e-mail in the inbox to the exit crossed at the front of the lot. The house stands at
// (-17, 0, 29) turned a quarter round, its front onto Harbour Road (west) and its patio behind
// (east); its doors stay locked, so the way in is the patio door's pane, broken with whatever is in
// hand (fists raise on the first press). `afterTheTasks` runs once every task is done, before the
// walk out: a caller whose career levels up on this job closes that panel there.
#include <string>

namespace scenario {

inline std::string BungalowRoute(const std::string& afterTheTasks = "") {
    return R"(# The e-mail, read and accepted on the laptop.
press Tab
frames 2
click "E-mail"
click "Job offer"
click "ACCEPT JOB"
frames 2

# Round the back to the patio, within reach of the pane, and through it.
teleport -11.7 0.06 33.7
lookat World/Bungalow/PatioPane
frames 2
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7
axis Vertical 1 1
wait 1.2

# The watch by the bed, the cash box on the garage bench, the speaker on the TV unit.
teleport World/Bungalow/Job/Loot/Watch
frames 2
press Interact
frames 2
teleport World/Bungalow/Job/Loot/Cash
frames 2
press Interact
frames 2
teleport World/Bungalow/Job/Loot/Speaker
frames 2
press Interact
frames 2

# The TV, beaten until it breaks.
teleport World/Bungalow/Job/Tv
lookat World/Bungalow/Job/Tv
frames 2
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7
press UseEquipment
wait 0.7

)" + afterTheTasks + R"(
# Back out through the patio, down the side of the house and out at the front path.
teleport -11.7 0.06 33.7
frames 2
teleport -17 0.03 39.2
frames 2
teleport -22.2 0.06 31.5
lookat World/Bungalow/Job/Exit/Marker
axis Vertical 1 1.5
wait 2
)";
}

}  // namespace scenario

#pragma once
#include "platform/data/FieldVisitor.h"

namespace platform {

// What an agent is doing. Suspicious: heard something and goes to look. Chase: has seen the
// target (or was hurt by it) and runs after it. Search: lost it and looks where it was last.
enum class NpcState { Idle, Patrol, Suspicious, Chase, Attack, Search, Dead };

// Who dealt damage to an agent.
enum class NpcAttackerKind { Player, NonAiTarget, Npc };

// How an agent attacks: a blow within reach, or a shot along its line of sight.
enum class NpcAttackKind { Melee, Shot };

}  // namespace platform

HM_ENUM_NAMES(platform::NpcState, "Idle", "Patrol", "Suspicious", "Chase", "Attack", "Search", "Dead");
HM_ENUM_NAMES(platform::NpcAttackerKind, "Player", "NonAiTarget", "Npc");
HM_ENUM_NAMES(platform::NpcAttackKind, "Melee", "Shot");

#pragma once
#include "platform/core/Math.h"

namespace platform {

class Collider;

// One surface a character's capsule touched during a move.
struct CharacterSweepHit {
    bool hit = false;
    float fraction = 1;
    Vector3 point{0};
    Vector3 normal{0};
    Collider* collider = nullptr;
};

}  // namespace platform

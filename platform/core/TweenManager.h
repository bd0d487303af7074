#pragma once
#include "platform/core/Clock.h"

namespace platform {

// Placeholder until tweens land.
class TweenManager {
public:
    void Tick(const Clock&) {}
};

}  // namespace platform

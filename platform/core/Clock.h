#pragma once
#include <cstdint>

namespace platform {

// The engine's time values for the current frame. Game time is scaled and capped; unscaled and
// real time are not.
struct Clock {
    double time = 0;          // game seconds since start, stops while timeScale is 0
    float deltaTime = 0;      // game seconds of this frame
    double unscaledTime = 0;  // seconds since start, ignoring timeScale
    float unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;  // game time of the last fixed step
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  // caps one frame's game time after a stall
    int maxFixedStepsPerFrame = 8;
    float timeScale = 1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace platform

#pragma once
#include <cstdint>

namespace platform {

// Read access to the running engine's clock, as gameplay code reads it everywhere. Inside a fixed
// step, time and deltaTime read the fixed-step values.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static int64_t frameCount();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
};

}  // namespace platform

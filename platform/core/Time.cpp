/*
 * Forwards each call to the current engine's clock, looked up anew each time, so an engine must be
 * running.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {
const Clock& clock() {
    return Engine::current().clock();
}
}  // namespace

float Time::time() {
    // In a fixed step this returns fixedTime, so the same gameplay code works in both phases.
    return static_cast<float>(clock().inFixedStep ? clock().fixedTime : clock().time);
}
float Time::deltaTime() {
    return clock().inFixedStep ? clock().fixedDeltaTime : clock().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(clock().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(clock().realtimeSinceStartup);
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(clock().fixedTime);
}
float Time::timeScale() {
    return clock().timeScale;
}
int64_t Time::frameCount() {
    return clock().frameCount;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so time can stop but not run backwards.
    Engine::current().clock().timeScale = scale < 0 ? 0 : scale;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or a negative step is ignored and the former one stays.
    if (seconds > 0) Engine::current().clock().fixedDeltaTime = seconds;
}

}  // namespace platform

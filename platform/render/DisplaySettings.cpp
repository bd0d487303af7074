/*
 * Keeps the player's display choices in the preference store and passes them on to the open window
 * when one has registered. Apply works out what differs from the settings in force, stores those
 * keys, then hands the checked settings to the target pointer that these functions share. Without
 * a target the stored values stand in for the current ones.
 */
#include "platform/render/DisplaySettings.h"

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/render/DisplayTarget.h"

namespace platform {

namespace {
DisplayTarget* target = nullptr;
bool toldNoWindow = false;
unsigned applied = 0;

void StoreChanges(const DisplaySettings& before, const DisplaySettings& after) {
    if (after.fullscreen != before.fullscreen)
        Preferences::SetInt(DisplaySettings::kFullscreenKey, after.fullscreen ? 1 : 0);
    if (after.vsync != before.vsync) Preferences::SetInt(DisplaySettings::kVSyncKey, after.vsync ? 1 : 0);
    if (after.frameCap != before.frameCap) Preferences::SetInt(DisplaySettings::kFrameCapKey, after.frameCap);
}
}  // namespace

// Zero passes as a choice of its own; 45 or -1 becomes 60.
int DisplaySettings::ValidFrameCap(int stored) {
    return stored == 0 || stored == 30 || stored == 60 ? stored : 60;
}

DisplaySettings DisplaySettings::Stored() {
    return {.fullscreen = Preferences::GetInt(kFullscreenKey, 0) != 0,
            .vsync = Preferences::GetInt(kVSyncKey, 1) != 0,
            .frameCap = ValidFrameCap(Preferences::GetInt(kFrameCapKey, 60))};
}

DisplaySettings DisplaySettings::Current() {
    return target ? target->display() : Stored();
}

void DisplaySettings::Apply(const DisplaySettings& settings) {
    DisplaySettings wanted = settings;
    wanted.frameCap = ValidFrameCap(settings.frameCap);
    // Compared before the target changes: after ApplyDisplay has run, Current() would report the
    // new settings and nothing would look different.
    StoreChanges(Current(), wanted);
    ++applied;
    if (target) {
        target->ApplyDisplay(wanted);
        return;
    }
    if (toldNoWindow) return;
    toldNoWindow = true;
    Log::Info("Display settings: no window in this run; the choices are kept for the next one");
}

unsigned DisplaySettings::changes() {
    return applied;
}

void DisplaySettings::SetTarget(DisplayTarget* newTarget) {
    target = newTarget;
    toldNoWindow = false;
}

void DisplaySettings::ClearTarget(const DisplayTarget* oldTarget) {
    // A window that closes after another has registered must not unhook the newer one.
    if (target != oldTarget) return;
    target = nullptr;
    toldNoWindow = false;  // said again for the time without this window
}

}  // namespace platform

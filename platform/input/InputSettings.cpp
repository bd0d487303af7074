/*
 * Carries the player's input choices between the settings object and the integer preference store.
 * Loading overwrites a field only when its key is present, so a missing key leaves the current
 * value alone.
 */
#include "platform/input/InputSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Preferences.h"

namespace platform {

namespace {
// Kept as whole percent, since the store holds integers.
constexpr const char* kSensitivityKey = "InputLookSensitivity";
constexpr const char* kInvertYKey = "InputInvertY";
constexpr const char* kToggleRunKey = "InputToggleRun";
constexpr const char* kToggleCrouchKey = "InputToggleCrouch";
constexpr const char* kToggleAimKey = "InputToggleAim";
constexpr int kMinPercent = 10;

void LoadFlag(const char* key, bool& flag) {
    if (Preferences::HasKey(key)) flag = Preferences::GetInt(key) != 0;
}
constexpr int kMaxPercent = 500;
}  // namespace

void InputSettings::LoadPlayerChoices() {
    if (Preferences::HasKey(kSensitivityKey)) {
        // Clamped on the way in as well as out: a stored 900 loads as 500 percent, a multiplier of
        // 5.0, and a stored 0 as 0.1.
        const int percent = std::clamp(Preferences::GetInt(kSensitivityKey), kMinPercent, kMaxPercent);
        lookSensitivity = static_cast<float>(percent) / 100.f;
    }
    LoadFlag(kInvertYKey, invertY);
    LoadFlag(kToggleRunKey, toggleRun);
    LoadFlag(kToggleCrouchKey, toggleCrouch);
    LoadFlag(kToggleAimKey, toggleAim);
}

void InputSettings::SavePlayerChoices() const {
    // Rounded, since a product landing just under a whole percent would lose one to a plain cast.
    const int percent = static_cast<int>(std::lround(lookSensitivity * 100.f));
    Preferences::SetInt(kSensitivityKey, std::clamp(percent, kMinPercent, kMaxPercent));
    Preferences::SetInt(kInvertYKey, invertY ? 1 : 0);
    Preferences::SetInt(kToggleRunKey, toggleRun ? 1 : 0);
    Preferences::SetInt(kToggleCrouchKey, toggleCrouch ? 1 : 0);
    Preferences::SetInt(kToggleAimKey, toggleAim ? 1 : 0);
}

}  // namespace platform

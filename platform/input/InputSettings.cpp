#include "platform/input/InputSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Preferences.h"

namespace platform {

namespace {
// Kept as whole percent, since the store holds integers.
constexpr const char* kSensitivityKey = "InputLookSensitivity";
constexpr const char* kInvertYKey = "InputInvertY";
constexpr int kMinPercent = 10;
constexpr int kMaxPercent = 500;
}  // namespace

void InputSettings::LoadPlayerChoices() {
    if (Preferences::HasKey(kSensitivityKey)) {
        const int percent = std::clamp(Preferences::GetInt(kSensitivityKey), kMinPercent, kMaxPercent);
        lookSensitivity = static_cast<float>(percent) / 100.f;
    }
    if (Preferences::HasKey(kInvertYKey)) invertY = Preferences::GetInt(kInvertYKey) != 0;
}

void InputSettings::SavePlayerChoices() const {
    const int percent = static_cast<int>(std::lround(lookSensitivity * 100.f));
    Preferences::SetInt(kSensitivityKey, std::clamp(percent, kMinPercent, kMaxPercent));
    Preferences::SetInt(kInvertYKey, invertY ? 1 : 0);
}

}  // namespace platform

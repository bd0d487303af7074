/*
 * Caches three volume settings in front of the preference store. The first read of each fetches
 * its percentage, later reads use the cached fraction, and a write updates both. Reload marks all
 * three as unread.
 */
#include "platform/audio/AudioSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Preferences.h"

namespace platform {
namespace {

struct Setting {
    const char* key;
    float value = -1;  // not read yet

    float Get() {
        // Negative means unread, since stored values are clamped to 0..100 first: 250 reads as 1.
        if (value < 0) value = std::clamp(Preferences::GetInt(key, 100), 0, 100) / 100.f;
        return value;
    }
    void Set(float volume) {
        value = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
        // The store gets a whole percentage: 0.333 is saved as 33 and reads as 0.33 after a
        // Reload.
        Preferences::SetInt(key, static_cast<int>(std::lround(value * 100)));
    }
};

Setting master{"MasterVolume"};
Setting music{"MusicVolume"};
Setting effects{"EffectsVolume"};

}  // namespace

float AudioSettings::masterVolume() {
    return master.Get();
}
float AudioSettings::musicVolume() {
    return music.Get();
}
float AudioSettings::effectsVolume() {
    return effects.Get();
}
void AudioSettings::SetMasterVolume(float volume) {
    master.Set(volume);
}
void AudioSettings::SetMusicVolume(float volume) {
    music.Set(volume);
}
void AudioSettings::SetEffectsVolume(float volume) {
    effects.Set(volume);
}

void AudioSettings::Reload() {
    master.value = music.value = effects.value = -1;
}

}  // namespace platform

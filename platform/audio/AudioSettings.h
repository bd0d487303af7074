#pragma once
// The player's volume settings, 0..1 each, kept in the preference store as percentages
// ("MasterVolume", "MusicVolume", "EffectsVolume"; 100 when absent). Read on first use, written on change.
namespace platform {

enum class AudioGroup { Effects, Music };

class AudioSettings {
public:
    static float masterVolume();
    static float musicVolume();
    static float effectsVolume();
    static void SetMasterVolume(float volume);
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static float GroupVolume(AudioGroup group) {
        return group == AudioGroup::Music ? musicVolume() : effectsVolume();
    }
    // Drops the remembered values so that the next read comes from the preference store again.
    static void Reload();
};

}  // namespace platform

/*
 * Plays sounds looked up by effect name in one table shared by all components. Awake offers this
 * component's player to the table, and both play methods go through SharedSound, so what is heard
 * may come from another component's clips.
 */
#include "framework/world/EffectAudio.h"

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Surfaces {

void EffectAudio::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_EffectName", m_EffectName);
    Field(v, "m_SoundPlayer", m_SoundPlayer);
}

std::unordered_map<std::string, SoundPlayer>& EffectAudio::Shared() {
    static std::unordered_map<std::string, SoundPlayer> sounds;
    return sounds;
}

void EffectAudio::Awake() {
    // An existing entry is left untouched: a second component of the same name has its own player
    // ignored.
    Shared().try_emplace(m_EffectName, m_SoundPlayer);
}

SoundPlayer* EffectAudio::SharedSound() {
    // Looked up at each play; a name not in the table gives null and the call is silent.
    const auto it = Shared().find(m_EffectName);
    return it == Shared().end() ? nullptr : &it->second;
}

void EffectAudio::PlayAudio3D(float volume) {
    if (SoundPlayer* sound = SharedSound())
        sound->PlayAtPosition(ItemSelection::Method::RandomExcludeLast, transform().position(), volume);
}

void EffectAudio::PlayAudio2D(float volume) {
    if (SoundPlayer* sound = SharedSound()) sound->Play2D(ItemSelection::Method::RandomExcludeLast, volume);
}

namespace {
const bool registered = platform::TypeRegistry::Add<EffectAudio>()
                            .Method("PlayAudio3D", &EffectAudio::PlayAudio3D)
                            .Method("PlayAudio2D", &EffectAudio::PlayAudio2D)
                            .done();
}

}  // namespace Varnholt::Surfaces

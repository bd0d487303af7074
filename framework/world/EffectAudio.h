#pragma once
#include <string>
#include <unordered_map>

#include "framework/actor/SoundPlayer.h"
#include "platform/core/Component.h"

namespace Varnholt::Surfaces {

// A named sound for authored events. The first component of each name supplies the sound for
// every component of that name, so scattered props share one set of clips.
class EffectAudio : public platform::Component {
    HM_COMPONENT(EffectAudio)

public:
    std::string m_EffectName;
    SoundPlayer m_SoundPlayer;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;

    void PlayAudio3D(float volume);
    void PlayAudio2D(float volume);

    // Forgets every shared sound (tests).
    static void ClearShared() { Shared().clear(); }

private:
    // Copies, not pointers: the first component of a name may be gone with its scene.
    static std::unordered_map<std::string, SoundPlayer>& Shared();
    SoundPlayer* SharedSound();
};

}  // namespace Varnholt::Surfaces

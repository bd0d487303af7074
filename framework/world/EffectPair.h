#pragma once
#include "framework/actor/SoundPlayer.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Prefab.h"

namespace Varnholt::Surfaces {

// The sound and the particles one kind of impact makes on one surface.
struct EffectPair {
    SoundPlayer AudioEffect;
    platform::Asset<platform::Prefab> VisualEffect;  // a prefab with particle systems; none: sound only

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "AudioEffect", AudioEffect);
        Field(v, "VisualEffect", VisualEffect);
    }
};

}  // namespace Varnholt::Surfaces

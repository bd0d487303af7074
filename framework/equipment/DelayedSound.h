#pragma once
#include "framework/actor/SoundPlayer.h"

namespace Varnholt::Equipment {

// A sound that plays `Delay` seconds after it is queued (a slide racked after the draw starts).
struct DelayedSound {
    float Delay = 0;
    SoundPlayer Sound;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Delay", Delay);
        Field(v, "Sound", Sound);
    }
};

// A delayed sound waiting in the handler's queue until game time `PlayTime`.
struct QueuedSound {
    DelayedSound* Sound = nullptr;  // owned by a shared info asset, which outlives the queue
    float PlayTime = 0;
};

}  // namespace Varnholt::Equipment

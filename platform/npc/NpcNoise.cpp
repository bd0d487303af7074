/*
 * Keeps one shared list of listeners it does not own and hands them each noise synchronously,
 * leaving the distance check to HearNoise.
 */
#include "platform/npc/NpcNoise.h"

#include <algorithm>

namespace platform {

std::vector<NpcNoiseListener*>& NpcNoise::listeners() {
    static std::vector<NpcNoiseListener*> all;
    return all;
}

void NpcNoise::Emit(const Vector3& position, float radius, NoiseKind kind) {
    if (radius <= 0) return;
    const Noise noise{position, radius, kind};
    // Index loop: a listener may stop listening (die, be disabled) while it hears.
    std::vector<NpcNoiseListener*>& all = listeners();
    for (size_t i = 0; i < all.size(); ++i) all[i]->HearNoise(noise);
}

// Adding a listener twice keeps one entry, so it hears a noise once.
void NpcNoise::AddListener(NpcNoiseListener& listener) {
    if (std::find(listeners().begin(), listeners().end(), &listener) == listeners().end())
        listeners().push_back(&listener);
}

void NpcNoise::RemoveListener(NpcNoiseListener& listener) {
    // Does nothing for a listener that isn't in the list.
    std::erase(listeners(), &listener);
}

}  // namespace platform

/*
 * Keeps the game-wide pause flag and listener volume, and the list of enabled listeners in the
 * order they were enabled. A pause change is pushed to the audio system at once, while the volume
 * is only stored and read by the system at the end of each frame. Disabling the front listener
 * hands over to the next one in the list.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {

bool paused = false;
float listenerVolume = 1;

std::vector<AudioListener*>& enabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

const bool registered = TypeRegistry::Add<AudioListener>().done();

}  // namespace

bool AudioListener::pause() {
    return paused;
}

void AudioListener::SetPause(bool pausedNow) {
    if (paused == pausedNow) return;
    paused = pausedNow;
    if (AudioSystem* system = AudioSystem::current()) system->ApplyListenerPause();
}

float AudioListener::volume() {
    return listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    // NaN and infinity become full volume, as std::clamp would let NaN through.
    listenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}

AudioListener* AudioListener::active() {
    const auto& listeners = enabledListeners();
    return listeners.empty() ? nullptr : listeners.front();
}

void AudioListener::OnEnable() {
    enabledListeners().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(enabledListeners(), this);
}

}  // namespace platform

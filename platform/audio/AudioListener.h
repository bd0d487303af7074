#pragma once
// The ears of the scene, on the camera: sources are heard from its position and orientation.
// The first enabled listener is the one in use. The global pause and listener volume belong to
// the whole game, not to one listener, and work with or without a sound device.
#include "platform/core/Component.h"

namespace platform {

class AudioListener : public Component {
    HM_COMPONENT(AudioListener)

public:
    // Pauses every source except those that ignore the listener pause; unpausing resumes them
    // where they were. Sources started while paused wait for the unpause.
    static bool pause();
    static void SetPause(bool paused);
    // 0..1, scales every sound of the game.
    static float volume();
    static void SetVolume(float volume);

    // The listener in use, or nullptr.
    static AudioListener* active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform

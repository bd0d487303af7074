/*
 * Mutes sound while the application is paused, remembering the sound state found at that moment so
 * that resuming restores it instead of always unmuting.
 */
#include "app/BackgroundPause.h"

#include "platform/audio/AudioListener.h"
#include "platform/render/AppPause.h"

namespace app {

BackgroundPause::BackgroundPause() {
    listener_ = platform::AppPause::AddListener([this](bool paused) { OnPause(paused); });
}

BackgroundPause::~BackgroundPause() {
    // The listener captures this, so it must not outlive the object.
    platform::AppPause::RemoveListener(listener_);
}

void BackgroundPause::OnPause(bool paused) {
    if (paused) {
        gamePausedSound_ = platform::AudioListener::pause();
        platform::AudioListener::SetPause(true);
    } else {
        platform::AudioListener::SetPause(gamePausedSound_);
    }
}

}  // namespace app

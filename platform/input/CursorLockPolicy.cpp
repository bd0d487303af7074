#include "platform/input/CursorLockPolicy.h"

#include "platform/input/Cursor.h"
#include "platform/input/FullScreenUi.h"

namespace platform {

void CursorLockPolicy::SetEnabled(bool enabled) {
    enabled_ = enabled;
    applied_ = -1;
    screenChanges_ = FullScreenUi::changes();
    if (enabled_) Update();
}

bool CursorLockPolicy::wantsLock() const {
    return enabled_ && focused_ && !overlayOpen_ && !escaped_ && !FullScreenUi::anyOpen();
}

bool CursorLockPolicy::TakeClickIntoView() {
    if (!enabled_ || !escaped_ || FullScreenUi::anyOpen() || overlayOpen_) return false;
    escaped_ = false;
    Update();
    return true;
}

void CursorLockPolicy::Update() {
    if (!enabled_) return;
    // A screen that opened or closed took over from Escape (Escape may be what opened the pause
    // menu, and closing it goes back to the game).
    if (const unsigned changes = FullScreenUi::changes(); changes != screenChanges_) {
        screenChanges_ = changes;
        escaped_ = false;
    }
    const bool lock = wantsLock();
    if (applied_ != static_cast<int>(lock)) Apply(lock);
}

void CursorLockPolicy::Apply(bool lock) {
    applied_ = lock ? 1 : 0;
    Cursor::SetLockState(lock ? CursorLockMode::Locked : CursorLockMode::None);
    Cursor::SetVisible(!lock);
}

}  // namespace platform

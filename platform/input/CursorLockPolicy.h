#pragma once

namespace platform {

// When the cursor is locked for mouse look on desktop: while the window has focus and nothing over
// the game needs a pointer. A full-screen UI (FullScreenUi) or the developer overlay frees it, and so
// does Escape, until the player clicks into the view or a screen opens or closes. Off until a
// window run turns it on; headless runs and tests leave the cursor to whoever sets it.
class CursorLockPolicy {
public:
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void SetFocus(bool focused) { focused_ = focused; }
    void SetOverlayOpen(bool open) { overlayOpen_ = open; }
    void OnEscape() { escaped_ = true; }
    // A left click on the game view (not on a widget) while the cursor was freed by Escape: locks
    // again and returns true, since the click only meant "back to the game".
    bool TakeClickIntoView();

    // Once a frame: applies the state that the current situation asks for when it changed.
    void Update();
    bool wantsLock() const;

private:
    void Apply(bool lock);

    bool enabled_ = false;
    bool focused_ = true;
    bool overlayOpen_ = false;
    bool escaped_ = false;
    unsigned screenChanges_ = 0;
    int applied_ = -1;  // -1 nothing applied yet, else 0 free or 1 locked
};

}  // namespace platform

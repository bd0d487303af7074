#pragma once
#include <functional>
#include <string>

namespace platform {

// Whether the app is in the background or has lost focus. The window sets it; rendering stops
// while paused, and listeners (the game, to save; the sound, to pause) hear each change once.
class AppPause {
public:
    using Listener = std::function<void(bool paused)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static bool paused();
    // Tells every listener when the state changes; `reason` goes to the log.
    static void Set(bool paused, const std::string& reason);
};

}  // namespace platform

#pragma once
#include <functional>

union SDL_Event;

namespace platform {

// The raw SDL events of the window, polled in one place (the window's event pump) and handed to
// every listener in the order they were added: the input layer reads keys, mouse, touch and
// controllers from here.
class WindowEvents {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void Dispatch(const SDL_Event& event);
};

}  // namespace platform

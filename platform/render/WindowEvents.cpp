#include "platform/render/WindowEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {
struct Entry {
    int id;
    WindowEvents::Listener listener;
};
std::vector<Entry>& listeners() {
    static std::vector<Entry> list;
    return list;
}
}  // namespace

int WindowEvents::AddListener(Listener listener) {
    static int next = 1;
    listeners().push_back({next, std::move(listener)});
    return next++;
}

void WindowEvents::RemoveListener(int id) {
    std::erase_if(listeners(), [id](const Entry& entry) { return entry.id == id; });
}

void WindowEvents::Dispatch(const SDL_Event& event) {
    // By index: a listener may add or remove listeners while it runs.
    for (size_t i = 0; i < listeners().size(); ++i) listeners()[i].listener(event);
}

}  // namespace platform

/*
 * Holds one paused flag for the whole process and calls the registered listeners when it flips.
 */
#include "platform/render/AppPause.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {
struct State {
    bool paused = false;
    int nextId = 1;
    std::vector<std::pair<int, AppPause::Listener>> listeners;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

int AppPause::AddListener(Listener listener) {
    state().listeners.emplace_back(state().nextId, std::move(listener));
    // Ids count up from 1 and are not handed out again after a removal.
    return state().nextId++;
}

void AppPause::RemoveListener(int id) {
    std::erase_if(state().listeners, [id](const auto& entry) { return entry.first == id; });
}

bool AppPause::paused() {
    return state().paused;
}

void AppPause::Set(bool paused, const std::string& reason) {
    if (state().paused == paused) return;
    // Set before the listeners run, so paused() already gives them the new value.
    state().paused = paused;
    Log::Info("{} ({})", paused ? "Paused" : "Resumed", reason);
    for (size_t i = 0; i < state().listeners.size(); ++i) state().listeners[i].second(paused);
}

}  // namespace platform

#include "platform/core/Object.h"

#include <algorithm>

namespace platform {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}

Object::~Object() {
    life_->object = nullptr;
    DropListeners();
}

void Object::ReleaseHandles() {
    life_->object = nullptr;
    DropListeners();
}

void Object::RemoveListenerHost(ListenerHost& host) {
    const auto it = std::find(listenerHosts_.rbegin(), listenerHosts_.rend(), &host);
    if (it != listenerHosts_.rend()) listenerHosts_.erase(std::next(it).base());
}

void Object::DropListeners() {
    // Taken first: a list dropping our registrations need not tell us back, and one that adds a
    // registration for us meanwhile is dropped in the next round.
    while (!listenerHosts_.empty()) {
        std::vector<ListenerHost*> hosts = std::move(listenerHosts_);
        listenerHosts_.clear();
        std::sort(hosts.begin(), hosts.end());
        hosts.erase(std::unique(hosts.begin(), hosts.end()), hosts.end());
        for (ListenerHost* host : hosts) host->DropOwner(*this);
    }
}

}  // namespace platform

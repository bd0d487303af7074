#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Component;

// Delayed calls of component operations, in game time. They keep running while the component is
// disabled and end with its destruction or a cancel.
class InvokeQueue {
public:
    void Add(Component& owner, std::string key, std::function<void()> call, double dueTime, float rate);
    void Cancel(const Component& owner, const std::string& key);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, const std::string& key) const;
    size_t count() const;

    // Calls what is due at `now`; calls added meanwhile wait at least until the next run.
    void Run(double now);

private:
    struct Entry {
        Component* owner;
        std::string key;
        std::function<void()> call;
        double dueTime;
        float rate;  // <= 0: once
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    bool running_ = false;
};

}  // namespace platform

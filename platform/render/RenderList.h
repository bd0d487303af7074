#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// The live (enabled and active) components of one kind, kept by the components themselves in
// OnEnable/OnDisable so the renderer walks a flat list instead of the scene. Removal is O(1): the
// last entry takes the slot.
template <class T>
class RenderList {
public:
    static const std::vector<T*>& all() { return items(); }
    static void Add(T& item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items().size());
        items().push_back(&item);
    }
    static void Remove(T& /*item*/, int& slot) {
        if (slot < 0) return;
        auto& list = items();
        T* last = list.back();
        list[static_cast<size_t>(slot)] = last;
        last->renderSlot_ = slot;
        list.pop_back();
        slot = -1;
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace platform

#pragma once
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace Varnholt {

// Picks one entry of an authored list (a clip of a sound set, an effect of a surface).
class ItemSelection {
public:
    enum class Method { Random, RandomExcludeLast, Sequence };

    // The chosen entry, or nullptr for an empty list; its index goes into `last`.
    // RandomExcludeLast reorders the list: it moves the last pick to the front and picks from the rest.
    template <class T>
    static T* Select(std::span<T> list, int& last, Method method) {
        const int count = static_cast<int>(list.size());
        if (count == 0) return nullptr;
        const int index = Choose(list, count, last, method);
        last = index;
        return &list[index];
    }
    template <class T>
    static T* Select(std::vector<T>& list, int& last, Method method) {
        return Select(std::span<T>(list), last, method);
    }

private:
    template <class T>
    static int Choose(std::span<T> list, int count, int last, Method method) {
        switch (method) {
            case Method::Random:
                return platform::Random::Shared().Range(0, count);
            case Method::RandomExcludeLast: {
                if (count < 2) return 0;
                const int previous = last < 0 ? 0 : (last >= count ? count - 1 : last);
                std::swap(list[0], list[previous]);
                return platform::Random::Shared().Range(1, count);
            }
            case Method::Sequence:
                return ((last + 1) % count + count) % count;
        }
        return 0;
    }
};

}  // namespace Varnholt

#include "platform/data/FieldVisitor.h"
HM_ENUM_NAMES(Varnholt::ItemSelection::Method, "Random", "RandomExcludeLast", "Sequence");

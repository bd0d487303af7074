#pragma once
#include <span>
#include <type_traits>
#include <vector>

#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {

// Bit-set helpers for flag enumerations (those whose authored names carry values, as flags). Using
// them on anything else does not compile.
class EnumExtensions {
public:
    template <class E>
    static constexpr bool HasFlag(E value, E flag) {
        CheckFlags<E>();
        return (Raw(value) & Raw(flag)) != 0;
    }
    template <class E>
    static constexpr E SetFlags(E value, E flags, bool on = true) {
        CheckFlags<E>();
        return static_cast<E>(on ? Raw(value) | Raw(flags) : Raw(value) & ~Raw(flags));
    }
    template <class E>
    static constexpr E ClearFlags(E value, E flags) {
        return SetFlags(value, flags, false);
    }
    template <class E>
    static constexpr E CombineFlags(std::span<const E> list) {
        CheckFlags<E>();
        std::underlying_type_t<E> bits = 0;
        for (E flag : list) bits |= Raw(flag);
        return static_cast<E>(bits);
    }
    // The named values that `value` has (a named 0 never counts).
    template <class E>
    static std::vector<E> GetFlags(E value) {
        CheckFlags<E>();
        std::vector<E> found;
        for (int named : platform::EnumTraits<E>::values)
            if (named != 0 && (Raw(value) & named) == named) found.push_back(static_cast<E>(named));
        return found;
    }

private:
    template <class E>
    static constexpr void CheckFlags() {
        static_assert(std::is_enum_v<E>, "not an enum");
        static_assert(platform::ValuedEnum<E> && platform::EnumTraits<E>::flags, "not a flags enum");
    }
    template <class E>
    static constexpr auto Raw(E value) {
        return static_cast<std::underlying_type_t<E>>(value);
    }
};

}  // namespace Varnholt::Items

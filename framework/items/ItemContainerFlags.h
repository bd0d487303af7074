#pragma once
#include <cstdint>

#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {

// What a container is for, as a bit set. A container matches a query when all of its own bits are
// in the query, so a container of Everything (0) matches every query.
enum class ItemContainerFlags : int32_t {
    Everything = 0,
    Storage = 1,
    Holster = 2,
    External = 4,
    MyCategory = 8
};

constexpr ItemContainerFlags operator|(ItemContainerFlags a, ItemContainerFlags b) {
    return static_cast<ItemContainerFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// The container flag `own` is within the query mask `query`.
constexpr bool FlagsMatch(ItemContainerFlags own, ItemContainerFlags query) {
    return (static_cast<int32_t>(own) & ~static_cast<int32_t>(query)) == 0;
}

}  // namespace Varnholt::Items

// Authored as one name or a list of names: "Storage", ["Storage", "Holster"].
template <>
struct platform::EnumTraits<Varnholt::Items::ItemContainerFlags> {
    static constexpr const char* const names[] = {"Everything", "Storage", "Holster", "External",
                                                  "MyCategory"};
    static constexpr int values[] = {0, 1, 2, 4, 8};
    static constexpr bool flags = true;
};

#pragma once
#include <cstdint>
#include <string>

#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {

class ItemInfo;

// One authored starting item: a named kind, a random kind of a category, or any kind, with a
// random count.
class ItemGenerator {
public:
    enum class Method : int32_t { Specific = 0, RandomFromCategory = 1, Random = 2 };
    struct IntRange {
        int min = 1;
        int max = 100;
        void Reflect(platform::FieldVisitor& v);
    };

    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 100;

    Method GenerateMethod = Method::Specific;
    bool HaveWeapom = false;  // not read
    std::string Category;
    std::string Name;
    IntRange CountRange;

    void Reflect(platform::FieldVisitor& v);

    // A whole number from the range, both ends included, kept within 1 to 100.
    int GetRandomCount() const;
    // The kind this generator chooses now: for the random methods a fresh draw; nullptr when none.
    const ItemInfo* ChooseDefinition() const;
};

}  // namespace Varnholt::Items

HM_ENUM_NAMES(Varnholt::Items::ItemGenerator::Method, "Specific", "RandomFromCategory", "Random");

/*
 * Turns an authored entry into a concrete choice: ChooseDefinition picks the kind and
 * GetRandomCount the amount. The two are independent and keep no state, so repeated calls can give
 * different answers.
 */
#include "framework/items/ItemGenerator.h"

#include <algorithm>

#include "framework/items/ItemCategory.h"
#include "framework/items/ItemDatabase.h"
#include "platform/core/Random.h"

namespace Varnholt::Items {

void ItemGenerator::IntRange::Reflect(platform::FieldVisitor& v) {
    Field(v, "min", min);
    Field(v, "max", max);
}

void ItemGenerator::Reflect(platform::FieldVisitor& v) {
    Field(v, "GenerateMethod", GenerateMethod);
    Field(v, "HaveWeapom", HaveWeapom);
    Field(v, "Category", Category);
    Field(v, "Name", Name);
    Field(v, "CountRange", CountRange);
}

int ItemGenerator::GetRandomCount() const {
    // Accepts ends authored in either order: min 5 and max 2 draw from Range(2, 6), giving 2 to 5.
    // The clamp comes after the draw, so with a maximum of 150 a drawn 120 becomes 100.
    const int low = std::min(CountRange.min, CountRange.max), high = std::max(CountRange.min, CountRange.max);
    const int drawn = platform::Random::Shared().Range(low, high + 1);
    return std::clamp(drawn, kMinCount, kMaxCount);
}

const ItemInfo* ItemGenerator::ChooseDefinition() const {
    switch (GenerateMethod) {
        case Method::Specific:
            return ItemDatabase::GetItemByName(Name);
        case Method::RandomFromCategory:
            return ItemDatabase::GetRandomItemFromCategory(Category);
        case Method::Random: {
            const ItemCategory* category = ItemDatabase::GetRandomCategory();
            return category ? ItemDatabase::GetRandomItemFromCategory(category->Name()) : nullptr;
        }
    }
    // Reached only when GenerateMethod holds a number outside the enum.
    return nullptr;
}

}  // namespace Varnholt::Items

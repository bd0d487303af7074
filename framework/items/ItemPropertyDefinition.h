#pragma once
#include <string>

#include "framework/items/ItemPropertyType.h"

namespace Varnholt::Items {

// A property name the game knows, with its type (authored in the item database).
struct ItemPropertyDefinition {
    std::string Name;
    ItemPropertyType Type = ItemPropertyType::Boolean;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Name", Name);
        Field(v, "Type", Type);
    }
};

}  // namespace Varnholt::Items

#pragma once
#include <cstdint>

#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {

// Which setter of a property works; every type stores its value as one float.
enum class ItemPropertyType : int32_t { Boolean = 0, Integer = 1, Float = 2, ItemId = 3 };

}  // namespace Varnholt::Items

HM_ENUM_NAMES(Varnholt::Items::ItemPropertyType, "Boolean", "Integer", "Float", "ItemId");

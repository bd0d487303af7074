#pragma once
#include <cstdint>

#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {

// What changed in a slot.
enum class SlotChangeType : int32_t { ItemChanged = 0, StackChanged = 1, PropertyChanged = 2 };

}  // namespace Varnholt::Items

HM_ENUM_NAMES(Varnholt::Items::SlotChangeType, "ItemChanged", "StackChanged", "PropertyChanged");

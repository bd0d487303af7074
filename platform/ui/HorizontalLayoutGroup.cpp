/*
 * Measures the row's width once the base class has gathered the children that the later steps
 * share.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<HorizontalLayoutGroup>().done();
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

}  // namespace platform

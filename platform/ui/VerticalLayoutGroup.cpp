/*
 * Registers the component with the type registry and runs the base horizontal pass before
 * computing axis 0.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<VerticalLayoutGroup>().done();
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

}  // namespace platform

/*
 * Registers the component type and exposes its authored values to a field visitor, under names
 * without the trailing underscore.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {
// Kept for its initialiser, which does the registering; nothing here reads it.
const bool registered = TypeRegistry::Add<LayoutElement>().done();
}

void LayoutElement::Reflect(FieldVisitor& v) {
    Field(v, "ignoreLayout", ignoreLayout_);
    Field(v, "minWidth", minWidth_);
    Field(v, "minHeight", minHeight_);
    Field(v, "preferredWidth", preferredWidth_);
    Field(v, "preferredHeight", preferredHeight_);
    Field(v, "flexibleWidth", flexibleWidth_);
    Field(v, "flexibleHeight", flexibleHeight_);
    Field(v, "layoutPriority", layoutPriority_);
}

}  // namespace platform

/*
 * Registers the component and exposes its single reference to reflection, with no behaviour
 * besides.
 */
#include "game/loot/ShippingTask.h"

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<ShippingTask>().done();
}

void ShippingTask::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "ShippingTarget", ShippingTarget);
}

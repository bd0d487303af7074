/*
 * Registers the light component with the type registry during static initialisation and hands its
 * fields, under fixed names, to a visitor.
 */
#include "platform/render/Light.h"

#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<Light>().done();
}

void Light::Reflect(FieldVisitor& v) {
    Field(v, "type", type);
    Field(v, "color", color);
    Field(v, "intensity", intensity);
    Field(v, "range", range);
    Field(v, "spotAngle", spotAngle);
    Field(v, "shadows", shadows);
}

}  // namespace platform

#include "game/career/NavmeshPathDraw.h"

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<NavmeshPathDraw>().done();
}  // namespace

void NavmeshPathDraw::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "destination", destination, platform::FieldKind::RunTime);
}

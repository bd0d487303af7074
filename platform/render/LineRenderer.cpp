/*
 * Keeps the points and look of a polyline, and answers index-checked reads and writes of those
 * points, passing them through the object's transform when they are stored in its own space.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<LineRenderer>().done();
}

void LineRenderer::Reflect(FieldVisitor& v) {
    Field(v, "positions", positions);
    Field(v, "useWorldSpace", useWorldSpace);
    Field(v, "startWidth", startWidth);
    Field(v, "endWidth", endWidth);
    Field(v, "startColor", startColor);
    Field(v, "endColor", endColor);
    Field(v, "material", material);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    // An index outside the list is ignored and does not grow it, so the list has to be sized
    // first.
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3(0);
}

Vector3 LineRenderer::WorldPosition(int index) const {
    // An index out of range gives the zero point here, which still goes through the transform when
    // useWorldSpace is off.
    const Vector3 point = GetPosition(index);
    return useWorldSpace ? point : transform().TransformPoint(point);
}

}  // namespace platform

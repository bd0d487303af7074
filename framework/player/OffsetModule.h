#pragma once
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// A steady offset of a motion state (the view dips a little while crouching).
struct OffsetModule {
    bool Enabled = true;
    platform::Vector3 PositionOffset{0};
    platform::Vector3 RotationOffset{0};

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "Enabled", Enabled);
        Field(v, "PositionOffset", PositionOffset);
        Field(v, "RotationOffset", RotationOffset);
    }
};

}  // namespace Varnholt

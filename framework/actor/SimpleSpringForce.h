#pragma once
#include <algorithm>

#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// Strengths of a position and a rotation kick whose direction the caller chooses (a hit reaction).
struct SimpleSpringForce {
    float PosForce = 0;
    float RotForce = 0;
    int Distribution = 1;

    SimpleSpringForce() = default;
    SimpleSpringForce(float posForce, float rotForce, int distribution)
        : PosForce(posForce), RotForce(rotForce), Distribution(std::max(distribution, 1)) {}

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "PosForce", PosForce);
        Field(v, "RotForce", RotForce);
        Field(v, "Distribution", Distribution);
    }
};

}  // namespace Varnholt

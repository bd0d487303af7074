#pragma once
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// A weapon kick with random jitter, authored per weapon.
struct RecoilForce {
    struct ForceJitter {
        float xJitter = 0;
        float yJitter = 0;
        float zJitter = 0;
        void Reflect(platform::FieldVisitor& v) {
            Field(v, "xJitter", xJitter);
            Field(v, "yJitter", yJitter);
            Field(v, "zJitter", zJitter);
        }
    };

    platform::Vector3 m_RotForce{0};
    // Authored a hundred times larger than it acts.
    platform::Vector3 m_PosForce{0};
    int Distribution = 1;
    ForceJitter JitterForce;

    platform::Vector3 RotationForce() const;
    platform::Vector3 PositionForce() const;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "m_RotForce", m_RotForce);
        Field(v, "m_PosForce", m_PosForce);
        Field(v, "Distribution", Distribution);
        Field(v, "JitterForce", JitterForce);
    }
};

}  // namespace Varnholt

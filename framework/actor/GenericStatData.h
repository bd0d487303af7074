#pragma once

namespace platform {
class FieldVisitor;
}

namespace Varnholt {

// An actor's stat that refills on its own after a pause (health).
struct GenericStatData {
    float m_InitialValue = 100;
    bool m_RegenEnabled = true;
    float m_RegenPause = 2;     // seconds after the last drop
    float m_RegenSpeed = 10;    // per second
    float m_NextRegenTime = 0;  // game time

    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt

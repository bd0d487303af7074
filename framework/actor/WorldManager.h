#pragma once
#include "framework/actor/Singleton.h"
#include "platform/core/Math.h"

namespace Varnholt {

// Where north lies in this world (read by the compass).
class WorldManager : public Singleton<WorldManager> {
    HM_COMPONENT(WorldManager)

public:
    void Reflect(platform::FieldVisitor& v) override;

    platform::Vector3 NorthDirection() const { return GetNorthDirection(); }
    platform::Vector3 GetNorthDirection() const;

private:
    // Degrees about the vertical axis from the world's forward axis to north.
    float m_NorthAngleDirection = 0;
};

}  // namespace Varnholt

#pragma once
#include "framework/equipment/CompassInfo.h"
#include "framework/equipment/EquipmentItem.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace Varnholt::Equipment {

// A compass whose rose turns to keep pointing at its target: the job's house while one is under
// way, else north.
class Compass : public EquipmentItem {
    HM_COMPONENT(Compass)

public:
    struct CompassSettings {
        platform::Ref<platform::Transform> CompassRose;
        void Reflect(platform::FieldVisitor& v);
    };

    void Reflect(platform::FieldVisitor& v) override;
    void Initialize(EquipmentHandler* handler) override;
    void LateUpdate() override;

    const platform::Vector3& CurrentRoseRotation() const { return m_CurrentRoseRotation; }

private:
    platform::Vector3 Heading();

    CompassSettings m_CompassSettings;
    CompassInfo* m_CompassInfo = nullptr;  // the info asset, kept alive by m_GeneralInfo
    platform::Vector3 m_CurrentRoseRotation{0};
    platform::Vector3 m_NorthDirection{0, 0, 1};
    platform::Vector3 m_RoseRestEuler{0};
};

}  // namespace Varnholt::Equipment

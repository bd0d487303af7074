/*
 * Declares the info asset of a compass, which adds a rotation axis to the general equipment
 * settings and supplies its own loader.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/equipment/DelayedSound.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "framework/player/DelayedCameraForce.h"
#include "platform/core/Math.h"

namespace Varnholt::Equipment {

// A compass: the axis its rose turns about.
class CompassInfo : public EquipmentItemInfo {
public:
    static constexpr const char* kAssetType = "CompassInfo";
    static std::shared_ptr<EquipmentItemInfo> LoadAsset(const std::string& path, std::string& error);

    struct CompassSettingsInfo {
        // Only the direction counts, as Compass normalises it; an axis of almost no length keeps
        // the rose still.
        platform::Vector3 CompassRoseRotationAxis{0, 0, 1};
        void Reflect(platform::FieldVisitor& v);
    };

    CompassSettingsInfo CompassSettings;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt::Equipment

#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace Varnholt {

// The places a player may (re)spawn in this scene: this object and its active children.
class PlayerSpawnPoints : public platform::Component {
    HM_COMPONENT(PlayerSpawnPoints)

public:
    void Reflect(platform::FieldVisitor& v) override;

    // Gathers the spawn points.
    void Awake() override;

    // A random spawn point, dropped onto the ground when there is ground within reach below it;
    // the zero vector when there are no spawn points.
    platform::Vector3 GetRandomSpawnPoint() const;
    // A turn about the vertical axis by a whole number of degrees in 0..359.
    platform::Quaternion GetRandomRotation() const;

private:
    // Metres below a spawn point within which ground is looked for.
    float m_MaxVerticalRaycast = 2;
    // Layers that count as ground (none by default: spawn points are used as placed).
    int m_GroundLayerMask = 0;
    std::vector<platform::Ref<platform::Transform>> m_Spawnpoints;
};

// The first ground hit of a ray, or nothing.
std::optional<platform::Vector3> CastGroundRay(const platform::Vector3& origin,
                                               const platform::Vector3& direction, float maxDistance,
                                               int layerMask);

}  // namespace Varnholt

/*
 * Turns a compass rose each frame toward the game's target, or toward north when there is none.
 * Initialize gathers what stays fixed: the info asset, the north direction and the rose's rest
 * pose. LateUpdate then asks Heading for a direction and writes the rose's rotation from these.
 */
#include "framework/equipment/Compass.h"

#include <optional>

#include "framework/actor/Player.h"
#include "framework/actor/WorldManager.h"
#include "framework/equipment/CompassGameLink.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<Compass>().done();

constexpr float kMinAxisLength = 1e-5f;
const platform::Vector3 kUp(0, 1, 0);

platform::Vector3 Flat(const platform::Vector3& v) {
    return platform::Vector3(v.x, 0, v.z);
}
}  // namespace

void Compass::CompassSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "CompassRose", CompassRose);
}

void Compass::Reflect(platform::FieldVisitor& v) {
    EquipmentItem::Reflect(v);
    Field(v, "m_CompassSettings", m_CompassSettings);
}

void Compass::Initialize(EquipmentHandler* handler) {
    EquipmentItem::Initialize(handler);
    // Null when the item's info is of another kind; LateUpdate then turns the rose about the z
    // axis.
    m_CompassInfo = dynamic_cast<CompassInfo*>(&EInfo());
    WorldManager* world = WorldManager::Instance();
    m_NorthDirection = world ? world->NorthDirection() : platform::Vector3(0, 0, 1);
    // The rose has no animation to rewrite its pose each frame: turn it from its authored pose,
    // or it would spin by the angle every frame.
    if (platform::Transform* rose = m_CompassSettings.CompassRose.get())
        m_RoseRestEuler = rose->localEulerAngles();
}

// Asks the game on each call, so a target that appears or vanishes takes effect in the next frame.
platform::Vector3 Compass::Heading() {
    CompassGameLink* game = CompassGameLink::Get();
    const std::optional<platform::Vector3> target = game ? game->CompassTarget() : std::nullopt;
    const Varnholt::Player* player = Player();
    if (!target || !player) return m_NorthDirection;
    const platform::Vector3 toTarget = Flat(*target - player->transform().position());
    // Standing on the target, any direction is as good: keep north.
    return glm::length(toTarget) > kMinAxisLength ? toTarget : m_NorthDirection;
}

void Compass::LateUpdate() {
    platform::Transform* rose = m_CompassSettings.CompassRose.get();
    const Varnholt::Player* player = Player();
    if (!rose || !player) return;
    // Both directions are flattened first, so looking up or down does not move the rose.
    const float angle =
        platform::math::SignedAngle(Flat(player->transform().forward()), Flat(Heading()), kUp);
    const platform::Vector3 axis =
        m_CompassInfo ? m_CompassInfo->CompassSettings.CompassRoseRotationAxis : platform::Vector3(0, 0, 1);
    const float length = glm::length(axis);
    // Dividing by the length makes the axis's size irrelevant: axis (0, 0, 2) and angle 90 give
    // (0, 0, -90). A near-zero axis would divide by almost nothing, so it leaves the rose at rest.
    m_CurrentRoseRotation = length <= kMinAxisLength ? platform::Vector3(0) : axis / length * -angle;
    rose->SetLocalRotation(platform::math::Euler(m_RoseRestEuler + m_CurrentRoseRotation));
}

}  // namespace Varnholt::Equipment

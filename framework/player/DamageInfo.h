/*
 * Describes one health change together with its cause: who did it, by what type of damage, and
 * where and how hard it landed. The constructors form three pairs, without and with a damage type,
 * that add first the hit point, direction and impulse and then the surface normal. Whatever a
 * constructor does not take keeps the default of its field.
 */
#pragma once
#include "framework/actor/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Varnholt {

enum class DamageType { Generic, Cut, Hit, Stab, Bullet, Explosion, Fire };

// A change of health: what every weapon and hazard produces and every damageable thing takes.
struct DamageInfo {
    // Negative: damage; positive: healing.
    float Delta = 0;
    // The types here are written with their namespace because the field DamageType below has the
    // same name as the enum and hides it inside the struct.
    platform::Ref<Varnholt::Entity> Source;
    Varnholt::DamageType DamageType = Varnholt::DamageType::Generic;
    platform::Ref<platform::Transform> HitObject;
    platform::Vector3 HitPoint{0};
    platform::Vector3 HitDirection{0};
    float HitImpulse = 0;
    platform::Vector3 HitNormal{0};

    // Gives a change of 0 with type Generic and zero vectors, to be filled in field by field.
    DamageInfo() = default;
    DamageInfo(float delta, Varnholt::Entity* source, platform::Transform* hitObject)
        : Delta(delta), Source(source), HitObject(hitObject) {}
    // The scoped enum does not convert to or from a number or pointer, so the overloads with a
    // type cannot be mixed up with those without one.
    DamageInfo(float delta, Varnholt::DamageType type, Varnholt::Entity* source,
               platform::Transform* hitObject)
        : Delta(delta), Source(source), DamageType(type), HitObject(hitObject) {}
    // For a hit with a known place and force: the type stays Generic and HitNormal stays zero, so
    // a reader cannot take the normal as a unit vector.
    DamageInfo(float delta, const platform::Vector3& hitPoint, const platform::Vector3& hitDirection,
               float hitImpulse, Varnholt::Entity* source, platform::Transform* hitObject)
        : Delta(delta),
          Source(source),
          HitObject(hitObject),
          HitPoint(hitPoint),
          HitDirection(hitDirection),
          HitImpulse(hitImpulse) {}
    DamageInfo(float delta, Varnholt::DamageType type, const platform::Vector3& hitPoint,
               const platform::Vector3& hitDirection, float hitImpulse, Varnholt::Entity* source,
               platform::Transform* hitObject)
        : Delta(delta),
          Source(source),
          DamageType(type),
          HitObject(hitObject),
          HitPoint(hitPoint),
          HitDirection(hitDirection),
          HitImpulse(hitImpulse) {}
    DamageInfo(float delta, const platform::Vector3& hitPoint, const platform::Vector3& hitDirection,
               float hitImpulse, const platform::Vector3& hitNormal, Varnholt::Entity* source,
               platform::Transform* hitObject)
        : Delta(delta),
          Source(source),
          HitObject(hitObject),
          HitPoint(hitPoint),
          HitDirection(hitDirection),
          HitImpulse(hitImpulse),
          HitNormal(hitNormal) {}
    DamageInfo(float delta, Varnholt::DamageType type, const platform::Vector3& hitPoint,
               const platform::Vector3& hitDirection, float hitImpulse, const platform::Vector3& hitNormal,
               Varnholt::Entity* source, platform::Transform* hitObject)
        : Delta(delta),
          Source(source),
          DamageType(type),
          HitObject(hitObject),
          HitPoint(hitPoint),
          HitDirection(hitDirection),
          HitImpulse(hitImpulse),
          HitNormal(hitNormal) {}
};

}  // namespace Varnholt

#include "platform/data/FieldVisitor.h"
// The names stand in the order of the enumerators, from Generic to Fire; a new damage type needs
// its name at the same place in this list.
HM_ENUM_NAMES(Varnholt::DamageType, "Generic", "Cut", "Hit", "Stab", "Bullet", "Explosion", "Fire");

/*
 * Converts opposite corners into the centre and size a box collider takes; each call adds a
 * further collider.
 */
#include "game/town/StaticBoxes.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

void StaticBoxes::Add(platform::GameObject& object, const platform::Vector3& min, const platform::Vector3& max) {
    auto* collider = object.AddComponent<platform::BoxCollider>();
    collider->center = (min + max) * 0.5f;
    collider->size = max - min;
}

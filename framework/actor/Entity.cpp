/*
 * Starts an actor: collects its hit boxes, then lets each part below it register on the actor's
 * members.
 */
#include "framework/actor/Entity.h"

#include "framework/actor/EntityComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ListenerOwner.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<Entity>().done();
}

void Entity::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Inventory", m_Inventory);
}

void Entity::Start() {
    std::vector<platform::Component*> found;
    CollectComponentsOfType(gameObject(), "Hitbox", false, found);
    // Emptied first, so a repeated start does not list a hit box twice. The list is filled before
    // the parts run, so they can already read it.
    Hitboxes.clear();
    for (platform::Component* hitbox : found) Hitboxes.emplace_back("Hitbox").Assign(hitbox);

    std::vector<EntityComponent*> parts;
    gameObject().GetComponentsInChildren(parts, true);
    // Handles, since a part may destroy another while it registers.
    std::vector<platform::Ref<EntityComponent>> handles(parts.begin(), parts.end());
    for (const auto& part : handles) {
        // An earlier part may have destroyed this one, which leaves its handle empty.
        if (!part) continue;
        const platform::ListenerOwner::Scope scope(part.get());  // what a part registers is its own
        part->OnEntityStart();
    }
}

}  // namespace Varnholt

/*
 * Looks the component up afresh on every call and keeps no result, so parts added or removed later
 * are seen; `Type` must equal the component's TypeName() exactly.
 */
#include "framework/actor/BehaviourRef.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

platform::Component* BehaviourRef::Find() const {
    const platform::GameObject* object = Object.get();
    if (!object) return nullptr;
    for (const auto& component : object->components())
        if (Type == component->TypeName()) return component.get();
    return nullptr;
}

void BehaviourRef::Reflect(platform::FieldVisitor& v) {
    Field(v, "Object", Object);
    Field(v, "Type", Type);
}

}  // namespace Varnholt

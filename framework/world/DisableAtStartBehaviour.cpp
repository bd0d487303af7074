/*
 * Walks its authored list once, in Start, so an object switched on again later stays on.
 */
#include "framework/world/DisableAtStartBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<DisableAtStartBehaviour>().done();
}

void DisableAtStartBehaviour::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Objects", m_Objects);
}

void DisableAtStartBehaviour::Start() {
    // A reference that resolves to nothing is skipped and the rest are still handled.
    for (const platform::Ref<platform::GameObject>& object : m_Objects)
        if (platform::GameObject* target = object.get()) target->SetActive(false);
}

}  // namespace Varnholt

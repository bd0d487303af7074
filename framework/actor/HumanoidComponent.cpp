/*
 * Registers the humanoid part as an abstract type and looks up its humanoid through a handle kept
 * in each component.
 */
#include "framework/actor/HumanoidComponent.h"

#include "framework/actor/Humanoid.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::AddAbstract<HumanoidComponent>().done();
}

Varnholt::Humanoid* HumanoidComponent::Humanoid() {
    return FindActor(m_Humanoid);
}

}  // namespace Varnholt

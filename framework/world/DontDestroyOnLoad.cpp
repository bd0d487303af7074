/*
 * Registers the owning object with the engine in Awake, ahead of its Start; it holds no state of
 * its own.
 */
#include "framework/world/DontDestroyOnLoad.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<DontDestroyOnLoad>().done();
}

void DontDestroyOnLoad::Awake() {
    platform::Engine::current().DontDestroyOnLoad(gameObject());
}

}  // namespace Varnholt

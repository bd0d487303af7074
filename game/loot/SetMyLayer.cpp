/*
 * Starts a routine at each enabling that waits one second, counted even while game time is
 * stopped, and then sets the object's layer to 0.
 */
#include "game/loot/SetMyLayer.h"

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<SetMyLayer>().done();
}

void SetMyLayer::OnEnable() {
    StartRoutine(ResetLayer());
}

platform::Routine SetMyLayer::ResetLayer() {
    co_await platform::WaitForSecondsRealtime{1.f};
    gameObject().SetLayer(0);
}

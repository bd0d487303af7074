/*
 * Hands this world object to the held ladder or box, as the Ladder flag chooses. The handler found
 * decides whether to accept it and hides it if so; a warning is logged only when there is no
 * handler.
 */
#include "game/loot/CarryPickup.h"

#include "game/loot/BoxHandler.h"
#include "game/loot/CheckCanPlace.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<CarryPickup>().Method("PickUp", &CarryPickup::PickUp).done();
}

void CarryPickup::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Ladder", Ladder);
}

void CarryPickup::PickUp() {
    // The held copies wait inactive in the player's view until the first pick-up.
    if (Ladder) {
        if (auto* held = platform::Engine::current().FindObjectOfType<CheckCanPlace>(true)) {
            held->OnStair(&gameObject());
            return;
        }
    } else {
        // The instance is set only once the handler wakes, so before the first pick-up it is the
        // search, inactive objects included, that finds it.
        BoxHandler* held = BoxHandler::instance ? BoxHandler::instance
                                                : platform::Engine::current().FindObjectOfType<BoxHandler>(true);
        if (held) {
            held->OnBox(&gameObject());
            return;
        }
    }
    platform::Log::Warning("{}: nothing in the player's view carries it; the scene has no held {}",
                           gameObject().name(), Ladder ? "ladder" : "box");
}

/*
 * Passes the bin's event on to the inventory screen, which is looked up at each call; when there
 * is none, the use has no effect beyond a logged warning.
 */
#include "game/loot/ShippingBin.h"

#include "game/loot/MyInventory.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<ShippingBin>().Method("Open", &ShippingBin::Open).done();
}

void ShippingBin::Open() {
    if (MyInventory::Instance)
        MyInventory::Instance->OnShippingBin();
    else
        platform::Log::Warning("ShippingBin: no inventory screen in the scene");
}

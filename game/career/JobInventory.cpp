/*
 * Looks up the scene's JobInventory, giving nullptr while no engine exists.
 */
#include "game/career/JobInventory.h"

#include "platform/core/Engine.h"

JobInventory* JobInventory::Find() {
    if (!platform::Engine::exists()) return nullptr;
    return platform::Engine::current().FindObjectOfType<JobInventory>(true);
}

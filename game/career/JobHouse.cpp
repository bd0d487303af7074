/*
 * Finds the JobHouse side of a house object by testing its components in order, skipping those
 * already marked for destruction.
 */
#include "game/career/JobHouse.h"

#include "platform/core/GameObject.h"

JobHouse* JobHouse::On(const platform::GameObject* house) {
    if (!house) return nullptr;
    for (const auto& component : house->components()) {
        if (component->destroyRequested()) continue;
        if (auto* found = dynamic_cast<JobHouse*>(component.get())) return found;
    }
    return nullptr;
}

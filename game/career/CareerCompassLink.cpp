/*
 * Answers the compass with the position of the current job's house, or with no target when no job
 * has started or no house is set.
 */
#include "game/career/CareerCompassLink.h"

#include "game/career/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {
const bool registered = (Varnholt::Equipment::CompassGameLink::Register(&CareerCompassLink::Shared()), true);
}

CareerCompassLink& CareerCompassLink::Shared() {
    // Built on the first call, so the registration above gets a constructed object even during
    // static initialization.
    static CareerCompassLink link;
    return link;
}

std::optional<platform::Vector3> CareerCompassLink::CompassTarget() {
    LevelManager* levels = LevelManager::instance;
    // Between jobs there is no house to lead to: north.
    if (!levels || !levels->LeveStart) return std::nullopt;
    LevelManager::Level* job = levels->currentJob();
    const platform::GameObject* house = job ? job->House.get() : nullptr;
    if (!house) return std::nullopt;
    return house->transform().position();
}

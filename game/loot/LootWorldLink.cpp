/*
 * Answers the world framework from the scene: a CheckSurface marker on the hit object itself
 * overrides the surface effect, and gifts go to CreateGifts or, without one, end in a log warning.
 */
#include "game/loot/LootWorldLink.h"

#include "game/loot/CheckSurface.h"
#include "game/loot/CreateGifts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

std::optional<Varnholt::Surfaces::SurfaceEffects> LootWorldLink::SurfaceOverride(const platform::GameObject& hit) {
    if (const auto* marker = hit.GetComponent<CheckSurface>()) return marker->effectType;
    return std::nullopt;
}

void LootWorldLink::ShowGifts(platform::GameObject& at, int id) {
    if (CreateGifts::instance) {
        CreateGifts::instance->ShowGifts(at.transform(), id);
        return;
    }
    platform::Log::Warning("{}: no CreateGifts in the scene; gift {} is not shown", at.name(), id);
}

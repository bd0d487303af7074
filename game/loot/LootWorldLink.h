#pragma once
#include "framework/world/WorldGameLink.h"

// The game's side of the world framework: surface overrides from CheckSurface markers and the
// gifts of CreateGifts. Registered by MyInventory while it exists.
class LootWorldLink final : public Varnholt::Surfaces::WorldGameLink {
public:
    std::optional<Varnholt::Surfaces::SurfaceEffects> SurfaceOverride(const platform::GameObject& hit) override;
    void ShowGifts(platform::GameObject& at, int id) override;
};

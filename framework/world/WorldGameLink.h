#pragma once
#include <optional>

#include "framework/world/SurfaceEffects.h"

namespace platform {
class GameObject;
}

namespace Varnholt::Surfaces {

// What the world framework asks of the game, which registers itself at start-up.
class WorldGameLink {
public:
    virtual ~WorldGameLink() = default;
    // The effect kind the game's surface override on `hit` asks for instead, if it carries one.
    virtual std::optional<SurfaceEffects> SurfaceOverride(const platform::GameObject& hit) = 0;
    // Shows the game's gifts at `at`.
    virtual void ShowGifts(platform::GameObject& at, int id) = 0;

    static void Register(WorldGameLink* link) { s_Link = link; }
    static WorldGameLink* Get() { return s_Link; }

private:
    static inline WorldGameLink* s_Link = nullptr;
};

}  // namespace Varnholt::Surfaces

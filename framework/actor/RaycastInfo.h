#pragma once
#include "framework/actor/ForwardTypes.h"
#include "platform/core/Object.h"

namespace Varnholt {

// What the player's interaction ray aims at. Made anew whenever the aim moves to another collider,
// so listeners compare records by identity.
class RaycastInfo {
public:
    platform::Ref<platform::Collider> Collider;
    platform::Ref<Items::InteractiveObject> InteractiveObject;
    // The object is set and accepts interaction.
    bool IsInteractive = false;
};

}  // namespace Varnholt

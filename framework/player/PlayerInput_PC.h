#pragma once
#include <memory>

#include "framework/actor/PlayerComponent.h"

namespace platform {
struct InputSettings;
}

namespace Varnholt {

namespace Items {
class Item;
}

// Turns the named controls into the player's input values and requests, once per frame. Whether a
// request takes effect is for the tryers of the movement and equipment parts. Held controls keep
// no state; the only memory is what a player who chose to toggle run, crouch or aim has switched on
// (the choices live in the input settings and apply from the next frame).
class PlayerInput_PC : public PlayerComponent {
    HM_COMPONENT(PlayerInput_PC)

public:
    void Update() override;

private:
    void MoveAndLook(Varnholt::Player& player);
    void Movement(Varnholt::Player& player, const platform::InputSettings& settings);
    bool RunWanted(Varnholt::Player& player, bool toggles);
    void CrouchAndProne(Varnholt::Player& player, bool crouchToggles);
    void Equipment(Varnholt::Player& player, const platform::InputSettings& settings);
    bool AimWanted(Varnholt::Player& player, bool toggles);

    // A toggled run lasts until pressed again, until the player stops moving, or until movement
    // ends it on the ground (backwards, out of stamina); a jump keeps it.
    bool m_RunToggled = false;
    bool m_WasMoving = false;
    bool m_WasRunning = false;
    // A crouch started by a held button ends when the button is let go (once there is head room).
    bool m_CrouchHeld = false;
    // A toggled aim lasts until pressed again, a reload, or the item it started with is put away.
    bool m_AimToggled = false;
    std::weak_ptr<Items::Item> m_AimedWith;
};

}  // namespace Varnholt

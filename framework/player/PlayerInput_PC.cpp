/*
 * Reads the controls each frame and passes them to the player as input values and as requests to
 * start or stop activities. Move and look values are written first, because the run logic
 * afterwards reads the move input of the same frame. Run, crouch and aim each work either while
 * held or as a toggle, and the fields remember what was toggled and what happened last frame.
 * While the game is paused or the view is locked, movement and look are zeroed and no requests are
 * made.
 */
#include "framework/player/PlayerInput_PC.h"

#include "framework/actor/Player.h"
#include "framework/player/DamageInfo.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/ControlNames.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerInput_PC>().done();

using platform::Input;
namespace controls = platform::controls;

constexpr float kSelfDamage = -1000;

// Both directions go through the activity's tryers, so either may be refused and the state then
// stays as it was.
void Toggle(Activity& activity) {
    if (activity.Active())
        activity.TryStop();
    else
        activity.TryStart(false);
}

const platform::InputSettings& CurrentSettings() {
    // Stands in when there is no input system. Being static, it outlives the call, so returning a
    // reference to it is sound.
    static const platform::InputSettings defaults;
    platform::InputSystem* system = platform::InputSystem::current();
    return system ? system->settings() : defaults;
}
}  // namespace

void PlayerInput_PC::Update() {
    Varnholt::Player* player = Player();
    if (!player) return;
    if (player->Pause.Active() || !player->ViewLocked.Is(false)) {
        // Zeroed and not just left alone, since otherwise the last values would persist and the
        // player would keep walking or turning. Scrolling still gets through.
        player->MoveInput.Set(platform::Vector2(0));
        player->LookInput.Set(platform::Vector2(0));
        player->ScrollValue.Set(Input::GetAxisRaw(controls::kMouseScrollWheel));
        return;
    }
    const platform::InputSettings& settings = CurrentSettings();
    MoveAndLook(*player);
    Movement(*player, settings);
    Equipment(*player, settings);
    if (Input::GetKeyDown(platform::KeyCode::K))
        player->ChangeHealth.Try(DamageInfo(kSelfDamage, nullptr, nullptr));
    player->ScrollValue.Set(Input::GetAxisRaw(controls::kMouseScrollWheel));
}

void PlayerInput_PC::MoveAndLook(Varnholt::Player& player) {
    platform::Vector2 move(Input::GetAxisRaw(controls::kHorizontal), Input::GetAxisRaw(controls::kVertical));
    // No walking while aiming lying down.
    if (player.Aim.Active() && player.Prone.Active()) move = platform::Vector2(0);
    player.MoveInput.Set(move);
    player.LookInput.Set({Input::GetAxisRaw(controls::kMouseX), Input::GetAxisRaw(controls::kMouseY)});
    player.Interact.Set(Input::GetButton(controls::kInteract));
}

void PlayerInput_PC::Movement(Varnholt::Player& player, const platform::InputSettings& settings) {
    if (Input::GetButtonDown(controls::kJump)) player.Jump.TryStart(false);

    // Running is only ever asked for while moving forward on the ground; movement ends it when
    // either stops while the button is still held.
    const bool runWanted = RunWanted(player, settings.toggleRun);
    const bool canRun = player.IsGrounded.Is(true) && player.MoveInput.Val().y > 0;
    // Asked again each frame while wanted. A held run button that is refused for low stamina
    // therefore starts the run once enough has recovered.
    if (!player.Run.Active() && runWanted && canRun) player.Run.TryStart(false);
    if (!runWanted && player.Run.Active()) player.Run.ForceStop();
    // Recorded after this frame's requests, so that RunWanted can tell next frame whether the run
    // was ended elsewhere in the meantime.
    m_WasRunning = player.Run.Active();

    CrouchAndProne(player, settings.toggleCrouch);
}

bool PlayerInput_PC::RunWanted(Varnholt::Player& player, bool toggles) {
    const bool moving = player.MoveInput.Val() != platform::Vector2(0);
    const bool stopped = m_WasMoving && !moving;
    // Updated before the hold branch returns, so it is current if the setting changes to toggling.
    m_WasMoving = moving;
    if (!toggles) {
        // Forgets the toggle while in hold mode, so that changing the setting back does not start
        // a run by itself.
        m_RunToggled = false;
        return Input::GetButton(controls::kRun);
    }
    if (Input::GetButtonDown(controls::kRun)) m_RunToggled = !m_RunToggled;
    const bool endedOnGround = m_WasRunning && !player.Run.Active() && player.IsGrounded.Is(true);
    // Stopping needs a change from moving to still. Pressing run while standing leaves the toggle
    // on, and the run starts with the first step forward.
    if (stopped || endedOnGround) m_RunToggled = false;
    return m_RunToggled;
}

void PlayerInput_PC::CrouchAndProne(Varnholt::Player& player, bool crouchToggles) {
    // Crouch can also end without this button, for instance through a jump press or lying down.
    // The held flag must not outlive it, or a later crouch would be ended by a button that is not
    // down.
    if (!player.Crouch.Active()) m_CrouchHeld = false;
    const bool crouchPressed = Input::GetButtonDown(controls::kCrouch);
    // A toggled run cannot be let go of, so crouching or lying down ends it (the height change is
    // refused while running).
    if ((crouchPressed || Input::GetButtonDown(controls::kProne)) && m_RunToggled && player.Run.Active()) {
        m_RunToggled = false;
        player.Run.ForceStop();
        // Without this, RunWanted would take the stop for a run ended by movement next frame and
        // cancel a fresh press of the run button at once.
        m_WasRunning = false;
    }
    if (crouchPressed) {
        // In hold mode a press can still find the player crouched, for example after a jump press
        // from prone; it then stands up. The held flag is set only if the crouch really started.
        if (crouchToggles || player.Crouch.Active()) {
            Toggle(player.Crouch);
        } else {
            m_CrouchHeld = player.Crouch.TryStart(false);
        }
    } else if (Input::GetButtonDown(controls::kProne)) {
        Toggle(player.Prone);
    } else if (m_CrouchHeld && !crouchToggles && !Input::GetButton(controls::kCrouch)) {
        // Tried each frame until there is head room to stand.
        if (player.Crouch.TryStop()) m_CrouchHeld = false;
    }
}

void PlayerInput_PC::Equipment(Varnholt::Player& player, const platform::InputSettings& settings) {
    if (Input::GetButtonDown(controls::kDrop) && player.EquippedItem.Val() && !player.Reload.Active() &&
        !player.Healing.Active()) {
        player.DropItem.Try(player.EquippedItem.Val());
        // Nothing else is asked of the equipment in the frame of a drop request, even if it was
        // refused.
        return;
    }
    if (Input::GetButtonDown(controls::kChangeUseMode)) player.ChangeUseMode.Try();

    const int useType = Input::GetButton(controls::kAlternateUse) ? 1 : 0;
    if (Input::GetButtonDown(controls::kUseEquipment))
        player.UseItem.Try(false, useType);
    else if (Input::GetButton(controls::kUseEquipment))
        player.UseItem.Try(true, useType);

    if (Input::GetButtonDown(controls::kReloadEquipment)) player.Reload.TryStart(false);

    // Comes after the reload request, so a reload that starts this frame already cancels a toggled
    // aim.
    const bool aimWanted = AimWanted(player, settings.toggleAim);
    if (!player.Aim.Active() && aimWanted)
        player.Aim.TryStart(false);
    else if (!aimWanted && player.Aim.Active())
        player.Aim.ForceStop();

    // Asked every frame while held; the activity refuses while already active.
    if (Input::GetButton(controls::kHeal) && !aimWanted) player.Healing.TryStart(false);
}

bool PlayerInput_PC::AimWanted(Varnholt::Player& player, bool toggles) {
    if (!toggles) {
        m_AimToggled = false;
        return Input::GetButton(controls::kAim);
    }
    const std::shared_ptr<Items::Item>& item = player.EquippedItem.Val();
    if (Input::GetButtonDown(controls::kAim)) {
        m_AimToggled = !m_AimToggled;
        m_AimedWith = item;
    }
    // The empty case needs its own test: with no item now and none when aim was toggled, both
    // sides are null and would compare equal. The weak reference does not keep a dropped item
    // alive.
    const bool putAway = !item || m_AimedWith.lock() != item;
    if (m_AimToggled && (putAway || player.Reload.Active())) m_AimToggled = false;
    return m_AimToggled;
}

}  // namespace Varnholt

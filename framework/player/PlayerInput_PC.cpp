#include "framework/player/PlayerInput_PC.h"

#include "framework/actor/Player.h"
#include "framework/player/DamageInfo.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/ControlNames.h"
#include "platform/input/Input.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerInput_PC>().done();

using platform::Input;
namespace controls = platform::controls;

constexpr float kSelfDamage = -1000;

void Toggle(Activity& activity) {
    if (activity.Active())
        activity.TryStop();
    else
        activity.TryStart(false);
}
}  // namespace

void PlayerInput_PC::Update() {
    Varnholt::Player* player = Player();
    if (!player) return;
    if (player->Pause.Active() || !player->ViewLocked.Is(false)) {
        player->MoveInput.Set(platform::Vector2(0));
        player->LookInput.Set(platform::Vector2(0));
        player->ScrollValue.Set(Input::GetAxisRaw(controls::kMouseScrollWheel));
        return;
    }
    MoveAndLook(*player);
    Movement(*player);
    Equipment(*player);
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

void PlayerInput_PC::Movement(Varnholt::Player& player) {
    if (Input::GetButtonDown(controls::kJump)) player.Jump.TryStart(false);

    // Running is only ever asked for while moving forward on the ground; movement ends it when
    // either stops while the button is still held.
    const bool runHeld = Input::GetButton(controls::kRun);
    const bool canRun = player.IsGrounded.Is(true) && player.MoveInput.Val().y > 0;
    if (!player.Run.Active() && runHeld && canRun) player.Run.TryStart(false);
    if (!runHeld && player.Run.Active()) player.Run.ForceStop();

    if (Input::GetButtonDown(controls::kCrouch))
        Toggle(player.Crouch);
    else if (Input::GetButtonDown(controls::kProne))
        Toggle(player.Prone);
}

void PlayerInput_PC::Equipment(Varnholt::Player& player) {
    if (Input::GetButtonDown(controls::kDrop) && player.EquippedItem.Val() && !player.Reload.Active() &&
        !player.Healing.Active()) {
        player.DropItem.Try(player.EquippedItem.Val());
        return;
    }
    if (Input::GetButtonDown(controls::kChangeUseMode)) player.ChangeUseMode.Try();

    const int useType = Input::GetButton(controls::kAlternateUse) ? 1 : 0;
    if (Input::GetButtonDown(controls::kUseEquipment))
        player.UseItem.Try(false, useType);
    else if (Input::GetButton(controls::kUseEquipment))
        player.UseItem.Try(true, useType);

    if (Input::GetButtonDown(controls::kReloadEquipment)) player.Reload.TryStart(false);

    const bool aimHeld = Input::GetButton(controls::kAim);
    if (!player.Aim.Active() && aimHeld)
        player.Aim.TryStart(false);
    else if (!aimHeld && player.Aim.Active())
        player.Aim.ForceStop();

    // Asked every frame while held; the activity refuses while already active.
    if (Input::GetButton(controls::kHeal) && !aimHeld) player.Healing.TryStart(false);
}

}  // namespace Varnholt

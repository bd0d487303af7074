/*
 * Runs the carrying of a box from pick-up to put-down. OnBox hides the world box, activates this
 * object, hides the carrier's buttons and sets Holding; from then on FixedUpdate keeps Hit, the
 * material and the put-down control in step with the surroundings. The carry ends through DropBox,
 * which leaves a copy in the world, or through DropStair2, which leaves none. CarryState reads
 * Holding through the static instance to refuse a second pick-up, so each way out has to clear it.
 */
#include "game/loot/BoxHandler.h"

#include <vector>

#include "framework/actor/Player.h"
#include "game/career/MyGameManager.h"
#include "game/career/SoundManager.h"
#include "game/loot/CarryLook.h"
#include "game/loot/CarryState.h"
#include "game/loot/MyInventory.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace {
const bool registered = platform::TypeRegistry::Add<BoxHandler>()
                            .Method("OnBox", &BoxHandler::OnBox)
                            .Method("SetBool", &BoxHandler::SetBool)
                            .Method("DropBox", &BoxHandler::DropBox)
                            .Method("DropStair2", &BoxHandler::DropStair2)
                            .Method("DropStair3", &BoxHandler::DropStair3)
                            .done();
}  // namespace

void BoxHandler::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "enemyLayer", enemyLayer);
    Field(v, "isMaterialAdded", isMaterialAdded, platform::FieldKind::RunTime);
    Field(v, "render", render);
    Field(v, "red", red);
    Field(v, "original", original);
    Field(v, "SimpleBox", SimpleBox);
    Field(v, "DropBoxbtn", DropBoxbtn);
    Field(v, "InventoryBtn", InventoryBtn);
    Field(v, "RunBtn", RunBtn);
    Field(v, "FightButton", FightButton);
    Field(v, "JumpButton", JumpButton);
    Field(v, "ToolBtn", ToolBtn);
    Field(v, "Highlighter", Highlighter);
    Field(v, "Arms", Arms);
    Field(v, "Hit", Hit, platform::FieldKind::RunTime);
    Field(v, "Position", Position);
    Field(v, "Holding", Holding, platform::FieldKind::RunTime);
}

// The held box starts inactive, so its Awake waits for the first pick-up; the scene still needs
// the handler before then.
void BoxHandler::Awake() {
    instance = this;
}

void BoxHandler::Start() {
    instance = this;
}

void BoxHandler::OnDestroy() {
    // Cleared only by the handler that holds the slot, so that destroying an older one does not
    // unset its successor.
    if (instance == this) instance = nullptr;
}

void BoxHandler::ShowControls(bool shown, bool withTools) {
    CarryState::ShowControls({InventoryBtn.get(), RunBtn.get(), FightButton.get(), JumpButton.get(), ToolBtn.get()},
                             shown, withTools);
}

void BoxHandler::OnBox(platform::GameObject* Stair) {
    if (!Stair || CarryState::AnythingCarried()) return;
    if (CarryState::RefusedInJobHouse()) return;
    Stair->SetActive(false);
    gameObject().SetActive(true);
    ShowControls(false, true);
    SoundManager::Play(&SoundManager::pickitem);
    if (MyInventory::Instance) MyInventory::Instance->UnEQuip2();
    if (MyGameManager::instance) MyGameManager::instance->ShowGuideLine(false);
    Invoke(&BoxHandler::SetBool, 0.1f);
    CarryState::Show(DropBoxbtn.get(), true);
    Holding = true;
    // Matches the put-down control shown just above. FixedUpdate acts only on a change, so a box
    // picked up in a blocked place turns red at its first check.
    Hit = false;
    isMaterialAdded = false;
}

void BoxHandler::SetBool() {
    if (Arms) Arms->SetBool("ladder", true);
}

bool BoxHandler::CheckBlocked() const {
    // The tested box follows this object's scale: a local scale of 0.6 gives extents of 0.2 on
    // that axis. Trigger colliders do not count.
    return CarryState::BoxBlocked(transform(), enemyLayer);
}

void BoxHandler::FixedUpdate() {
    if (!Holding) return;
    const bool blocked = CheckBlocked();
    // Materials and the control are touched only when the answer changes: ten blocked steps in a
    // row set the red look once.
    if (blocked == Hit) return;
    Hit = blocked;
    isMaterialAdded = blocked;
    CarryLook::Set(SimpleBox.get(), render.get(), blocked ? red : original);
    CarryState::Show(DropBoxbtn.get(), !blocked);
}


void BoxHandler::DropBox() {
    // The control is hidden while blocked; a stale press does not put the box into a wall.
    if (!Holding || Hit) return;
    if (SimpleBox) CarryState::PlaceCopy(*SimpleBox, gameObject().parent());
    ShowControls(true, true);
    if (Highlighter) {
        Highlighter->SetActive(false);
        Highlighter = nullptr;
    }
    SoundManager::Play(&SoundManager::itemdrop);
    if (Arms) Arms->SetBool("ladder", false);
    Holding = false;
    CarryState::Show(DropBoxbtn.get(), false);
    CarryLook::Set(SimpleBox.get(), render.get(), original);
    gameObject().SetActive(false);
}

// The box goes into a job's spot (obj, now hidden) instead of the world. The carry ends with it:
// left holding, no later pick-up would be allowed.
void BoxHandler::DropStair2(platform::GameObject* obj) {
    SoundManager::Play(&SoundManager::itemdrop);
    if (obj) obj->SetActive(false);
    // The tools button is left as it is, hidden since the pick-up, whereas DropBox shows it again.
    // Hit is not consulted here, so a job's spot takes the box even where a put-down is blocked.
    ShowControls(true, false);
    if (Arms) Arms->SetBool("ladder", false);
    Holding = false;
    CarryState::Show(DropBoxbtn.get(), false);
    gameObject().SetActive(false);
}

void BoxHandler::DropStair3(platform::GameObject* obj) {
    DropStair2(obj);
}

/*
 * Runs the carrying of a ladder from pick-up to put-down. OnStair hides the world ladder,
 * activates this object and records it in the static carrying_, which CarryState reads to refuse a
 * second pick-up. Update then casts the placement ray and changes the look and the put-down
 * control when the answer changes. DropStair leaves a climbable copy in the world, while
 * DropStair2 gives the ladder up to a job's spot; both finish in EndCarry.
 */
#include "game/loot/CheckCanPlace.h"

#include <vector>

#include "game/career/LevelManager.h"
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
const bool registered = platform::TypeRegistry::Add<CheckCanPlace>()
                            .Method("OnStair", &CheckCanPlace::OnStair)
                            .Method("SetBool", &CheckCanPlace::SetBool)
                            .Method("DropStair", &CheckCanPlace::DropStair)
                            .Method("DropStair2", &CheckCanPlace::DropStair2)
                            .Method("DropStair3", &CheckCanPlace::DropStair3)
                            .done();

// A layer belongs to one object and is not inherited, so the whole hierarchy is walked to put each
// part of the ladder on it.
void SetLayerDeep(platform::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.children()) SetLayerDeep(*child, layer);
}
}  // namespace

void CheckCanPlace::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "enemyLayer", enemyLayer);
    Field(v, "boundsCollider", boundsCollider);
    Field(v, "isMaterialAdded", isMaterialAdded, platform::FieldKind::RunTime);
    Field(v, "render", render);
    Field(v, "red", red);
    Field(v, "original", original);
    Field(v, "HighlighterMat", HighlighterMat);
    Field(v, "SimpleStair", SimpleStair);
    Field(v, "DropStairbtn", DropStairbtn);
    Field(v, "InventoryBtn", InventoryBtn);
    Field(v, "RunBtn", RunBtn);
    Field(v, "FightButton", FightButton);
    Field(v, "JumpButton", JumpButton);
    Field(v, "ToolBtn", ToolBtn);
    Field(v, "Highlighter", Highlighter);
    Field(v, "Arms", Arms);
    Field(v, "Hit", Hit, platform::FieldKind::RunTime);
    Field(v, "Position", Position);
    Field(v, "Stairs", Stairs, platform::FieldKind::RunTime);
}

void CheckCanPlace::OnDestroy() {
    // Left set, the pointer would dangle and Carrying would stay true, so that each later pick-up
    // of a box or a ladder would be refused.
    if (carrying_ == this) carrying_ = nullptr;
}

void CheckCanPlace::ShowControls(bool shown, bool withTools) {
    CarryState::ShowControls({InventoryBtn.get(), RunBtn.get(), FightButton.get(), JumpButton.get(), ToolBtn.get()},
                             shown, withTools);
}

void CheckCanPlace::OnStair(platform::GameObject* stair) {
    // Both refusals come before the world ladder is hidden, so a refused one stays where it lies.
    if (!stair || CarryState::AnythingCarried()) return;
    if (CarryState::RefusedInJobHouse()) return;
    stair->SetActive(false);
    gameObject().SetActive(true);
    carrying_ = this;
    ShowControls(false, true);
    SoundManager::Play(&SoundManager::pickitem);
    CarryState::Show(DropStairbtn.get(), true);
    if (MyInventory::Instance) MyInventory::Instance->UnEQuip2();
    if (MyGameManager::instance) MyGameManager::instance->ShowGuideLine(false);
    CarryLook::Set(SimpleStair.get(), render.get(), HighlighterMat);
    // Goes with the highlight look and the visible control set above: Update compares against Hit,
    // so a ladder picked up facing a wall turns red at its first check.
    Hit = false;
    isMaterialAdded = false;
    Invoke(&CheckCanPlace::SetBool, 0.1f);
}

void CheckCanPlace::SetBool() {
    if (Arms) Arms->SetBool("ladder", true);
}

bool CheckCanPlace::CheckBlocked() const {
    // With no Position set, the ray starts at this object and follows its forward axis. A collider
    // on the mask 3 units ahead blocks; one 4 units ahead is beyond the reach of 3.4 and does not.
    return CarryState::RayBlocked(Position ? Position->transform() : transform(), kReach, enemyLayer);
}

void CheckCanPlace::Update() {
    if (!Carrying()) return;
    const bool blocked = CheckBlocked();
    if (blocked == Hit) return;
    Hit = blocked;
    isMaterialAdded = blocked;
    CarryLook::Set(SimpleStair.get(), render.get(), blocked ? red : HighlighterMat);
    CarryState::Show(DropStairbtn.get(), !blocked);
}

void CheckCanPlace::DropStair() {
    // A ladder where the check says blocked is never put down, whatever pressed the control.
    if (carrying_ != this || Hit || CheckBlocked()) return;
    // With no model set, no copy is made, yet the carry still ends and the buttons come back.
    if (SimpleStair) {
        platform::GameObject* placed = CarryState::PlaceCopy(*SimpleStair, gameObject().parent());
        // The copy is of the held ladder, green with the highlight: put down, it is wood again.
        CarryLook::Set(placed, nullptr, original);
        SetLayerDeep(*placed, kPlacedLayer);
        CarryState::StandLadder(*placed);
        Stairs.emplace_back(placed);
        // The job reset clears placed ladders through the job manager's list.
        if (LevelManager::instance) LevelManager::instance->Stairs.emplace_back(placed);
    }
    // The tools button is left out here and shown on its own two lines below; DropStair2 makes the
    // same call without that step, so there the button stays hidden.
    ShowControls(true, false);
    CarryState::Show(DropStairbtn.get(), false);
    CarryState::Show(ToolBtn.get(), true);
    if (Highlighter) {
        Highlighter->SetActive(false);
        Highlighter = nullptr;
    }
    SoundManager::Play(&SoundManager::itemdrop);
    EndCarry();
}

void CheckCanPlace::EndCarry() {
    if (Arms) Arms->SetBool("ladder", false);
    // This is what permits the next pick-up. It is cleared together with the arms' flag and the
    // object's activity, so the three agree on whether a ladder is held.
    carrying_ = nullptr;
    gameObject().SetActive(false);
}

// The ladder goes into a job's spot (obj, now hidden). The carry ends with it, pose and all.
void CheckCanPlace::DropStair2(platform::GameObject* obj) {
    // A job's spot can take a ladder only from the handler that is carrying one; otherwise obj
    // stays visible and no sound plays.
    if (carrying_ != this) return;
    SoundManager::Play(&SoundManager::itemdrop);
    if (obj) obj->SetActive(false);
    ShowControls(true, false);
    CarryState::Show(DropStairbtn.get(), false);
    EndCarry();
}

void CheckCanPlace::DropStair3(platform::GameObject* obj) {
    DropStair2(obj);
}

#include "game/loot/CarryState.h"

#include "game/career/LevelManager.h"
#include "game/career/MyUImanager.h"
#include "game/loot/BoxHandler.h"
#include "game/loot/CheckCanPlace.h"
#include "game/loot/LadderClimb.h"
#include "game/loot/MyInventory.h"
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectCloner.h"
#include "platform/nav/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

bool CarryState::RefusedInJobHouse() {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->EnterInHouse || levels->AllHouseTask) return false;
    if (MyUImanager::instance) MyUImanager::instance->ShowAlert();
    return true;
}

bool CarryState::AnythingCarried() {
    if (BoxHandler::instance && BoxHandler::instance->Holding) return true;
    if (CheckCanPlace::Carrying()) return true;
    const MyInventory* screen = MyInventory::Instance;
    return screen && screen->LapTop && screen->LapTop->activeSelf();
}

void CarryState::Show(platform::GameObject* control, bool shown) {
    if (control) control->SetActive(shown);
}

void CarryState::ShowControls(const Controls& controls, bool shown, bool withTools) {
    for (platform::GameObject* control : {controls.inventory, controls.run, controls.fight, controls.jump})
        Show(control, shown);
    if (withTools) Show(controls.tools, shown);
}

// A free copy of the held model, where the model is now, falling under gravity.
platform::GameObject* CarryState::PlaceCopy(const platform::GameObject& model, platform::GameObject* handlerParent) {
    platform::GameObject* copy = platform::ObjectCloner::Clone(model, handlerParent);
    copy->transform().SetLocalPosition(model.transform().localPosition());
    copy->transform().SetLocalRotation(model.transform().localRotation());
    if (model.parent() != handlerParent) {
        // The model sits below the handler: the copy takes its place in the world.
        copy->transform().SetPositionAndRotation(model.transform().position(), model.transform().rotation());
    }
    copy->SetParent(nullptr, true);
    copy->transform().SetLocalScale(model.transform().lossyScale());
    // The held model's colliders are off, so that it never pushes the player who carries it.
    std::vector<platform::Collider*> colliders;
    copy->GetComponentsInChildren<platform::Collider>(colliders, true);
    for (platform::Collider* collider : colliders) collider->SetEnabled(true);
    if (auto* body = copy->GetComponent<platform::Rigidbody>()) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
    }
    copy->SetActive(true);
    return copy;
}

bool CarryState::BoxBlocked(const platform::Transform& held, int mask) {
    return platform::Physics::CheckBox(held.position() + platform::Vector3(0, 0.4f, 0), held.localScale() / 3.f,
                                       held.rotation(), mask, platform::QueryTriggerInteraction::Ignore);
}

bool CarryState::RayBlocked(const platform::Transform& ray, float reach, int mask) {
    return platform::Physics::Raycast(ray.position(), ray.forward(), reach, mask,
                                      platform::QueryTriggerInteraction::Ignore);
}

// Both are off on the held ladder: it is not climbed in the hands, and carrying it about must
// not rebuild the navigation mesh wherever the player stops.
void CarryState::StandLadder(platform::GameObject& placed) {
    if (auto* climb = placed.GetComponent<LadderClimb>()) climb->SetEnabled(true);
    if (auto* obstacle = placed.GetComponent<platform::NavObstacle>()) obstacle->SetEnabled(true);
}

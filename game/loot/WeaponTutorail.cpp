/*
 * Runs the weapon tutorial's opening when the player enters the zone: it unlocks the tools button,
 * moves the player to a fixed spot, shows the pointing hand and stops game time. The saved record
 * decides whether the tutorial is still to be done, and RunWeaponTutorail marks it as under way.
 * The static instance lets other classes reach the zone, and OffHand finally switches it off.
 */
#include "game/loot/WeaponTutorail.h"

#include "framework/actor/Player.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "game/loot/RendererSwitch.h"

namespace {
const bool registered =
    platform::TypeRegistry::Add<WeaponTutorail>().Method("OffHand", &WeaponTutorail::OffHand).done();

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void WeaponTutorail::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "PlayerPosition", PlayerPosition);
    Field(v, "HandTutorail", HandTutorail);
    Field(v, "BG", BG);
    Field(v, "Hand2", Hand2);
    Field(v, "Hand3", Hand3);
    Field(v, "RunWeaponTutorail", RunWeaponTutorail, platform::FieldKind::RunTime);
}

void WeaponTutorail::Start() {
    instance = this;
}

void WeaponTutorail::OnDestroy() {
    // Only the registered zone clears the pointer, so destroying an older one does not unregister
    // its successor.
    if (instance == this) instance = nullptr;
}

void WeaponTutorail::OnTriggerEnter(platform::Collider& other) {
    // The flag keeps a second collider of the player from starting the tutorial again while it
    // runs.
    if (RunWeaponTutorail || !other.gameObject().CompareTag("Player")) return;
    // Done once: the zone comes back with its job's world content, the tutorial does not.
    if (DataHandler::Instance && !DataHandler::Instance->record().WeaponTutorail) {
        gameObject().SetActive(false);
        return;
    }
    RunWeaponTutorail = true;
    SetActive(BG, true);
    if (MyInventory* screen = MyInventory::Instance; screen && screen->Toolsbtn) {
        screen->Toolsbtn->interactable = true;
        // The tools button's first child is taken to be its lock picture, so the order of its
        // children matters.
        if (platform::GameObject* lock = screen->Toolsbtn->gameObject().GetChild(0)) lock->SetActive(false);
    }
    // The player's own object: the collider that entered may be a child of it.
    auto* player = other.gameObject().GetComponentInParent<Varnholt::Player>();
    platform::GameObject& body = player ? player->gameObject() : other.gameObject();
    // Switched off before the move below; OffHand does not switch it on again.
    if (auto* collider = body.GetComponent<platform::Collider>()) collider->SetEnabled(false);
    if (PlayerPosition) {
        body.transform().SetPosition(PlayerPosition->transform().position());
        body.transform().SetRotation(PlayerPosition->transform().rotation());
    }
    SetActive(HandTutorail, true);
    platform::Time::SetTimeScale(0);
    // The zone is hidden piece by piece (trigger, renderers, first child) and its object stays
    // active until OffHand.
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    RendererSwitch::Enable(gameObject(), false);
    if (platform::GameObject* mark = gameObject().GetChild(0)) mark->SetActive(false);
}

// Ends the run flag and deactivates the zone, but leaves the time scale, the background and the
// player's collider untouched.
void WeaponTutorail::OffHand() {
    SetActive(Hand3, false);
    RunWeaponTutorail = false;
    gameObject().SetActive(false);
}

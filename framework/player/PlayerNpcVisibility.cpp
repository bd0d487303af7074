#include "framework/player/PlayerNpcVisibility.h"

#include "framework/actor/Player.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerNpcVisibility>().done();
}

void PlayerNpcVisibility::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_CrouchStance", m_CrouchStance);
    Field(v, "m_ProneStance", m_ProneStance);
}

void PlayerNpcVisibility::Awake() {
    auto* visibility = GetComponent<platform::NpcVisibility>();
    m_Visibility = visibility ? visibility : gameObject().AddComponent<platform::NpcVisibility>();
}

void PlayerNpcVisibility::Start() {
    Varnholt::Player* player = Player();
    if (!player) return;
    for (Activity* activity : {&player->Crouch, &player->Prone}) {
        activity->AddStartListener({this, &PlayerNpcVisibility::UpdateStance});
        activity->AddStopListener({this, &PlayerNpcVisibility::UpdateStance});
    }
    m_Registered = true;
    UpdateStance();
}

void PlayerNpcVisibility::OnDestroy() {
    Varnholt::Player* player = m_Registered ? Player() : nullptr;
    if (!player) return;
    for (Activity* activity : {&player->Crouch, &player->Prone}) {
        activity->RemoveStartListener({this, &PlayerNpcVisibility::UpdateStance});
        activity->RemoveStopListener({this, &PlayerNpcVisibility::UpdateStance});
    }
}

// Called as either activity starts or stops; crouching from prone stops one before the other
// starts, so the stance passes through standing for an instant and settles on the crouch.
void PlayerNpcVisibility::UpdateStance() {
    platform::NpcVisibility* visibility = m_Visibility.get();
    const Varnholt::Player* player = Player();
    if (!visibility || !player) return;
    visibility->stance = player->Prone.Active() ? m_ProneStance : player->Crouch.Active() ? m_CrouchStance : 1.f;
}

}  // namespace Varnholt

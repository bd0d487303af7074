/*
 * Keeps two values on the player's NpcVisibility current: stance is rewritten when Crouch or Prone
 * starts or stops, light is remeasured on a timer. Awake finds or adds the component that both
 * paths write to; Start hooks the listeners and fills both values once. The paths meet in
 * MeasureLight, which reads the stance to choose how high to sample, so a stance change moves the
 * sample point at the next measurement.
 */
#include "framework/player/PlayerNpcVisibility.h"

#include <algorithm>

#include "framework/actor/Player.h"
#include "framework/world/TimeOfDay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerNpcVisibility>().done();
}

void PlayerNpcVisibility::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_CrouchStance", m_CrouchStance);
    Field(v, "m_ProneStance", m_ProneStance);
    Field(v, "m_LightInterval", m_LightInterval);
    Field(v, "m_FullLight", m_FullLight);
    Field(v, "m_DarkLight", m_DarkLight);
    Field(v, "m_TorchLight", m_TorchLight);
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
    m_HasDaylight = platform::Engine::current().FindObjectOfType<TimeOfDay>(true) != nullptr;
    // The stance comes first because the measurement takes its sample height from it.
    UpdateStance();
    MeasureLight();
}

void PlayerNpcVisibility::Update() {
    if (platform::Time::time() < m_NextMeasure) return;
    MeasureLight();
}

void PlayerNpcVisibility::MeasureLight() {
    // Set ahead of the early returns, so a missing component or a scene without daylight still
    // waits a full interval instead of trying again next frame.
    m_NextMeasure = platform::Time::time() + m_LightInterval;
    platform::NpcVisibility* visibility = m_Visibility.get();
    if (!visibility) return;
    const Varnholt::Player* player = Player();
    const platform::GameObject& body = player ? player->gameObject() : gameObject();
    // About the chest, lower as the player gets down.
    const float height = std::max(0.3f, 1.2f * std::clamp(visibility->stance, 0.f, 1.f));
    // A stance of 1 samples 1.2 above the player's position, 0.6 samples 0.72 and 0.3 samples
    // 0.36; below 0.25 the floor of 0.3 takes over.
    const platform::Vector3 point = body.transform().position() + platform::Vector3(0, height, 0);
    const LightExposure::Reading reading = m_Exposure.Measure(point, &body);
    // A scene with neither a sun nor a time of day (a test room) has no dark to hide in.
    if (!reading.sun && !m_HasDaylight) {
        visibility->light = 1;
        return;
    }
    const float lit = m_FullLight > 0 ? std::clamp(reading.world / m_FullLight, 0.f, 1.f) : 1.f;
    const float torch = m_FullLight > 0 ? std::min(1.f, reading.carried / m_FullLight) * m_TorchLight : 0.f;
    // The brighter source wins; the two don't add up. With the default settings, world light of
    // 0.4 gives lit 0.5 and a factor of 0.35 + 0.65 * 0.5 = 0.675, but a carried 0.8 gives 0.9 and
    // overrides it.
    visibility->light = std::max(m_DarkLight + (1 - m_DarkLight) * lit, torch);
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
    // Prone is tested first, so it decides if both activities are active at once.
    visibility->stance = player->Prone.Active() ? m_ProneStance : player->Crouch.Active() ? m_CrouchStance : 1.f;
}

}  // namespace Varnholt

/*
 * Connects the player's state to the crosshair widget. Attachment subscribes to item use, aim,
 * pause and held item changes, then applies the current item so that an info is chosen at once.
 * From then on each fixed step turns the movement state into a spring force and picks a colour,
 * both read from the chosen info. Until an info is chosen, the fixed step does nothing.
 */
#include "framework/ui/UI_CrosshairManager.h"

#include <algorithm>

#include "framework/actor/Hitbox.h"
#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentItem.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_CrosshairManager>().done();
// Squared speed below which running or walking counts as standing.
constexpr float kMovingSqrSpeed = 0.2f;
}  // namespace

void UI_CrosshairManager::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_Crosshair", m_Crosshair);
    platform::Field(v, "m_CrosshairsInfo", m_CrosshairsInfo);
    platform::Field(v, "m_Hitmarker", m_Hitmarker);
}

void UI_CrosshairManager::EnableCanvas(bool enable) {
    // Only the crosshair is switched here; the hitmarker is left alone.
    if (m_Crosshair) m_Crosshair->EnableCrosshair(enable);
}

void UI_CrosshairManager::OnPostAttachment() {
    Varnholt::Player* player = Player();
    // An inactive object or a missing player means no subscriptions at all, so the crosshair then
    // ignores aim, pause and item changes.
    if (!gameObject().activeSelf() || !player) return;
    if (m_Hitmarker) m_Hitmarker->gameObject().SetActive(false);
    player->UseItem.AddListener({this, &UI_CrosshairManager::ApplyUsePunch});
    player->Aim.AddStartListener({this, &UI_CrosshairManager::OnAimStart});
    player->Aim.AddStopListener({this, &UI_CrosshairManager::OnAimStop});
    player->Pause.AddStartListener({this, &UI_CrosshairManager::OnPauseStart});
    player->Pause.AddStopListener({this, &UI_CrosshairManager::OnPauseStop});
    player->ActiveEquipmentItem.AddChangeListener({this, &UI_CrosshairManager::OnChanged_HeldItem});
    // The change listener reports later changes only, so the item already held is applied by hand.
    OnChanged_HeldItem(player->ActiveEquipmentItem.Get());
}

void UI_CrosshairManager::OnAimStart() {
    if (!m_CurrentCrosshairInfo || !m_CurrentCrosshairInfo->Graphics.ShowWhenAiming) EnableCanvas(false);
}

void UI_CrosshairManager::OnChanged_HeldItem(const platform::Ref<Equipment::EquipmentItem>& item) {
    // With empty hands the previous crosshair and its info stay in place.
    if (!item || !m_Crosshair || m_CrosshairsInfo.empty()) return;
    const int last = static_cast<int>(m_CrosshairsInfo.size()) - 1;
    // Ids outside the list are pulled to its ends: with four infos, -1 gives 0 and 9 gives 3.
    const int id = std::clamp(item->EInfo().General.CrosshairID, 0, last);
    if (id == m_Crosshair->CrosshairID()) return;
    const UI_CrosshairInfo* info = m_CrosshairsInfo[static_cast<size_t>(id)].get();
    // An empty list entry keeps the old info, so the pointer and the widget stay in step.
    if (!info) return;
    m_CurrentCrosshairInfo = info;
    m_Crosshair->UpdateInfo(*info, id);
}

platform::Vector2 UI_CrosshairManager::StateScale() {
    Varnholt::Player* player = Player();
    if (!player || !m_CurrentCrosshairInfo) return platform::Vector2(1);
    const UI_CrosshairInfo::ScaleInfo& s = m_CurrentCrosshairInfo->Scale;
    const platform::Vector3 velocity = player->Velocity.Get();
    // The threshold is squared, so moving means faster than about 0.45 units per second, vertical
    // speed included.
    const bool moving = glm::dot(velocity, velocity) > kMovingSqrSpeed;
    float scale = 1;
    // The first match wins, so running beats crouching. A player who runs without moving falls
    // through to the later stances and ends at idle if none is active.
    if (player->Run.Active() && moving) {
        scale *= s.RunScale;
    } else if (player->Crouch.Active()) {
        scale *= s.CrouchScale;
    } else if (player->Prone.Active()) {
        scale *= s.ProneScale;
    } else if (player->Walk.Active() && moving) {
        scale *= s.WalkScale;
    } else {
        scale *= s.IdleScale;
    }
    // These factors stack: a RunScale of 1.5, an AirborneMultiplier of 2 and an AimScaleMultiplier
    // of 0.5 give 1.5 while running, airborne and aiming, before ScaleMultiplier.
    if (!player->IsGrounded.Get()) scale *= s.AirborneMultiplier;
    if (player->Aim.Active()) scale *= s.AimScaleMultiplier;
    scale *= s.ScaleMultiplier;
    return platform::Vector2(scale);
}

void UI_CrosshairManager::FixedUpdate() {
    // UpdateColor dereferences both pointers without testing them and relies on this check.
    if (!m_CurrentCrosshairInfo || !m_Crosshair) return;
    const platform::Vector2 force = StateScale();
    m_Crosshair->AddSpringForce(force);
    if (m_Hitmarker) m_Hitmarker->AddSpringForce(force);
    UpdateColor();
}

void UI_CrosshairManager::UpdateColor() {
    Varnholt::Player* player = Player();
    if (!player) return;
    Equipment::EquipmentItem* item = player->ActiveEquipmentItem.Get().get();
    if (!item) return;
    const UI_CrosshairInfo::GraphicsInfo& g = m_CurrentCrosshairInfo->Graphics;
    // An unusable item takes precedence over whatever the ray hits.
    if (!item->CanBeUsed()) {
        m_Crosshair->ChangeColor(g.UnusableColor);
        return;
    }
    const auto& ray = player->RaycastInfo.Get();
    // The ray info may be empty, and so may its collider; both cases end in the normal colour.
    const platform::Collider* hit = ray ? ray->Collider.get() : nullptr;
    m_Crosshair->ChangeColor(hit && hit->gameObject().GetComponent<Hitbox>() ? g.OnEntityColor : g.NormalColor);
}

void UI_CrosshairManager::ApplyUsePunch(bool, int) {
    // Both event arguments are ignored, so every kind of use gives the same punch.
    if (m_Crosshair && m_CurrentCrosshairInfo) m_Crosshair->AddSpringForce(m_CurrentCrosshairInfo->Scale.ItemUseScaleForce);
}

}  // namespace Varnholt::UserInterface

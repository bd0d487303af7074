#pragma once
#include "framework/actor/PlayerComponent.h"
#include "framework/world/LightExposure.h"
#include "platform/npc/NpcVisibility.h"

namespace Varnholt {

// Tells the agents how visible the player is. The stance of the player's NpcVisibility follows
// crouching and lying prone, so they see a crouching player from nearer and aim lower at it. Its
// light follows what lights the player, measured a few times a second: the sun (less in shade and
// indoors), the lamps within reach, and the player's own torch, which gives the player away
// wherever it points.
class PlayerNpcVisibility : public PlayerComponent {
    HM_COMPONENT(PlayerNpcVisibility)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Measures the light now and sets it (also the regular measurement's work).
    void MeasureLight();

private:
    void UpdateStance();

    float m_CrouchStance = 0.6f;  // share of the standing view range and height, crouched
    float m_ProneStance = 0.3f;   // lying prone
    float m_LightInterval = 0.25f;  // seconds between measurements of the light
    float m_FullLight = 0.8f;       // light intensity at the player that counts as fully lit
    float m_DarkLight = 0.35f;      // the light factor with no light at all (moon and sky glow)
    float m_TorchLight = 0.9f;      // the light factor while the player's own torch burns
    platform::Ref<platform::NpcVisibility> m_Visibility;
    LightExposure m_Exposure;
    float m_NextMeasure = 0;
    bool m_HasDaylight = false;  // the scene has a time of day: a sun put out at night still counts
    bool m_Registered = false;
};

}  // namespace Varnholt

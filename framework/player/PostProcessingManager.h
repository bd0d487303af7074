#pragma once
#include "framework/actor/Singleton.h"
#include "platform/core/Routine.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace Varnholt {

class InterfaceManager;
class Player;

// The screen effects of the player's state: the view blurs while aiming with an item that asks for
// it and while the item wheel is open, and the colour drains away while the player is dead. Our
// renderer's blur is a camera's, and the saturation the scene's render settings'; the authored
// values are put back when the manager goes.
class PostProcessingManager : public Singleton<PostProcessingManager> {
    HM_COMPONENT(PostProcessingManager)

public:
    platform::Ref<platform::Camera> m_MainPPVolume;   // blurs while aiming
    platform::Ref<platform::Camera> m_WorldPPVolume;  // blurs while the item wheel is open
    bool m_EnableAimDOF = true;
    bool m_EnableItemWheelDOF = true;
    float m_DeathAnimSpeed = 1;
    float m_MinColorSaturation = -1;  // at death, as a fraction of the full range (times 100)

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void DoDeathAnim();
    void RestoreDefaultProfile();
    // Turns a blur on or off; only a change touches the camera.
    void EnableDOF(bool& dofObject, bool enable);
    // The item wheel opened or closed: the interface calls this (or binds its wheel activity).
    void OnItemWheel(bool open);

    bool playerDead() const { return m_PlayerDead; }
    float saturation() const { return m_ColorGrading ? m_ColorGrading->saturation : 0; }

private:
    platform::Routine C_DoDeathAnim();
    void OnAimStart();
    void OnAimStop();
    void OnDeath() { DoDeathAnim(); }
    void OnRespawn() { RestoreDefaultProfile(); }
    void ApplyBlur();

    float m_DefaultSaturation = 0;
    bool m_PlayerDead = false;
    platform::Ref<platform::RenderSettings> m_ColorGrading;
    bool m_MainDepthOfField = false;
    bool m_WorldDepthOfField = false;
    bool m_EditorMainBlur = false;  // the cameras' authored blur, put back at the end
    bool m_EditorWorldBlur = false;
    platform::Ref<Varnholt::Player> m_Player;
    platform::Ref<InterfaceManager> m_UIManager;
    platform::RoutineHandle m_DeathAnim;
};

}  // namespace Varnholt

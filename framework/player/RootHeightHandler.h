#pragma once
#include <cstdint>
#include "framework/actor/PlayerComponent.h"
#include "framework/player/Easer.h"
#include "platform/core/Routine.h"

namespace Varnholt {

// Lowers the view root while crouching or lying down, easing between heights.
class RootHeightHandler : public PlayerComponent {
    HM_COMPONENT(RootHeightHandler)

public:
    struct HeightChangeState {
        float CameraOffset = 0;  // metres below (negative) the standing height
        EasingOptions Easing;
        void Reflect(platform::FieldVisitor& v);
    };

    float CurrentOffset() const { return m_CurrentOffsetOnY; }

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    // nullptr: standing.
    void ChangeState(const HeightChangeState* state);
    platform::Routine EaseHeight(float startOffset, float targetOffset);
    void OnCrouchStart() { ChangeState(&m_CrouchState); }
    void OnProneStart() { ChangeState(&m_ProneState); }
    void OnLowerStateStop() { ChangeState(nullptr); }

    HeightChangeState m_CrouchState;
    HeightChangeState m_ProneState;
    const HeightChangeState* m_CurrentState = nullptr;
    // The lowered state left by the last stand-up, its frame and the offset it started from.
    const HeightChangeState* m_StoodUpFrom = nullptr;
    int64_t m_StoodUpFrame = -1;
    float m_StoodUpOffset = 0;
    float m_CurrentOffsetOnY = 0;
    float m_InitialHeight = 0;
    Easer m_HeightEaser;
    platform::RoutineHandle m_HeightRoutine;
    bool m_Registered = false;
};

}  // namespace Varnholt

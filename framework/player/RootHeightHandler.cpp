#include "framework/player/RootHeightHandler.h"

#include <cmath>

#include "framework/actor/Player.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<RootHeightHandler>().done();
}

void RootHeightHandler::HeightChangeState::Reflect(platform::FieldVisitor& v) {
    Field(v, "CameraOffset", CameraOffset);
    Field(v, "Easing", Easing);
}

void RootHeightHandler::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_CrouchState", m_CrouchState);
    Field(v, "m_ProneState", m_ProneState);
}

void RootHeightHandler::Start() {
    m_InitialHeight = transform().localPosition().y;
    Varnholt::Player* player = Player();
    if (!player) return;
    player->Crouch.AddStartListener({this, &RootHeightHandler::OnCrouchStart});
    player->Crouch.AddStopListener({this, &RootHeightHandler::OnLowerStateStop});
    player->Prone.AddStartListener({this, &RootHeightHandler::OnProneStart});
    player->Prone.AddStopListener({this, &RootHeightHandler::OnLowerStateStop});
    m_Registered = true;
}

void RootHeightHandler::OnDestroy() {
    Varnholt::Player* player = m_Registered ? Player() : nullptr;
    if (!player) return;
    player->Crouch.RemoveStartListener({this, &RootHeightHandler::OnCrouchStart});
    player->Crouch.RemoveStopListener({this, &RootHeightHandler::OnLowerStateStop});
    player->Prone.RemoveStartListener({this, &RootHeightHandler::OnProneStart});
    player->Prone.RemoveStopListener({this, &RootHeightHandler::OnLowerStateStop});
}

void RootHeightHandler::ChangeState(const HeightChangeState* state) {
    const int64_t frame = platform::Time::frameCount();
    // Going prone from a crouch (or back) ends the old activity just before the new one starts;
    // that stand-up is not a move of its own but part of the change between the two heights.
    const HeightChangeState* previous = m_CurrentState;
    if (state && !previous && m_StoodUpFrom && m_StoodUpFrame == frame) {
        previous = m_StoodUpFrom;
        m_CurrentOffsetOnY = m_StoodUpOffset;
    }
    m_StoodUpFrom = state ? nullptr : m_CurrentState;
    m_StoodUpFrame = frame;
    m_StoodUpOffset = m_CurrentOffsetOnY;
    float targetOffset = 0;
    if (state) {
        // From another lowered height, only the difference of the two easings remains.
        const float duration =
            previous ? std::fabs(state->Easing.Duration - previous->Easing.Duration) : state->Easing.Duration;
        m_HeightEaser = Easer(state->Easing.Function, duration);
        targetOffset = state->CameraOffset;
    } else if (previous) {
        // Standing up covers the whole height of the state left, so it takes that state's own
        // easing: the short one of a change between two lowered heights would jerk the view up.
        m_HeightEaser = Easer(previous->Easing.Function, previous->Easing.Duration);
    }
    m_CurrentState = state;
    StopRoutine(m_HeightRoutine);
    m_HeightRoutine = StartRoutine(EaseHeight(m_CurrentOffsetOnY, targetOffset));
}

platform::Routine RootHeightHandler::EaseHeight(float startOffset, float targetOffset) {
    m_HeightEaser.Reset();
    while (!m_HeightEaser.Done()) {
        m_HeightEaser.Update(platform::Time::deltaTime());
        m_CurrentOffsetOnY = startOffset + (targetOffset - startOffset) *
                                               platform::math::Clamp01(m_HeightEaser.InterpolatedValue());
        transform().SetLocalPosition(platform::Vector3(0, m_InitialHeight + m_CurrentOffsetOnY, 0));
        co_await platform::NextFrame{};
    }
}

}  // namespace Varnholt

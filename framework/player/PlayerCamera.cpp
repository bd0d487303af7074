/*
 * Keeps the look angles as the master copy of the view and writes them to two transforms, yaw to
 * the body and pitch to the look root. Each late update first takes over a body turn made
 * elsewhere, then eases the sensitivity, and, unless paused, smooths and scales the look input,
 * limits the pitch and applies the result. The rotation last written to the body is remembered,
 * which is how an outside turn is told from the view's own.
 */
#include "framework/player/PlayerCamera.h"

#include <algorithm>

#include "framework/actor/Player.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerCamera>().done();

// Euler angles come back in 0..360; the view works in -180..180.
float Signed(float degrees) {
    // For example 350 becomes -10, which fits pitch limits such as -60 to 90; 180 itself stays.
    return degrees > 180 ? degrees - 360 : degrees;
}
}  // namespace

void PlayerCamera::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_LookRoot", m_LookRoot);
    Field(v, "m_PlayerRoot", m_PlayerRoot);
    Field(v, "m_WorldCamera", m_WorldCamera);
    Field(v, "m_CameraPhysicsHandler", m_CameraPhysicsHandler);
    Field(v, "m_Invert", m_Invert);
    Field(v, "m_Sensitivity", m_Sensitivity);
    Field(v, "m_AirborneSensitivity", m_AirborneSensitivity);
    Field(v, "m_Raw", m_Raw);
    Field(v, "m_SmoothSteps", m_SmoothSteps);
    Field(v, "m_SmoothWeight", m_SmoothWeight);
    Field(v, "m_DefaultLookLimits", m_DefaultLookLimits);
    Field(v, "m_EquipmentWorldScale", m_EquipmentWorldScale);
}

CameraPhysicsHandler* PlayerCamera::Physics() const {
    return m_CameraPhysicsHandler.get();
}

void PlayerCamera::Awake() {
    if (platform::Camera* camera = m_WorldCamera.get())
        camera->transform().SetLocalScale(platform::Vector3(m_EquipmentWorldScale));
    m_CurrentSensitivity = m_Sensitivity;
}

void PlayerCamera::Start() {
    // ApplyAngles uses the look root without a test, so the component switches itself off when
    // there is none.
    if (!m_LookRoot) {
        platform::Log::Error("Assign the view root in the inspector!");
        SetEnabled(false);
        return;
    }
    m_LookAngles.x = Signed(transform().localEulerAngles().x);
    m_LookAngles.y = m_PlayerRoot ? Signed(m_PlayerRoot->localEulerAngles().y) : 0.f;
    // Remembers the starting rotation so that the first frame does not mistake it for an outside
    // turn.
    if (m_PlayerRoot) m_AppliedBodyRotation = m_PlayerRoot->localRotation();
}

void PlayerCamera::LateUpdate() {
    Varnholt::Player* player = Player();
    if (!player) return;
    const float dt = platform::Time::deltaTime();
    // Must come before the angles are saved below, or a respawn's turn would count as movement in
    // m_LastMovement.
    AdoptOutsideTurn();
    const platform::Vector2 before = m_LookAngles;
    const float target = player->IsGrounded.Val() ? m_Sensitivity : m_AirborneSensitivity;
    // Closes part of the gap each frame: at 0.02 s the share is 0.16, so on leaving the ground 5
    // moves towards 1.5 by 0.56, to 4.44. The clamp prevents overshooting on frames longer than
    // 0.125 s.
    m_CurrentSensitivity =
        platform::math::Lerp(m_CurrentSensitivity, target, platform::math::Clamp01(dt * 8));
    if (!player->Pause.Active()) {
        const platform::Vector2& look = player->LookInput.Val();
        // The axes swap here: vertical input is y but drives pitch, which is stored as x.
        MoveView(look.y, look.x);
    }
    m_LastMovement = m_LookAngles - before;
}

// Changes the stored angles alone; the next MoveView limits the pitch and turns the transforms, so
// during a pause the kick waits.
void PlayerCamera::MoveCamera(float verticalMove, float horizontalMove) {
    m_LookAngles.x += verticalMove;
    m_LookAngles.y += horizontalMove;
}

// A respawn turns the body to the spawn's facing; the view takes that yaw instead of turning the
// body back to its own.
void PlayerCamera::AdoptOutsideTurn() {
    if (!m_PlayerRoot) return;
    const platform::Quaternion body = m_PlayerRoot->localRotation();
    // The small tolerance keeps rounding in the stored rotation from counting as a turn.
    if (platform::math::Angle(body, m_AppliedBodyRotation) < 1e-3f) return;
    m_LookAngles.y = Signed(m_PlayerRoot->localEulerAngles().y);
    m_AppliedBodyRotation = body;
}

// Works without input, smoothing or sensitivity, and applies at once, so the body rotation it sets
// is not later taken for an outside turn.
void PlayerCamera::TurnView(const platform::Vector2& angles) {
    if (!m_LookRoot) return;
    m_LookAngles = {std::clamp(angles.x, m_DefaultLookLimits.x, m_DefaultLookLimits.y), angles.y};
    ApplyAngles();
}

void PlayerCamera::MoveView(float pitchDelta, float yawDelta) {
    platform::Vector2 delta(pitchDelta, yawDelta);
    if (!m_Raw) delta = SmoothLook(delta, platform::Time::deltaTime());
    delta *= m_CurrentSensitivity;
    m_LookAngles.y += delta.y;
    // Positive pitch looks down, so upward input is subtracted unless inverted.
    m_LookAngles.x += m_Invert ? delta.x : -delta.x;
    // Wrapping comes before the limits: a pitch of 370 becomes 10 and is kept, where clamping
    // first would give 90.
    if (m_LookAngles.x > 360)
        m_LookAngles.x -= 360;
    else if (m_LookAngles.x < -360)
        m_LookAngles.x += 360;
    m_LookAngles.x = std::clamp(m_LookAngles.x, m_DefaultLookLimits.x, m_DefaultLookLimits.y);
    ApplyAngles();
}

void PlayerCamera::ApplyAngles() {
    if (m_PlayerRoot) {
        m_PlayerRoot->SetLocalRotation(platform::math::AngleAxis(m_LookAngles.y, platform::math::kUp));
        // Read back from the transform, so AdoptOutsideTurn compares like with like.
        m_AppliedBodyRotation = m_PlayerRoot->localRotation();
    }
    m_LookRoot->SetLocalRotation(platform::math::AngleAxis(m_LookAngles.x, platform::math::kRight));
    Player()->LookDirection.Set(m_LookRoot->forward());
}

// A weighted average of the recent deltas, newest first; the oldest one kept is left out, so a
// single sample gives no motion.
platform::Vector2 PlayerCamera::SmoothLook(const platform::Vector2& delta, float dt) {
    // With the clock stopped nothing moves, and the buffer keeps what it had.
    if (dt == 0) return platform::Vector2(0);
    const int steps = std::clamp(m_SmoothSteps, 1, kMaxSmoothSteps);
    // Longer frames make older samples count less: a weight of 0.4 stays 0.4 at 60 frames per
    // second and becomes 0.2 at 30.
    const float weightDecay = std::clamp(m_SmoothWeight, 0.f, 1.f) / (dt * 60);
    // Drops the oldest samples before adding one, so the count never exceeds steps + 1, which is
    // at most 21 and just fits the buffer. It also copes with m_SmoothSteps being lowered during
    // play.
    if (m_SmoothCount > steps) {
        const int drop = m_SmoothCount - steps;
        std::copy(m_SmoothBuffer.begin() + drop, m_SmoothBuffer.begin() + m_SmoothCount,
                  m_SmoothBuffer.begin());
        m_SmoothCount = steps;
    }
    m_SmoothBuffer[m_SmoothCount++] = delta;

    platform::Vector2 sum(0);
    float weights = 0, weight = 1;
    // With samples a, b, c and a decay of 0.4 the result is (c + 0.4 b) / 1.4.
    for (int i = m_SmoothCount - 1; i >= 1; --i) {
        sum += m_SmoothBuffer[i] * weight;
        weights += weight;
        weight *= weightDecay;
    }
    // With one sample the loop does not run and weights is 0; the lower bound of 1 avoids dividing
    // by it.
    m_CurrentMouseLook = sum / std::max(weights, 1.f);
    return m_CurrentMouseLook;
}

}  // namespace Varnholt

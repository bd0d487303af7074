/*
 * Shows damage in two ways, both driven by the player's health change event. A loss of health
 * flashes the blood screen if the player is still alive, and a known hit point starts the
 * direction indicator. Each image has its own fader, which runs as a routine over many frames.
 * While the indicator's fader is active, Update turns and places the arrow again each frame, so it
 * keeps pointing at the stored hit point as the player turns.
 */
#include "framework/ui/UI_DamageGUI.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Player.h"
#include "framework/player/DamageInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_DamageGUI>().done();

// Drops the vertical part and normalises the rest. A vector that is almost vertical gives zero
// instead of a division by a tiny length.
platform::Vector3 Flat(const platform::Vector3& v) {
    const platform::Vector3 flat = platform::math::ProjectOnPlane(v, platform::math::kUp);
    const float length = glm::length(flat);
    return length < 0.00001f ? platform::Vector3(0) : flat / length;
}
}  // namespace

void UI_DamageGUI::ImageFader::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "m_Image", m_Image);
    Field(v, "m_MinAlpha", m_MinAlpha);
    Field(v, "m_FadeInSpeed", m_FadeInSpeed);
    Field(v, "m_FadeOutSpeed", m_FadeOutSpeed);
    Field(v, "m_FadeOutPause", m_FadeOutPause);
}

void UI_DamageGUI::ImageFader::DoFadeCycle(platform::Component& parent, float targetAlpha) {
    if (!m_Image) {
        platform::Log::Error("[ImageFader] - The image to fade is not assigned!");
        return;
    }
    // The handle belongs to the parent that started it, so the old routine is stopped before
    // m_Parent is replaced. Otherwise two cycles would write the same alpha.
    if (m_Parent && m_FadeHandler) m_Parent->StopRoutine(m_FadeHandler);
    m_Parent = &parent;
    // The sign is dropped, and the result is held between m_MinAlpha and 1. With the default
    // minimum, -0.7 gives 0.7, -0.3 gives 0.4 and -2 gives 1.
    const float target = std::min(1.f, std::max(std::abs(targetAlpha), m_MinAlpha));
    m_FadeHandler = parent.StartRoutine(FadeCycle(target));
}

void UI_DamageGUI::ImageFader::SetAlpha(float alpha) {
    if (m_Image) m_Image->color.a = alpha;
}

platform::Routine UI_DamageGUI::ImageFader::FadeCycle(float target) {
    m_Fading = true;
    while (m_Image && std::abs(m_Image->color.a - target) > 0.01f) {
        // Each step covers a share of the remaining distance: a speed of 25 at 0.02 seconds per
        // frame halves the gap. The clamp stops a long frame from overshooting.
        const float step = std::clamp(m_FadeInSpeed * platform::Time::deltaTime(), 0.f, 1.f);
        SetAlpha(m_Image->color.a + (target - m_Image->color.a) * step);
        co_await platform::NextFrame{};
    }
    // The loop ends within 0.01 of the target, so the exact value is set here.
    SetAlpha(target);
    if (m_FadeOutPause > 0) co_await platform::WaitForSeconds{m_FadeOutPause};
    while (m_Image && m_Image->color.a > 0.01f) {
        const float step = std::clamp(m_FadeOutSpeed * platform::Time::deltaTime(), 0.f, 1.f);
        SetAlpha(m_Image->color.a - m_Image->color.a * step);
        co_await platform::NextFrame{};
    }
    SetAlpha(0);
    m_Fading = false;
}

float UI_DamageGUI::IndicatorAngle(const platform::Vector3& look, const platform::Vector3& position,
                                   const platform::Vector3& hitPoint) {
    const platform::Vector3 lookDir = Flat(look);
    const platform::Vector3 hitDir = Flat(hitPoint - position);
    // Looking straight up or down, or a hit directly above or below, leaves no horizontal
    // direction, so the arrow points ahead.
    if (lookDir == platform::Vector3(0) || hitDir == platform::Vector3(0)) return 0;
    const float angle = platform::math::Angle(lookDir, hitDir);
    // The angle itself has no sign; the cross product points to the player's left, so hits on that
    // side stay positive.
    return glm::dot(hitDir, glm::cross(lookDir, platform::math::kUp)) >= 0 ? angle : -angle;
}

void UI_DamageGUI::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "m_BloodScreenFader", m_BloodScreenFader);
    Field(v, "m_DamageIndicatorRT", m_DamageIndicatorRT);
    Field(v, "m_DamageIndicatorFader", m_DamageIndicatorFader);
    Field(v, "m_DamageIndicatorDistance", m_DamageIndicatorDistance);
}

void UI_DamageGUI::OnPostAttachment() {
    if (Varnholt::Player* player = Player())
        player->ChangeHealth.AddListener({this, &UI_DamageGUI::OnHealthChanged});
}

void UI_DamageGUI::OnHealthChanged(const DamageInfo& info) {
    // Healing and zero changes show nothing.
    if (info.Delta >= 0) return;
    Varnholt::Player* player = Player();
    if (player && player->Health.Get() > 0) m_BloodScreenFader.DoFadeCycle(*this, info.Delta / 100);
    // A hit point at the origin counts as no known position, so such damage leaves the arrow
    // untouched.
    if (info.HitPoint != platform::Vector3(0)) {
        m_LastHitPoint = info.HitPoint;
        m_DamageIndicatorFader.DoFadeCycle(*this, 1);
    }
}

void UI_DamageGUI::Update() {
    Varnholt::Player* player = Player();
    if (!m_DamageIndicatorFader.Fading() || !player || !m_DamageIndicatorRT) return;
    const float angle =
        IndicatorAngle(player->LookDirection.Get(), player->transform().position(), m_LastHitPoint);
    platform::Transform& indicator = *m_DamageIndicatorRT;
    indicator.SetLocalEulerAngles({0, 0, angle});
    // Rotating the up vector by the roll gives the spot on the circle: 90 degrees gives (-1, 0),
    // so at distance 128 the arrow sits at (-128, 0), on the left.
    const platform::Vector3 up = indicator.localRotation() * platform::math::kUp;
    m_DamageIndicatorRT->SetAnchoredPosition(platform::Vector2(up) * static_cast<float>(m_DamageIndicatorDistance));
}

}  // namespace Varnholt::UserInterface

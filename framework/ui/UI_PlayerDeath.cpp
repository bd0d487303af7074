/*
 * Drives a canvas group's alpha from the player's Death and Respawn events, each event replacing
 * the running fade with one towards its own target.
 */
#include "framework/ui/UI_PlayerDeath.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Player.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_PlayerDeath>().done();
}

void UI_PlayerDeath::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_CanvasGroup", m_CanvasGroup);
    platform::Field(v, "m_FadeSpeed", m_FadeSpeed);
}

void UI_PlayerDeath::Start() {
    Varnholt::Player* player = Player();
    if (!player) player = GetComponentInParent<Varnholt::Player>(true);
    if (!player) return;
    // OnDestroy unsubscribes from this remembered player, whichever of the two lookups found it.
    m_ListenedTo = player;
    player->Death.AddListener({this, &UI_PlayerDeath::OnDeath});
    player->Respawn.AddListener({this, &UI_PlayerDeath::OnRespawn});
}

void UI_PlayerDeath::OnDestroy() {
    if (!m_ListenedTo) return;
    m_ListenedTo->Death.RemoveListener({this, &UI_PlayerDeath::OnDeath});
    m_ListenedTo->Respawn.RemoveListener({this, &UI_PlayerDeath::OnRespawn});
}

void UI_PlayerDeath::FadeTo(float alpha) {
    if (!m_CanvasGroup) return;
    // A respawn during the death fade would otherwise leave two routines pulling alpha towards 0
    // and 1.
    StopRoutine(m_CanvasFader);
    m_CanvasFader = StartRoutine(Fade(alpha));
}

platform::Routine UI_PlayerDeath::Fade(float alpha) {
    while (m_CanvasGroup && std::abs(m_CanvasGroup->alpha - alpha) > 0.001f) {
        const float step = std::clamp(m_FadeSpeed * platform::Time::deltaTime(), 0.f, 1.f);
        // At speed 1 and 0.02 s per frame, alpha goes from 1 to 0.98 to 0.9604 on the way to 0.
        // The steps shrink with the distance, so the loop stops within 0.001 of the target.
        m_CanvasGroup->alpha += (alpha - m_CanvasGroup->alpha) * step;
        co_await platform::NextFrame{};
    }
}

}  // namespace Varnholt::UserInterface

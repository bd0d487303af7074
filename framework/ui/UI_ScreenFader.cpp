/*
 * Drives the alpha of one image to fade the screen, using a routine that advances once per frame.
 * Start covers the screen and begins the first fade out; the player's death and respawn events, or
 * a call to FadeScreen, start later ones. They all go through StartFade, which stops the running
 * routine first, so two fades never pull the alpha in opposite directions.
 */
#include "framework/ui/UI_ScreenFader.h"

#include "framework/actor/GameManager.h"
#include "framework/actor/Player.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered =
    platform::TypeRegistry::Add<UI_ScreenFader>().Method("FadeScreen", &UI_ScreenFader::FadeScreen).done();
}

platform::Color UI_ScreenFader::MoveTowardsAlpha(platform::Color color, float alpha, float maxDelta) {
    color.a = platform::math::MoveTowards(color.a, alpha, maxDelta);
    return color;
}

void UI_ScreenFader::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_Image", m_Image);
    platform::Field(v, "m_FadeSpeed", m_FadeSpeed);
    platform::Field(v, "m_FadePause", m_FadePause);
}

void UI_ScreenFader::Start() {
    GameManager* manager = GameManager::Instance();
    // The player of this scene, also before the manager has bound it.
    Varnholt::Player* player = manager && manager->CurrentPlayer ? manager->CurrentPlayer.get()
                                                                   : GetComponentInParent<Varnholt::Player>(true);
    if (player) {
        // Remembered so that OnDestroy unsubscribes from this same player, even if the manager's
        // current player has changed by then.
        m_ListenedTo = player;
        player->Death.AddListener({this, &UI_ScreenFader::OnDeath});
        player->Respawn.AddListener({this, &UI_ScreenFader::OnRespawn});
    }
    // Opaque before the fade is started, so the scene stays covered during the pause.
    if (m_Image) m_Image->color.a = 1;
    StartFade(0, m_FadePause);
}

void UI_ScreenFader::OnDestroy() {
    if (!m_ListenedTo) return;
    m_ListenedTo->Death.RemoveListener({this, &UI_ScreenFader::OnDeath});
    m_ListenedTo->Respawn.RemoveListener({this, &UI_ScreenFader::OnRespawn});
}

void UI_ScreenFader::OnDeath() { StartFade(1, 0); }
void UI_ScreenFader::OnRespawn() { StartFade(0, m_FadePause); }
void UI_ScreenFader::FadeScreen(float targetAlpha) { StartFade(targetAlpha, 0); }

void UI_ScreenFader::StartFade(float target, float pause) {
    StopAllRoutines();
    StartRoutine(Fade(target, pause));
}

platform::Routine UI_ScreenFader::Fade(float target, float pause) {
    // Each fade starts again at normal speed; the loop below adds the elapsed seconds to this
    // factor, so the fade accelerates. At m_FadeSpeed 0.3 a full change from 1 to 0 takes about
    // 1.8 seconds instead of 3.3.
    m_CurrentFadeSpeed = 1;
    // A zero pause still waits one frame.
    if (pause > 0) {
        co_await platform::WaitForSeconds{pause};
    } else {
        co_await platform::NextFrame{};
    }
    // The exact comparison relies on MoveTowards stopping on the target instead of stepping past
    // it. The image is tested again after every wait because it may go away between frames.
    while (m_Image && m_Image->color.a != target) {
        const float dt = platform::Time::deltaTime();
        m_Image->color = MoveTowardsAlpha(m_Image->color, target, dt * m_FadeSpeed * m_CurrentFadeSpeed);
        m_CurrentFadeSpeed += dt;
        co_await platform::NextFrame{};
    }
}

}  // namespace Varnholt::UserInterface

/*
 * Switches the player's Pause activity on when a panel is enabled and off when the last enabled
 * one is disabled. No count of open panels is kept: each close searches the scene again through
 * OthersOpen.
 */
#include "game/career/PanelPausesPlayer.h"

#include <vector>

#include "framework/actor/Player.h"
#include "game/career/MyGameManager.h"
#include "platform/core/Engine.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<PanelPausesPlayer>().done();

Varnholt::Player* ThePlayer() {
    return MyGameManager::instance ? MyGameManager::instance->player.get() : nullptr;
}
}  // namespace

void PanelPausesPlayer::OnEnable() {
    if (Varnholt::Player* player = ThePlayer()) player->Pause.ForceStart();
}

void PanelPausesPlayer::OnDisable() {
    if (OthersOpen()) return;
    if (Varnholt::Player* player = ThePlayer()) player->Pause.ForceStop();
}

bool PanelPausesPlayer::OthersOpen() const {
    std::vector<PanelPausesPlayer*> panels;
    platform::Engine::current().FindObjectsOfType(panels);
    // The closing panel skips itself, so the answer does not depend on whether it still counts as
    // enabled during OnDisable.
    for (const PanelPausesPlayer* panel : panels)
        if (panel != this && panel->isActiveAndEnabled()) return true;
    return false;
}

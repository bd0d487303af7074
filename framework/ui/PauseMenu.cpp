/*
 * Pauses and resumes the game from a key or from calls by name. TogglePause is the centre: it
 * keeps the player's Pause activity, the time scale, the panels and the cursor in step, and both
 * the key and LoadScene go through it. The player is looked up through the game manager at each
 * use, so no reference is kept here.
 */
#include "framework/ui/PauseMenu.h"

#include "framework/actor/GameManager.h"
#include "framework/actor/Player.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"

namespace Varnholt::UserInterface {

namespace {
// The methods are registered by name next to the type, so renaming one means changing its string
// as well.
const bool registered = platform::TypeRegistry::Add<PauseMenu>()
                            .Method("TogglePause", &PauseMenu::TogglePause)
                            .Method("LoadScene", &PauseMenu::LoadScene)
                            .Method("ToggleMapSelection", &PauseMenu::ToggleMapSelection)
                            .Method("Quit", &PauseMenu::Quit)
                            .done();

Varnholt::Player* CurrentPlayer() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentPlayer.get() : nullptr;
}

// Lock and visibility change together: a free, visible cursor for the menu, a locked, hidden one
// for play.
void ShowCursor(bool show) {
    platform::Cursor::SetLockState(show ? platform::CursorLockMode::None : platform::CursorLockMode::Locked);
    platform::Cursor::SetVisible(show);
}
}  // namespace

void PauseMenu::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_Panel", m_Panel);
    platform::Field(v, "m_MapSelectionPanel", m_MapSelectionPanel);
    platform::Field(v, "m_UseKeyToPause", m_UseKeyToPause);
    platform::Field(v, "m_PauseKey", m_PauseKey);
}

void PauseMenu::Start() { ShowCursor(false); }

void PauseMenu::Update() {
    if (!m_UseKeyToPause || !platform::Input::GetKeyDown(m_PauseKey)) return;
    // The player's Pause activity is the state being toggled, not a flag of this class. Without a
    // player the key does nothing.
    if (Varnholt::Player* player = CurrentPlayer()) TogglePause(!player->Pause.Active());
}

// Sets a state rather than flipping it. The time scale, panels and cursor change even when there
// is no current player.
void PauseMenu::TogglePause(bool enable) {
    Varnholt::Player* player = CurrentPlayer();
    if (enable) {
        if (player) player->Pause.ForceStart();
        platform::Time::SetTimeScale(0);
    } else {
        if (player) player->Pause.ForceStop();
        // The map selection closes along with the menu, so the next pause does not open with it
        // showing.
        if (m_MapSelectionPanel) m_MapSelectionPanel->TryShow(false);
        platform::Time::SetTimeScale(1);
    }
    if (m_Panel) m_Panel->TryShow(enable);
    ShowCursor(enable);
}

void PauseMenu::LoadScene(int index) {
    // Resuming comes first: it puts the time scale back to 1, which would otherwise still be 0
    // when the game manager starts the game.
    TogglePause(false);
    if (GameManager* manager = GameManager::Instance()) manager->StartGame(index);
}

void PauseMenu::ToggleMapSelection() {
    if (m_MapSelectionPanel) m_MapSelectionPanel->TryShow(!m_MapSelectionPanel->IsVisible());
}

void PauseMenu::Quit() {
    if (GameManager* manager = GameManager::Instance()) manager->Quit();
}

}  // namespace Varnholt::UserInterface

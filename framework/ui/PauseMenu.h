#pragma once
#include "framework/ui/Panel.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace Varnholt::UserInterface {

// The framework's own pause panel: a key toggles the current player's Pause and the time scale.
// The gameplay scene uses the game's pause panel instead and has none of these.
class PauseMenu : public platform::Component {
    HM_COMPONENT(PauseMenu)

public:
    void TogglePause(bool enable);
    void LoadScene(int index);
    void ToggleMapSelection();
    void Quit();

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    platform::Ref<Panel> m_Panel;
    platform::Ref<Panel> m_MapSelectionPanel;
    bool m_UseKeyToPause = true;
    platform::KeyCode m_PauseKey = platform::KeyCode::Escape;
};

}  // namespace Varnholt::UserInterface

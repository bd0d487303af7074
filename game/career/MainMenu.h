#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// The main menu of every launch after the first: Play starts the game; Credits and Settings open
// over the menu card, the touch controls' placing over the settings; Quit closes the game where a
// game may close itself.
class MainMenu : public platform::Component {
    HM_COMPONENT(MainMenu)

public:
    platform::Ref<platform::GameObject> LoadingScreen;
    platform::Ref<platform::GameObject> MainMenuScreen;
    platform::Ref<platform::GameObject> CreditsScreen;  // hidden until Credits is pressed
    platform::Ref<platform::GameObject> QuitButton;     // shown on desktop only
    platform::Ref<platform::GameObject> SettingsScreen;     // the settings, hidden while ...
    platform::Ref<platform::GameObject> TouchLayoutScreen;  // ... the player places the touch controls

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;

    void Play();
    void Credits();
    void CloseCredits();
    void Quit();
    void OpenTouchLayout();
    void CloseTouchLayout();

private:
    void LoadGame();
};

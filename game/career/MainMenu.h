#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// The main menu of every launch after the first: Play starts the game; Credits and Settings open
// over the menu card; Quit closes the game where a game may close itself.
class MainMenu : public platform::Component {
    HM_COMPONENT(MainMenu)

public:
    platform::Ref<platform::GameObject> LoadingScreen;
    platform::Ref<platform::GameObject> MainMenuScreen;
    platform::Ref<platform::GameObject> CreditsScreen;  // hidden until Credits is pressed
    platform::Ref<platform::GameObject> QuitButton;     // shown on desktop only

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;

    void Play();
    void Credits();
    void CloseCredits();
    void Quit();

private:
    void LoadGame();
};

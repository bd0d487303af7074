/*
 * Switches the menu between its screens by hiding one object and showing another, with a click
 * sound for each button. Play shows the loading screen first and loads the game scene through a
 * delayed call, while Quit passes a request to the engine. Screen references may be left empty,
 * since SetActive skips them.
 */
#include "game/career/MainMenu.h"

#include "game/career/SoundManager.h"
#include "platform/core/BuildTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeRegistry.h"

namespace {
// LoadGame is left out of the registered methods: it is reached through Play, after the loading
// screen is up.
const bool registered = platform::TypeRegistry::Add<MainMenu>()
                            .Method("Play", &MainMenu::Play)
                            .Method("Credits", &MainMenu::Credits)
                            .Method("CloseCredits", &MainMenu::CloseCredits)
                            .Method("Quit", &MainMenu::Quit)
                            .Method("OpenTouchLayout", &MainMenu::OpenTouchLayout)
                            .Method("CloseTouchLayout", &MainMenu::CloseTouchLayout)
                            .done();
constexpr bool kDesktop = !platform::BuildTarget::kPhone;  // phones leave through the system

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void MainMenu::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "LoadingScreen", LoadingScreen);
    platform::Field(v, "MainMenuScreen", MainMenuScreen);
    platform::Field(v, "CreditsScreen", CreditsScreen);
    platform::Field(v, "QuitButton", QuitButton);
    platform::Field(v, "SettingsScreen", SettingsScreen);
    platform::Field(v, "TouchLayoutScreen", TouchLayoutScreen);
}

void MainMenu::Awake() {
    // Set both ways, so the build target decides, whatever state the scene was saved in.
    SetActive(QuitButton, kDesktop);
}

void MainMenu::Play() {
    SoundManager::Play(&SoundManager::buttonclick);
    SetActive(MainMenuScreen, false);
    SetActive(LoadingScreen, true);
    // The half second gives the loading screen time to be drawn before the scene load begins.
    Invoke(&MainMenu::LoadGame, 0.5f);
}

void MainMenu::LoadGame() {
    platform::SceneManager::LoadScene("Hollowmere");
}

void MainMenu::Credits() {
    SoundManager::Play(&SoundManager::buttonclick);
    SetActive(MainMenuScreen, false);
    SetActive(CreditsScreen, true);
}

void MainMenu::CloseCredits() {
    SoundManager::Play(&SoundManager::buttonclick);
    SetActive(CreditsScreen, false);
    SetActive(MainMenuScreen, true);
}

void MainMenu::Quit() {
    SoundManager::Play(&SoundManager::buttonclick);
    platform::Engine::current().RequestQuit();
}

void MainMenu::OpenTouchLayout() {
    SoundManager::Play(&SoundManager::buttonclick);
    SetActive(SettingsScreen, false);
    SetActive(TouchLayoutScreen, true);
}

void MainMenu::CloseTouchLayout() {
    SoundManager::Play(&SoundManager::buttonclick);
    SetActive(TouchLayoutScreen, false);
    // Returns to the settings rather than the main menu, because OpenTouchLayout hid the settings
    // to get here.
    SetActive(SettingsScreen, true);
}

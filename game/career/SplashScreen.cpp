/*
 * Waits a second, then loads a scene chosen from two stored preferences. The timed start and the
 * load methods registered by name both go through Load, which shows the loading screen, requests
 * the scene and starts ReportIfNotLoaded. That routine brings up the failure screen if the splash
 * is still there once loading has stopped.
 */
#include "game/career/SplashScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = platform::TypeRegistry::Add<SplashScreen>()
                            .Method("LoadMainMenu", &SplashScreen::LoadMainMenu)
                            .Method("LoadGamePlay", &SplashScreen::LoadGamePlay)
                            .Method("Quit", &SplashScreen::Quit)
                            .done();
constexpr float kSplashSeconds = 1;

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void SplashScreen::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "LoadingScreen", LoadingScreen);
    platform::Field(v, "FailedScreen", FailedScreen);
    platform::Field(v, "FailedText", FailedText);
    platform::Field(v, "MenuButton", MenuButton);
}

void SplashScreen::Start() {
    // Zero stands for a launch that has not happened yet, and 1 is stored from then on.
    if (platform::Preferences::GetInt("FirstTime") != 0) {
        Invoke(&SplashScreen::LoadMainMenu, kSplashSeconds);
        return;
    }
    // Stored before the load is tried, so a first launch counts even if its scene fails to open.
    platform::Preferences::SetInt("FirstTime", 1);
    Invoke(&SplashScreen::LoadGamePlay, kSplashSeconds);
}

void SplashScreen::LoadMainMenu() {
    Load("MainMenu");
}

void SplashScreen::LoadGamePlay() {
    Load(platform::Preferences::GetInt("CutScene") != 0 ? "Hollowmere" : "cutscene");
}

void SplashScreen::Quit() {
    platform::Engine::current().RequestQuit();
}

void SplashScreen::Load(const std::string& scene) {
    // Load can be called again from the failure screen, so that screen is cleared before the new
    // attempt.
    SetActive(FailedScreen, false);
    SetActive(LoadingScreen, true);
    platform::SceneManager::LoadScene(scene);
    StartRoutine(ReportIfNotLoaded(scene));
}

// Takes the name by value because the routine runs on after Load has returned and the caller's
// string may be gone.
platform::Routine SplashScreen::ReportIfNotLoaded(std::string scene) {
    // A scene that loads ends this routine with the splash.
    do {
        // The wait comes before the test, so at least one frame passes before the load is judged.
        co_await platform::NextFrame{};
    } while (platform::SceneManager::current() && platform::SceneManager::current()->loading());
    const platform::SceneManager* scenes = platform::SceneManager::current();
    platform::Log::Error("The splash could not go on to '" + scene + "': " +
                         (scenes && !scenes->lastError().empty() ? scenes->lastError() : "no scene manager"));
    SetActive(LoadingScreen, false);
    SetActive(FailedScreen, true);
    SetActive(MenuButton, scene != "MainMenu");
    if (FailedText) FailedText->text = "The game could not open \"" + scene + "\".";
}

#include "game/career/SplashScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<SplashScreen>()
                            .Method("LoadMainMenu", &SplashScreen::LoadMainMenu)
                            .Method("LoadGamePlay", &SplashScreen::LoadGamePlay)
                            .done();
constexpr float kSplashSeconds = 1;
}  // namespace

void SplashScreen::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "LoadingScreen", LoadingScreen);
}

void SplashScreen::Start() {
    if (platform::Preferences::GetInt("FirstTime") != 0) {
        Invoke(&SplashScreen::LoadMainMenu, kSplashSeconds);
        return;
    }
    platform::Preferences::SetInt("FirstTime", 1);
    Invoke(&SplashScreen::LoadGamePlay, kSplashSeconds);
}

void SplashScreen::LoadMainMenu() {
    if (LoadingScreen) LoadingScreen->SetActive(true);
    platform::SceneManager::LoadScene("MainMenu");
}

void SplashScreen::LoadGamePlay() {
    if (LoadingScreen) LoadingScreen->SetActive(true);
    platform::SceneManager::LoadScene(platform::Preferences::GetInt("CutScene") != 0 ? "Hollowmere" : "cutscene");
}

#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class Text;
}

// The first scene of a launch: decides where the player goes. A first launch goes to the intro
// (or straight to the game when the intro was already seen); every later one to the main menu.
// When the next scene cannot be read, the splash says so and offers the main menu or quitting.
class SplashScreen : public platform::Component {
    HM_COMPONENT(SplashScreen)

public:
    platform::Ref<platform::GameObject> LoadingScreen;
    platform::Ref<platform::GameObject> FailedScreen;  // message and ways on, shown on a failed load
    platform::Ref<platform::Text> FailedText;
    platform::Ref<platform::GameObject> MenuButton;  // hidden when the menu itself failed

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;

    void LoadMainMenu();
    void LoadGamePlay();
    void Quit();

private:
    void Load(const std::string& scene);
    platform::Routine ReportIfNotLoaded(std::string scene);
};

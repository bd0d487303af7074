#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// The first scene of a launch: decides where the player goes. A first launch goes to the intro
// (or straight to the game when the intro was already seen); every later one to the main menu.
class SplashScreen : public platform::Component {
    HM_COMPONENT(SplashScreen)

public:
    platform::Ref<platform::GameObject> LoadingScreen;

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;

    void LoadMainMenu();
    void LoadGamePlay();
};

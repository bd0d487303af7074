#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

// The intro: the video with captions the player taps through, shown once. In the gameplay scene,
// where the intro has been seen, it points a new player at the laptop instead.
class CutSceneManageMent : public platform::Component {
    HM_COMPONENT(CutSceneManageMent)

public:
    platform::Ref<platform::VideoPlayer> VideoPlayer;  // paused and played between captions
    platform::Ref<platform::GameObject> Text;           // the caption frame
    platform::Ref<platform::GameObject> Text1;
    platform::Ref<platform::GameObject> Text2;
    platform::Ref<platform::GameObject> Text3;
    platform::Ref<platform::GameObject> Text4;
    platform::Ref<platform::GameObject> text5;
    platform::Ref<platform::GameObject> ContinueText;  // asks for a tap
    platform::Ref<platform::GameObject> Video;         // its first child shows while the video plays
    platform::Ref<platform::GameObject> Target;        // the guide line points here
    platform::Ref<platform::GameObject> Pos1;          // the caption frame's second position
    platform::Ref<platform::GameObject> Loader;
    platform::Ref<platform::VideoPlayer> videoPlayer;  // the one that is prepared
    platform::Asset<platform::RenderTexture> yourRenderTexture;
    platform::Ref<platform::RawImage> rawImage;
    platform::Ref<platform::Button> TapButton;  // full screen
    bool Pasue = false;                          // the sequence waits for a tap or for the video

    // What a new career is told to do first, while the guide line leads to the stall.
    static constexpr const char* kFirstStep = "Follow the line to the stall on the green and buy a laptop.";

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    // A key or a pad button counts as a tap while the tap is awaited; Escape skips the intro.
    void Update() override;

    void Button1Task();
    void Cut();
    // Ends the intro at once and goes on to the game.
    void Skip();

private:
    platform::Routine Sequence();
    // The tap handlers clear Pasue.
    platform::WaitUntil WaitForTap();
    platform::Routine LoadGame();
    void OnTap(void (CutSceneManageMent::*handler)());
    void ShowTapPrompt(bool show);
    void PauseVideo();
    void PlayVideo();
    void PlayIntroVideo();
    void StepA();
    void StepB();
    void StepC();
    void StepD();

    void (CutSceneManageMent::*tapHandler_)() = nullptr;
    platform::RoutineHandle sequence_;
    bool leaving_ = false;
};

/*
 * Plays the intro as one long coroutine, Sequence, that alternates timed waits with waits for the
 * player. Pasue is the handshake: Sequence sets it, installs a step handler with OnTap and
 * suspends in WaitForTap until the handler clears it. The tap button and the key check in Update
 * both lead to that handler. Skip and the normal end meet in LoadGame, where leaving_ blocks
 * further input. Without a video player, or once the intro has been seen, the sequence only starts
 * the gameplay sound, hides Target and may call Cut.
 */
#include "game/career/CutSceneManageMent.h"

#include "game/career/DeviceHelper.h"
#include "game/career/JobInventory.h"
#include "game/career/MessageBanner.h"
#include "game/career/MyGameManager.h"
#include "game/career/SoundManager.h"
#include "game/loot/DataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/ControlNames.h"
#include "platform/input/Input.h"
#include "platform/ui/AspectRatioFitter.h"

namespace {
const bool registered = platform::TypeRegistry::Add<CutSceneManageMent>()
                            .Method("Button1Task", &CutSceneManageMent::Button1Task)
                            .Method("Skip", &CutSceneManageMent::Skip)
                            .done();

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A press of the keyboard or of a pad, not of the mouse, which already clicks the tap button.
bool KeyOrPadPressed() {
    using platform::Input;
    for (int button = 0; button < 3; ++button)
        if (Input::GetMouseButtonDown(button)) return false;
    return Input::anyKeyDown() || Input::GetButtonDown(platform::controls::kInteract) ||
           Input::GetButtonDown(platform::controls::kJump);
}
}  // namespace

void CutSceneManageMent::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "VideoPlayer", VideoPlayer);
    Field(v, "Text", Text);
    Field(v, "Text1", Text1);
    Field(v, "Text2", Text2);
    Field(v, "Text3", Text3);
    Field(v, "Text4", Text4);
    Field(v, "text5", text5);
    Field(v, "ContinueText", ContinueText);
    Field(v, "Video", Video);
    Field(v, "Target", Target);
    Field(v, "Pos1", Pos1);
    Field(v, "Loader", Loader);
    Field(v, "videoPlayer", videoPlayer);
    Field(v, "yourRenderTexture", yourRenderTexture);
    Field(v, "rawImage", rawImage);
    Field(v, "TapButton", TapButton);
    Field(v, "Pasue", Pasue);
}

void CutSceneManageMent::Start() {
    sequence_ = StartRoutine(Sequence());
}

void CutSceneManageMent::Update() {
    if (leaving_) return;
    // Escape skips only where a Video object is set; elsewhere the key is left alone.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && Video) {
        Skip();
        return;
    }
    // Button1Task and StepA to StepC hide the button, so the active check stops a second press
    // from running the same step again during the timed waits.
    if (tapHandler_ && TapButton && TapButton->gameObject().activeInHierarchy() && KeyOrPadPressed())
        (this->*tapHandler_)();
}

platform::Routine CutSceneManageMent::Sequence() {
    co_await platform::WaitForSeconds{0.5f};
    // Without a video to play (the gameplay scene) the intro counts as seen.
    if (!videoPlayer || platform::Preferences::GetInt("CutScene") == 1) {
        SoundManager::Play(&SoundManager::gameplay);
        SetActive(Target, false);
        if (DataHandler::Instance && DataHandler::Instance->record().PlaceLaptop) Cut();
        co_return;
    }
    // Stored before playback, so an intro left halfway also counts as seen at the next start.
    platform::Preferences::SetInt("CutScene", 1);
    if (Video && Video->childCount() > 0) Video->GetChild(0)->SetActive(true);
    // Must be set before PlayIntroVideo: the video's prepared callback clears it, and setting it
    // afterwards could overwrite that and leave the wait below unfinished.
    Pasue = true;
    PlayIntroVideo();
    co_await WaitForTap();
    co_await platform::WaitForSeconds{6.f};

    SetActive(Text, true);
    SetActive(Text1, true);
    // The video has run for about 6 s when it is frozen for the first caption; it stays frozen
    // through two taps until StepA resumes it.
    PauseVideo();
    co_await platform::WaitForSeconds{1.7f};

    ShowTapPrompt(true);
    // Nothing suspends between showing the prompt and the wait, so no press can be handled before
    // the handler and the flag are both set.
    OnTap(&CutSceneManageMent::Button1Task);
    Pasue = true;
    co_await WaitForTap();
    co_await platform::WaitForSeconds{1.7f};

    Pasue = true;
    OnTap(&CutSceneManageMent::StepA);
    ShowTapPrompt(true);
    co_await WaitForTap();
    co_await platform::WaitForSeconds{2.f};

    SetActive(Text, true);
    PauseVideo();
    SetActive(Text2, true);
    co_await platform::WaitForSeconds{1.7f};

    OnTap(&CutSceneManageMent::StepB);
    ShowTapPrompt(true);
    PauseVideo();
    Pasue = true;
    co_await WaitForTap();
    co_await platform::WaitForSeconds{1.5f};

    SetActive(Text3, true);
    // StepB has hidden the frame, so its jump to the second position is not seen.
    if (Text && Pos1) Text->transform().SetPosition(Pos1->transform().position());
    SetActive(Text, true);
    co_await platform::WaitForSeconds{1.5f};

    OnTap(&CutSceneManageMent::StepC);
    ShowTapPrompt(true);
    // By now the video has run for 3 s since StepB, half of that under this caption; the remaining
    // steps do not resume it.
    PauseVideo();
    Pasue = true;
    co_await WaitForTap();
    co_await platform::WaitForSeconds{2.f};

    OnTap(&CutSceneManageMent::StepD);
    ShowTapPrompt(true);
    Pasue = true;
    co_await WaitForTap();

    co_await LoadGame();
}

platform::WaitUntil CutSceneManageMent::WaitForTap() {
    return platform::WaitUntil{[this] { return !Pasue; }};
}

platform::Routine CutSceneManageMent::LoadGame() {
    // Set before the first wait, so an Escape during the half second below cannot start a second
    // load.
    leaving_ = true;
    PauseVideo();
    SetActive(Video, false);
    SetActive(Loader, true);
    co_await platform::WaitForSeconds{0.5f};
    platform::SceneManager::LoadScene("Hollowmere");
}

void CutSceneManageMent::Skip() {
    if (leaving_) return;
    // The old routine must stop first; otherwise it could resume after its wait and show captions
    // over the loader.
    StopRoutine(sequence_);
    tapHandler_ = nullptr;
    ShowTapPrompt(false);
    sequence_ = StartRoutine(LoadGame());
}

void CutSceneManageMent::OnTap(void (CutSceneManageMent::*handler)()) {
    tapHandler_ = handler;
    if (!TapButton) return;
    // Handlers replace each other: a listener left from an earlier step would run along with the
    // new one on the same tap.
    TapButton->onClick.RemoveAllListeners();
    TapButton->onClick.AddListener([this, handler] { (this->*handler)(); }, this);
}

void CutSceneManageMent::ShowTapPrompt(bool show) {
    if (TapButton) TapButton->gameObject().SetActive(show);
    SetActive(ContinueText, show);
}

void CutSceneManageMent::PauseVideo() {
    if (VideoPlayer) VideoPlayer->Pause();
}

void CutSceneManageMent::PlayVideo() {
    if (VideoPlayer) VideoPlayer->Play();
}

void CutSceneManageMent::PlayIntroVideo() {
    if (!videoPlayer) return;
    if (rawImage && DeviceHelper::IsTablet()) {
        auto* fitter = rawImage->gameObject().GetComponent<platform::AspectRatioFitter>();
        if (!fitter) fitter = rawImage->gameObject().AddComponent<platform::AspectRatioFitter>();
        fitter->aspectMode = platform::AspectRatioFitter::AspectMode::FitInParent;
        // Width over height, so the picture is kept twice as wide as it is high.
        fitter->aspectRatio = 2;
    }
    videoPlayer->url = "video.mp4";
    videoPlayer->targetTexture = yourRenderTexture;
    if (rawImage) rawImage->texture = platform::Asset<platform::Texture>(yourRenderTexture.shared());
    // Both callbacks are set before Prepare is called, so that a quick result is not missed.
    videoPlayer->prepareCompleted = [this](platform::VideoPlayer& player) {
        player.SetFrame(1);
        player.Play();
        Pasue = false;
        platform::Log::Info("Video is prepared and playing.");
    };
    videoPlayer->errorReceived = [](platform::VideoPlayer&, const std::string& message) {
        platform::Log::Error("Video Error: " + message);
    };
    videoPlayer->Prepare();
}

// Swaps the first caption for Text4 inside the same frame; the video stays paused, since it is
// StepA that resumes it.
void CutSceneManageMent::Button1Task() {
    SetActive(Text1, false);
    SetActive(Text4, true);
    Pasue = false;
    ShowTapPrompt(false);
}

void CutSceneManageMent::StepA() {
    SetActive(Text4, false);
    SetActive(Text, false);
    ShowTapPrompt(false);
    PlayVideo();
    Pasue = false;
}

void CutSceneManageMent::StepB() {
    SetActive(Text2, false);
    SetActive(Text, false);
    ShowTapPrompt(false);
    PlayVideo();
    Pasue = false;
}

void CutSceneManageMent::StepC() {
    SetActive(Text3, false);
    ShowTapPrompt(false);
    SetActive(text5, true);
    Pasue = false;
}

void CutSceneManageMent::StepD() {
    SetActive(Text, false);
    SetActive(text5, false);
    Pasue = false;
}

void CutSceneManageMent::Cut() {
    // When Sequence calls this it has just hidden Target, so the object has to be shown again
    // here.
    SetActive(Target, true);
    if (MyGameManager* game = MyGameManager::instance; game && Target) {
        game->ShowGuideLine(true);
        game->PointGuideLineAt(Target->transform().position());
        // The line alone does not say why: a new player reads where it leads.
        if (MessageBanner* banner = game->Banner.get()) banner->Show(kFirstStep);
    }
    SoundManager::Play(&SoundManager::gameplay);
    JobInventory* inventory = JobInventory::Find();
    // The tools stay pressable: their press tells a new player why they are locked.
    if (platform::Button* tools = inventory ? inventory->ToolsButton() : nullptr) {
        // The lock picture must be the button's first child; reordering the children would switch
        // on another object.
        if (platform::GameObject* lock = tools->gameObject().GetChild(0)) lock->SetActive(true);
    }
}

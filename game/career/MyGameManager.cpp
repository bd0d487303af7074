#include "game/career/MyGameManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "framework/actor/Player.h"
#include "game/career/BackOnEscape.h"
#include "game/career/CareerVitalsLink.h"
#include "game/career/CashReward.h"
#include "game/career/JobInventory.h"
#include "game/career/LevelManager.h"
#include "game/career/MessageBanner.h"
#include "game/career/MyUImanager.h"
#include "game/career/NavmeshPathDraw.h"
#include "game/career/PopUpManager.h"
#include "game/career/SettingsPanel.h"
#include "game/career/SoundManager.h"
#include "game/career/XpReward.h"
#include "game/loot/DataHandler.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = platform::TypeRegistry::Add<MyGameManager>()
                            .Method("Pasue", &MyGameManager::Pasue)
                            .Method("Resume", &MyGameManager::Resume)
                            .Method("MoveBus", &MyGameManager::MoveBus)
                            .Method("EndAllTask", &MyGameManager::EndAllTask)
                            .Method("UpdateCashAndXp", &MyGameManager::UpdateCashAndXp)
                            .Method("LevelUpXp", &MyGameManager::LevelUpXp)
                            .Method("QueueJobComplete", &MyGameManager::QueueJobComplete)
                            .Method("ContinuLevel", &MyGameManager::ContinuLevel)
                            .Method("Continue", &MyGameManager::Continue)
                            .Method("LevelFailed", &MyGameManager::LevelFailed)
                            .Method("Restart", &MyGameManager::Restart)
                            .Method("MainMenu", &MyGameManager::MainMenu)
                            .Method("LoadMainMenu", &MyGameManager::LoadMainMenu)
                            .Method("TogglePause", &MyGameManager::TogglePause)
                            .Method("Quit", &MyGameManager::Quit)
                            .done();

DataHandler::AllData* Record() {
    return DataHandler::Instance ? &DataHandler::Instance->record() : nullptr;
}

int AddSaturating(int value, int amount) {
    return value > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                            : value + amount;
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Save() {
    if (DataHandler::Instance) DataHandler::Instance->SaveDatatoJSON();
}

// A panel of the interface manager, or an empty handle when the scene has none.
platform::Ref<platform::GameObject> Panel(platform::Ref<platform::GameObject> MyUImanager::*panel) {
    return MyUImanager::instance ? MyUImanager::instance->*panel : platform::Ref<platform::GameObject>();
}

// The buttons of panels that queued actions opened release the queue's hold.
void ReleaseScreen() {
    if (PopUpManager::instance) PopUpManager::instance->OffScreen();
}

void ShowText(const std::vector<platform::Ref<platform::Text>>& widgets, const std::string& text) {
    for (const auto& widget : widgets)
        if (widget) widget->text = text;
}

// The level badge holds three digits.
std::string LevelNumber(int level) {
    return MyGameManager::PlainNumber(static_cast<float>(level), 999);
}

void ShowProgress(const platform::Ref<platform::Slider>& slider, float maximum, float value) {
    if (!slider) return;
    slider->SetMaxValue(maximum);
    slider->SetValue(value);
}
}  // namespace

void MyGameManager::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "player", player);
    Field(v, "XpLevelRewards", XpLevelRewards);
    Field(v, "Cash", Cash);
    Field(v, "Xp", Xp);
    Field(v, "LevelText", LevelText);
    Field(v, "XpSlider", XpSlider);
    Field(v, "XpSlider2", XpSlider2);
    Field(v, "CashReward", CashReward);
    Field(v, "xpReward", xpReward);
    Field(v, "LoadingScreen", LoadingScreen);
    Field(v, "LevelCompleteScreen", LevelCompleteScreen);
    Field(v, "PlayerCamera", PlayerCamera);
    Field(v, "Loading", Loading);
    Field(v, "FillImage", FillImage);
    Field(v, "Banner", Banner);
    Field(v, "Settings", Settings);
    Field(v, "PlayerDead", PlayerDead, platform::FieldKind::RunTime);
}

void MyGameManager::Awake() {
    instance = this;
    Varnholt::VitalsGameLink::Register(&CareerVitalsLink::Shared());
}

void MyGameManager::Start() {
    instance = this;
    Invoke(&MyGameManager::AddCash, 0.5f);
}

void MyGameManager::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) TogglePause();
}

void MyGameManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    Varnholt::VitalsGameLink::Register(nullptr);
}

std::string MyGameManager::PlainNumber(float value, float largest) {
    // A larger (hand-edited) number would wrap in its field.
    value = std::min(value, largest);
    if (value == 0) return "0";  // no "-0"
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

void MyGameManager::AddCash() {
    const DataHandler::AllData* data = Record();
    if (!data) return;
    CurrentXp = data->Xp;
    TotalCurrentLevelXp = data->TotalCurrentLevelXp;
    CurrentCash = data->GameCash;
    ShowText(LevelText, LevelNumber(data->Level));
    UpdateCashAndXp();
}

void MyGameManager::UpdateCashAndXp() {
    DataHandler::AllData* data = Record();
    if (!data) return;
    ShowText(Cash, PlainNumber(data->GameCash));
    CurrentCash = data->GameCash;
    CurrentXp = data->Xp;
    // The record holds the threshold: a call before the start-up mirror was read (the first
    // half second) must not compare against 0 and level up a new player.
    TotalCurrentLevelXp = data->TotalCurrentLevelXp;
    // Experience is cumulative: the threshold moves on, Xp is never reduced. At most one level
    // per call; a gain past two thresholds levels again on the next call.
    if (data->Xp >= static_cast<float>(TotalCurrentLevelXp)) {
        data->TotalCurrentLevelXp = AddSaturating(data->TotalCurrentLevelXp, data->Level <= 1 ? 40 : 60);
        TotalCurrentLevelXp = data->TotalCurrentLevelXp;
        data->Level = AddSaturating(data->Level, 1);
        // Saved with the threshold: an app closed before the panel's button would lose the level.
        Save();
        if (PopUpManager::instance) {
            PopUpManager::instance->Enqueue([self = platform::Ref<MyGameManager>(this)] {
                if (self) self->LevelUpXp();
            });
        }
    }
    // The experience field holds two numbers of six digits.
    ShowText(Xp, PlainNumber(data->Xp, 999'999) + "/" +
                     PlainNumber(static_cast<float>(TotalCurrentLevelXp), 999'999));
    CurrentXp = data->Xp;
    ShowProgress(XpSlider, static_cast<float>(TotalCurrentLevelXp), CurrentXp);
    ShowProgress(XpSlider2, static_cast<float>(TotalCurrentLevelXp), CurrentXp);
}

void MyGameManager::AddXpAndCash(int cash, int xp, bool ShowAnimation) {
    if (!ShowAnimation) {
        // Paid at once, without the counters.
        if (DataHandler::AllData* data = Record()) {
            data->GameCash += static_cast<float>(cash);
            data->Xp += static_cast<float>(xp);
            DataHandler::Instance->SaveDatatoJSON();
            UpdateCashAndXp();
        }
        return;
    }
    if (cash != 0) {
        if (CashReward)
            CashReward->Award(cash);
        else
            platform::Log::Error("MyGameManager: no cash counter; {} cash not paid", cash);
    }
    if (xp != 0 && cash == 0) {
        if (xpReward)
            xpReward->Award(xp);
        else
            platform::Log::Error("MyGameManager: no experience counter; {} experience not paid", xp);
    }
    if (xp != 0 && cash != 0) StartRoutine(XpDelay(xp));
    if (const DataHandler::AllData* data = Record()) {
        CurrentCash = data->GameCash;
        CurrentXp = data->Xp;
    }
}

platform::Routine MyGameManager::XpDelay(int xp) {
    co_await platform::WaitForSecondsRealtime{0.8f};
    if (xpReward) xpReward->Award(xp);
}

int MyGameManager::LevelReward() const {
    if (XpLevelRewards.empty()) return 0;
    const DataHandler::AllData* data = Record();
    const int level = data ? data->Level : 0;
    // Reaching level 1 (a record that starts at level 0) pays the first entry, as level 2 does.
    const int index = std::max(level - 2, 0);
    if (index >= static_cast<int>(XpLevelRewards.size())) return XpLevelRewards.back();
    return XpLevelRewards[index];
}

int MyGameManager::GetRVCash() const {
    const DataHandler::AllData* data = Record();
    const int level = data ? data->Level : 0;
    if (level <= 2) return 400;
    if (level <= 4) return 500;
    if (level <= 6) return 600;
    if (level <= 8) return 700;
    if (level <= 10) return 800;
    return 400;
}

void MyGameManager::LevelUpXp() {
    StartRoutine(XpUp(2.f));
}

void MyGameManager::EndAllTask() {
    StartRoutine(LevelComplete(2.f));
}

void MyGameManager::QueueJobComplete() {
    if (!PopUpManager::instance) {
        platform::Log::Warning("MyGameManager: no PopUpManager in the scene; the job is completed at once");
        EndAllTask();
        return;
    }
    PopUpManager::instance->Enqueue([self = platform::Ref<MyGameManager>(this)] {
        if (self) self->EndAllTask();
    });
}

void MyGameManager::AddCompleteLevel(std::vector<DataHandler::CompleteLevel>& list,
                                     DataHandler::CompleteLevel done) {
    // Oldest first, as the record keeps it: the oldest entries make room, so the list always ends
    // with the newest jobs (and the laptop shows those first).
    if (list.size() >= kCompleteLevelsLimit)
        list.erase(list.begin(), list.begin() + static_cast<long>(list.size() - kCompleteLevelsLimit + 1));
    list.push_back(std::move(done));
}

platform::Routine MyGameManager::LevelComplete(float delay) {
    co_await platform::WaitForSecondsRealtime{delay};
    if (PlayerDead) co_await platform::NextFrame{};
    DataHandler::AllData* data = Record();
    LevelManager* levels = LevelManager::instance;
    if (!data || !levels) co_return;
    platform::Time::SetTimeScale(0);
    data->StartGame = false;
    data->LevelInProgress = false;
    levels->LeveStart = false;
    LevelManager::Level* job = levels->currentJob();
    if (job) {
        job->CheckEmail = false;
        job->LevelInProgess = false;
    }
    levels->EnterInHouse = false;
    levels->AllHouseTask = false;
    data->ItemNames.clear();
    if (MyUImanager::instance) MyUImanager::instance->DeleteCompleteEmail();

    SoundManager::Play(&SoundManager::missioncomplete);
    SetActive(LevelCompleteScreen, true);
    SetActive(levels->HomeTarget, true);

    levels->yesallcomplete = false;
    if (job) {
        for (const LevelManager::LevelTask& task : job->LevelTask)
            if (task.TaskObject) platform::Engine::current().Destroy(task.TaskObject.get());
    }
    if (MyUImanager::instance && MyUImanager::instance->Collectables)
        platform::Engine::current().Destroy(MyUImanager::instance->Collectables.get());

    AddCompleteLevel(data->CompleteLevels, {.EmailName = job ? job->EmailName : std::string(),
                                            .LevelNumber = levels->CurrentLevel});
    data->GameLevels = AddSaturating(data->GameLevels, 1);
    Save();
    StartRoutine(LoadNextLevel(10.f));
}

platform::Routine MyGameManager::LoadNextLevel(float delay) {
    co_await platform::WaitForSecondsRealtime{delay};
    if (LevelManager::instance) LevelManager::instance->LoadLevel();
}

void MyGameManager::ContinuLevel() {
    platform::AudioListener::SetPause(false);
    platform::Time::SetTimeScale(1);
    SoundManager::Play(&SoundManager::buttonclick);
    SetActive(LevelCompleteScreen, false);
    ReleaseScreen();
}

platform::Routine MyGameManager::XpUp(float delay) {
    co_await platform::WaitForSecondsRealtime{delay};
    if (PlayerDead) co_await platform::NextFrame{};
    const DataHandler::AllData* data = Record();
    if (!data) co_return;
    if (LevelText.size() > 2 && LevelText[2]) LevelText[2]->text = LevelNumber(data->Level);
    // The reward of the level on the panel, taken before the refresh below may raise the level again.
    levelUpReward_ = LevelReward();
    if (MyUImanager::instance && MyUImanager::instance->CashText)
        MyUImanager::instance->CashText->text = std::to_string(*levelUpReward_);
    UpdateCashAndXp();
    SoundManager::Play(&SoundManager::levelup);
    co_await platform::WaitForSecondsRealtime{0.6f};
    platform::AudioListener::SetPause(false);
    platform::Time::SetTimeScale(0);
    SetActive(Panel(&MyUImanager::LevelUpPn), true);
}

void MyGameManager::Continue() {
    platform::Time::SetTimeScale(1);
    platform::AudioListener::SetPause(false);
    SetActive(Panel(&MyUImanager::LevelUpPn), false);
    if (const DataHandler::AllData* data = Record()) ShowText(LevelText, LevelNumber(data->Level));
    // What the panel showed, even when a second threshold already raised the level again.
    AddXpAndCash(levelUpReward_.value_or(LevelReward()), 0, true);
    levelUpReward_.reset();
    SoundManager::Play(&SoundManager::buttonclick);
    ReleaseScreen();
}

void MyGameManager::LevelFailed(float delay) {
    StartRoutine(LevelFailed2(delay));
}

platform::Routine MyGameManager::LevelFailed2(float delay) {
    co_await platform::WaitForSecondsRealtime{delay};
    LevelManager* levels = LevelManager::instance;
    DataHandler::AllData* data = Record();
    if (!levels || !levels->LeveStart || !data) co_return;
    // Only the task items go back; the cash and experience paid for the tasks stay.
    if (LevelManager::Level* job = levels->currentJob()) {
        JobInventory* inventory = JobInventory::Find();
        for (const LevelManager::LevelTask& task : job->LevelTask) {
            // A shipment's goods may be taken before the task completes; they go back too.
            if (!task.TaskItem || !(task.Complete || task.ShhipingTask)) continue;
            if (inventory) inventory->TakeBackTaskItem(*task.TaskItem);
            data->LevelInProgress = false;
        }
    }
    // Loot of no task taken in the job (a television) goes back too: the job shows it again on
    // the next acceptance, so kept it could be taken twice.
    if (!data->ItemNames.empty() && DataHandler::Instance) DataHandler::Instance->TakeBackUnfinishedJobItems();
    data->ItemNames.clear();
    Save();
    levels->LeveStart = false;
    co_await platform::WaitForSecondsRealtime{0.5f};
    SoundManager::Play(&SoundManager::levelfailed);
    SetActive(Panel(&MyUImanager::LevelFailedPn), true);
    platform::Time::SetTimeScale(0);
}

void MyGameManager::Restart() {
    CancelAudioPause();
    platform::Time::SetTimeScale(1);
    platform::AudioListener::SetPause(false);
    SoundManager::Play(&SoundManager::buttonclick);
    StartRoutine(RestartGame());
}

platform::Routine MyGameManager::RestartGame() {
    SetActive(LoadingScreen, true);
    co_await platform::WaitForSeconds{0.5f};
    platform::SceneManager::LoadScene("Hollowmere");
    co_await ComeBackIfNotLoaded("Hollowmere");
}

void MyGameManager::MainMenu() {
    CancelAudioPause();
    SetActive(LoadingScreen, true);
    platform::Time::SetTimeScale(1);
    platform::AudioListener::SetPause(false);
    SoundManager::Play(&SoundManager::buttonclick);
    Invoke(&MyGameManager::LoadMainMenu, 1.f);
}

void MyGameManager::LoadMainMenu() {
    platform::SceneManager::LoadScene("MainMenu");
    StartRoutine(ComeBackIfNotLoaded("MainMenu"));
}

platform::Routine MyGameManager::ComeBackIfNotLoaded(std::string scene) {
    // A load may take several frames; one that succeeds ends this routine with the old scene.
    do {
        co_await platform::NextFrame{};
    } while (platform::SceneManager::current() && platform::SceneManager::current()->loading());
    ComeBack(scene);
}

void MyGameManager::ComeBack(const std::string& scene) {
    SetActive(LoadingScreen, false);
    const std::string why = "The scene '" + scene + "' could not be opened.";
    const platform::Ref<platform::GameObject> failed = Panel(&MyUImanager::LevelFailedPn);
    if (failed && failed->activeSelf()) {
        // The job is over behind this panel: it stays, so that the player can restart.
        platform::Time::SetTimeScale(0);
        if (Banner) Banner->Show(why);
        return;
    }
    SetActive(Panel(&MyUImanager::PausePn), false);
    if (PopUpManager::instance) PopUpManager::instance->Release(this);
    platform::Time::SetTimeScale(1);
    if (Banner) Banner->Show(why + " Back to the game.");
}

NavmeshPathDraw* MyGameManager::GuideLine() const {
    return player ? player->PathDraw.get() : nullptr;
}

void MyGameManager::ShowGuideLine(bool show) {
    if (NavmeshPathDraw* line = GuideLine()) line->gameObject().SetActive(show);
}

void MyGameManager::PointGuideLineAt(const platform::Vector3& destination) {
    if (NavmeshPathDraw* line = GuideLine()) line->destination = destination;
}

void MyGameManager::Pasue() {
    SoundManager::Play(&SoundManager::buttonclick);
    platform::Time::SetTimeScale(0);
    StopRoutine(offSound_);
    offSound_ = StartRoutine(OffSound());
    SetActive(Panel(&MyUImanager::PausePn), true);
    if (PopUpManager::instance) PopUpManager::instance->Hold(this);
}

platform::Routine MyGameManager::OffSound() {
    co_await platform::WaitForSecondsRealtime{0.5f};
    platform::AudioListener::SetPause(true);
}

void MyGameManager::CancelAudioPause() {
    // Every way out of the pause within its half second: the pending audio pause must not fire
    // afterwards and leave the game (or the next scene) silent.
    StopRoutine(offSound_);
}

void MyGameManager::Resume() {
    CancelAudioPause();
    platform::Time::SetTimeScale(1);
    platform::AudioListener::SetPause(false);
    SetActive(Panel(&MyUImanager::PausePn), false);
    SoundManager::Play(&SoundManager::buttonclick);
    if (PopUpManager::instance) PopUpManager::instance->Release(this);
}

void MyGameManager::TogglePause() {
    if (LoadingScreen && LoadingScreen->activeSelf()) return;
    const platform::Ref<platform::GameObject> pause = Panel(&MyUImanager::PausePn);
    if (pause && pause->activeSelf()) {
        if (Settings && Settings->isOpen())
            Settings->Close();
        else
            Resume();
        return;
    }
    // A screen over the game (the laptop, an alert) steps back instead of pausing over it.
    if (BackOnEscape::GoBack()) return;
    // Another modal panel is up: it holds the queue or has stopped game time (the failure panel).
    if (PopUpManager::instance && PopUpManager::instance->ScreenOn) return;
    if (platform::Time::timeScale() == 0) return;
    Pasue();
}

void MyGameManager::Quit() {
    SoundManager::Play(&SoundManager::buttonclick);
    platform::Engine::current().RequestQuit();
}

void MyGameManager::MoveBus() {
    SetActive(Loading, true);
    if (!FillImage) return;
    FillImage->fillAmount = 0;
    platform::Tween::To(
        *FillImage, 1.f, 3.f, [](platform::Image& bar) { return bar.fillAmount; },
        [](platform::Image& bar, float fill) { bar.fillAmount = fill; })
        .SetUnscaledTime()
        .OnComplete([self = platform::Ref<MyGameManager>(this)] {
            if (self) SetActive(self->Loading, false);
        });
}

#include "game/career/MyGameManager.h"

#include <charconv>
#include <limits>

#include "game/career/CashReward.h"
#include "game/career/PopUpManager.h"
#include "game/career/SoundManager.h"
#include "game/career/XpReward.h"
#include "game/loot/DataHandler.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/data/TypeRegistry.h"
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

void ShowText(const std::vector<platform::Ref<platform::Text>>& widgets, const std::string& text) {
    for (const auto& widget : widgets)
        if (widget) widget->text = text;
}

void ShowProgress(const platform::Ref<platform::Slider>& slider, float maximum, float value) {
    if (!slider) return;
    slider->maxValue = maximum;
    slider->SetValue(value);
}
}  // namespace

void MyGameManager::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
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
    Field(v, "PausePanel", PausePanel);
    Field(v, "Loading", Loading);
    Field(v, "FillImage", FillImage);
}

void MyGameManager::Awake() {
    instance = this;
}

void MyGameManager::Start() {
    instance = this;
    Invoke(&MyGameManager::AddCash, 0.5f);
}

void MyGameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string MyGameManager::PlainNumber(float value) {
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
    ShowText(LevelText, std::to_string(data->Level));
    UpdateCashAndXp();
}

void MyGameManager::UpdateCashAndXp() {
    DataHandler::AllData* data = Record();
    if (!data) return;
    ShowText(Cash, PlainNumber(data->GameCash));
    CurrentCash = data->GameCash;
    CurrentXp = data->Xp;
    // Experience is cumulative: the threshold moves on, Xp is never reduced. At most one level
    // per call; a gain past two thresholds levels again on the next call.
    if (data->Xp >= static_cast<float>(TotalCurrentLevelXp)) {
        data->TotalCurrentLevelXp = AddSaturating(data->TotalCurrentLevelXp, data->Level <= 1 ? 40 : 60);
        DataHandler::Instance->SaveDatatoJSON();
        TotalCurrentLevelXp = data->TotalCurrentLevelXp;
        data->Level = AddSaturating(data->Level, 1);
        if (PopUpManager::instance) {
            PopUpManager::instance->Enqueue([self = platform::Ref<MyGameManager>(this)] {
                if (self) self->LevelUpXp();
            });
        }
    }
    ShowText(Xp, PlainNumber(data->Xp) + "/" + PlainNumber(static_cast<float>(TotalCurrentLevelXp)));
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
    Invoke(&MyGameManager::XpUp, 2.f);
}

void MyGameManager::XpUp() {
    platform::Log::Info("Level up: {} cash to pay", LevelReward());
}

void MyGameManager::EndAllTask() {
    Invoke(&MyGameManager::LevelComplete, 2.f);
}

void MyGameManager::LevelComplete() {
    platform::Log::Info("Job complete");
}

void MyGameManager::Pasue() {
    SoundManager::Play(&SoundManager::buttonclick);
    platform::Time::SetTimeScale(0);
    StopRoutine(pauseAudio_);
    pauseAudio_ = StartRoutine(PauseAudioSoon());
    SetActive(PausePanel, true);
    if (PopUpManager::instance) PopUpManager::instance->ScreenOn = true;
}

platform::Routine MyGameManager::PauseAudioSoon() {
    co_await platform::WaitForSecondsRealtime{0.5f};
    platform::AudioListener::SetPause(true);
}

void MyGameManager::Resume() {
    // A resume within the half second must not let the pending audio pause fire afterwards.
    StopRoutine(pauseAudio_);
    platform::Time::SetTimeScale(1);
    platform::AudioListener::SetPause(false);
    SetActive(PausePanel, false);
    SoundManager::Play(&SoundManager::buttonclick);
    if (PopUpManager::instance) PopUpManager::instance->ScreenOn = false;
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

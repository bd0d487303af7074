/*
 * Runs the career managers through awards, level-ups, pauses, queued pop-ups and travel, and
 * checks the live record, the displays and the save file. The fixture builds the managers and a
 * small HUD in code and wires them by hand. An award starts a counter, which pays into the record
 * only when its count ends; the refresh then updates the texts and may raise the level. Time moves
 * in frames of 50 ms, so the waits stop a little before and a little after the moment under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "game/career/CashReward.h"
#include "game/career/MyGameManager.h"
#include "game/career/PopUpManager.h"
#include "game/career/SoundManager.h"
#include "game/career/XpReward.h"
#include "game/loot/DataHandler.h"
#include "game/loot/SaveFile.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiObject.h"

namespace {

using platform::GameObject;

// The managers of the gameplay scene with both counters, each with a pile of three coins, stepped
// past the start-up refresh.
class Career : public ::testing::Test {
protected:
    // Declared before the engine, so the folder exists before a component is made and goes only
    // after the engine has.
    savetest::DataFolder folder;
    platform::Engine engine;
    DataHandler* data = nullptr;
    MyGameManager* game = nullptr;
    PopUpManager* popUps = nullptr;
    CashReward* cashCounter = nullptr;
    XpReward* xpCounter = nullptr;
    GameObject* cashDisplay = nullptr;
    platform::Text* cashText = nullptr;
    platform::Text* xpText = nullptr;
    platform::Text* levelText = nullptr;
    platform::Slider* xpBar = nullptr;

    void SetUp() override {
        auto* managers = GameObject::Create("Managers");
        data = managers->AddComponent<DataHandler>();
        popUps = managers->AddComponent<PopUpManager>();
        managers->AddComponent<SoundManager>();
        game = managers->AddComponent<MyGameManager>();
        game->XpLevelRewards = {100, 200, 300};

        auto* hud = GameObject::Create("Hud");
        cashText = platform::UiObject::Create<platform::Text>("Cash", GameObject::Create("CashPanel", hud));
        cashDisplay = &cashText->gameObject();
        // The coins stay at x = 0 and the display stands at x = 100, so a coin's x tells whether
        // it has set off.
        cashDisplay->transform().SetPosition({100, 0, 0});
        xpText = platform::UiObject::Create<platform::Text>("Xp", GameObject::Create("XpPanel", hud));
        levelText = platform::UiObject::Create<platform::Text>("Level", hud);
        xpBar = platform::UiObject::Create<platform::Slider>("XpBar", hud);
        game->Cash = {cashText};
        game->Xp = {xpText};
        game->LevelText = {levelText};
        game->XpSlider = xpBar;
        cashCounter = AddCounter<CashReward>("CashReward", cashDisplay);
        xpCounter = AddCounter<XpReward>("XpReward", &xpText->gameObject());
        game->CashReward = cashCounter;
        game->xpReward = xpCounter;
        engine.StepSeconds(0.6f, 0.05f);
    }

    // The sound pause is global and outlives the engine; a test that ends paused would otherwise
    // hand it on to the next.
    void TearDown() override { platform::AudioListener::SetPause(false); }

    // Builds a counter with its coins shrunk to nothing, the state they must return to after a
    // count. The object is left inactive, so an award has to start the counter from there.
    template <class Counter>
    Counter* AddCounter(const char* name, GameObject* target) {
        auto* object = GameObject::Create(name);
        auto* counter = object->AddComponent<Counter>();
        auto* pile = GameObject::Create("Coins", object);
        for (int i = 0; i < 3; ++i)
            GameObject::Create("Coin", pile)->transform().SetLocalScale(platform::Vector3(0));
        counter->pileOfCoins = pile;
        counter->Target = target;
        object->SetActive(false);
        return counter;
    }

    // A reference to the live record: what a test writes here is what the managers read next.
    DataHandler::AllData& record() { return data->record(); }
    // Seconds of real time, in frames of 50 ms, whatever the time scale.
    void Wait(float seconds) { engine.StepSeconds(seconds, 0.05f); }
    // Reads the file on disk rather than the record in memory, and takes the first entry of the
    // list. A file that does not parse fails the test and gives a default record.
    DataHandler::AllData Saved() {
        std::string reason;
        auto saved = SaveFile::FromText(folder.Read(folder.saveFile()), reason);
        EXPECT_TRUE(saved) << reason;
        return saved ? (*saved)[0] : DataHandler::AllData{};
    }
    float SavedCash() { return Saved().GameCash; }
    // AddCash refreshes and saves, so experience at or past the threshold levels up within this
    // call: (1, 20, 25) comes out as level 2 with threshold 60.
    void SetLevel(int level, int threshold, float xp) {
        record().Level = level;
        record().TotalCurrentLevelXp = threshold;
        record().Xp = xp;
        game->AddCash();
    }
};

TEST_F(Career, StartUpShowsTheRecordHalfASecondIn) {
    EXPECT_EQ(MyGameManager::instance, game);
    EXPECT_EQ(cashText->text, "10000");
    EXPECT_EQ(xpText->text, "0/20");
    EXPECT_EQ(levelText->text, "0");
    EXPECT_FLOAT_EQ(xpBar->maxValue(), 20);
}

TEST_F(Career, DisplaysPrintPlainNumbers) {
    EXPECT_EQ(MyGameManager::PlainNumber(10000), "10000");
    EXPECT_EQ(MyGameManager::PlainNumber(10250), "10250");
    EXPECT_EQ(MyGameManager::PlainNumber(20.5f), "20.5");
    // Negative zero must lose its sign. 3e38 is close to the largest float and far beyond an int,
    // so it shows the cap: seven nines by default, or the limit given as second argument.
    EXPECT_EQ(MyGameManager::PlainNumber(-0.f), "0");
    EXPECT_EQ(MyGameManager::PlainNumber(3e38f), "9999999") << "capped to what the display holds";
    EXPECT_EQ(MyGameManager::PlainNumber(3e38f, 999999), "999999");
    SetLevel(2, 60, 35);
    EXPECT_EQ(xpText->text, "35/60");
    EXPECT_FLOAT_EQ(xpBar->value(), 35);
}

TEST_F(Career, ThresholdsAreCumulative) {
    SetLevel(1, 20, 0);
    // Pairs of experience and the threshold expected next. Standing exactly on a threshold is
    // enough: 20 at level 1 gives level 2 and 60. The step is 40 there and 60 from then on.
    const int expected[][2] = {{20, 60}, {60, 120}, {120, 180}, {180, 240}, {240, 300}};
    int level = 1;
    for (const auto& [xp, next] : expected) {
        record().Xp = static_cast<float>(xp);
        game->UpdateCashAndXp();
        EXPECT_EQ(record().Level, ++level) << "at " << xp;
        EXPECT_EQ(record().TotalCurrentLevelXp, next) << "at " << xp;
        EXPECT_EQ(game->TotalCurrentLevelXp, next);
        EXPECT_FLOAT_EQ(record().Xp, static_cast<float>(xp)) << "experience is never reduced";
    }
}

TEST_F(Career, ARefreshBeforeTheStartUpReadDoesNotLevelUpANewPlayer) {
    // Reaching a threshold counts as passing it, so 0 experience against a threshold of 0 would
    // pass for a level-up.
    game->TotalCurrentLevelXp = 0;  // as in the first half second, before the record was read
    game->UpdateCashAndXp();
    EXPECT_EQ(record().Level, 0);
    EXPECT_EQ(record().TotalCurrentLevelXp, 20);
    EXPECT_EQ(xpText->text, "0/20");
}

TEST_F(Career, ALevelUpIsSavedBeforeItsPanelOpens) {
    SetLevel(1, 20, 25);
    // No frame is stepped between the level-up and this read, so the save must have been made
    // within the call itself.
    const DataHandler::AllData saved = Saved();
    EXPECT_EQ(saved.Level, 2) << "an app closed before the panel's button keeps the level";
    EXPECT_EQ(saved.TotalCurrentLevelXp, 60);
}

TEST_F(Career, ARewardPastTwoThresholdsLevelsOnceNowAndOnceAtTheNextRefresh) {
    SetLevel(1, 20, 0);
    // 70 is past both 20 and 60, yet one refresh takes one level. With no cash in the award the
    // experience is paid within 1.4 s; the 0.8 s delay after cash does not apply.
    game->AddXpAndCash(0, 70, true);
    Wait(1.4f);
    EXPECT_FLOAT_EQ(record().Xp, 70);
    EXPECT_EQ(record().Level, 2);
    EXPECT_EQ(record().TotalCurrentLevelXp, 60);
    EXPECT_EQ(popUps->SecreenPoP.size(), 1u) << "the level-up waits its turn in the pop-up queue";

    game->UpdateCashAndXp();
    EXPECT_EQ(record().Level, 3);
    EXPECT_EQ(record().TotalCurrentLevelXp, 120);
    game->UpdateCashAndXp();
    EXPECT_EQ(record().Level, 3) << "70 is short of 120";
}

TEST_F(Career, LevelRewardsByLevel) {
    // With three rewards, level 2 takes the first, 3 the second and 4 the third. Levels below and
    // above are held to the ends of the list, and an empty list gives 0.
    const int cases[][2] = {{0, 100}, {1, 100}, {2, 100}, {3, 200}, {4, 300}, {5, 300}, {40, 300}};
    for (const auto& [level, reward] : cases) {
        record().Level = level;
        EXPECT_EQ(game->LevelReward(), reward) << "level " << level;
    }
    game->XpLevelRewards.clear();
    EXPECT_EQ(game->LevelReward(), 0);
}

TEST_F(Career, TopUpCashByLevel) {
    // The amount grows by 100 every second level, from 400 at level 2 to 800 at 9 and 10, and
    // falls back to 400 from 11 on.
    const int cases[][2] = {{0, 400}, {2, 400}, {3, 500}, {4, 500},  {5, 600},  {6, 600},
                            {7, 700}, {8, 700}, {9, 800}, {10, 800}, {11, 400}, {50, 400}};
    for (const auto& [level, amount] : cases) {
        record().Level = level;
        EXPECT_EQ(game->GetRVCash(), amount) << "level " << level;
    }
}

TEST_F(Career, NothingToAwardStartsNoCounter) {
    // The cash is changed behind the manager's back. CurrentCash must still read 42 afterwards, so
    // even an empty award takes the value over from the record.
    record().GameCash = 42;
    game->AddXpAndCash(0, 0, true);
    EXPECT_FALSE(cashCounter->counting());
    EXPECT_FALSE(xpCounter->counting());
    EXPECT_FLOAT_EQ(game->CurrentCash, 42);
}

TEST_F(Career, CountersPayAfterOnePointThreeSecondsOfRealTimeWhilePaused) {
    game->Pasue();
    // With game time proven to stand still, a counter that finishes below can only be running on
    // real time.
    ASSERT_EQ(platform::Time::timeScale(), 0);
    game->AddXpAndCash(250, 30, true);
    EXPECT_FLOAT_EQ(game->CurrentCash, 10000) << "the amount is not in the record yet";

    // 1.2 s and then 1.35 s enclose the 1.3 s count.
    Wait(1.2f);
    EXPECT_FLOAT_EQ(record().GameCash, 10000);
    Wait(0.15f);
    EXPECT_FLOAT_EQ(record().GameCash, 10250);
    EXPECT_FLOAT_EQ(SavedCash(), 10250) << "and saved";
    EXPECT_EQ(cashText->text, "10250");
    EXPECT_FALSE(cashCounter->counting());
    EXPECT_TRUE(xpCounter->counting()) << "experience starts 0.8 s after cash";

    // Experience is due at 0.8 + 1.3 = 2.1 s; the checks fall at 2.05 s and 2.2 s. The 30 then
    // passes the new player's threshold of 20, hence level 1.
    Wait(0.7f);
    EXPECT_FLOAT_EQ(record().Xp, 0);
    Wait(0.15f);
    EXPECT_FLOAT_EQ(record().Xp, 30);
    EXPECT_EQ(record().Level, 1);
}

TEST_F(Career, OverlappingAwardsOnOneCounterArePaidOnceEach) {
    game->AddXpAndCash(100, 0, true);
    Wait(0.5f);
    game->AddXpAndCash(50, 0, true);
    game->AddXpAndCash(25, 0, true);
    // 1.4 s after the first award but only 0.9 s after the other two, all 175 are paid: awards
    // made during a count join it and do not start it over.
    Wait(0.9f);
    EXPECT_FLOAT_EQ(record().GameCash, 10175);
    game->AddXpAndCash(10, 0, true);
    // Long enough for a further count, so an earlier amount paid a second time would show in the
    // total.
    Wait(3.f);
    EXPECT_FLOAT_EQ(record().GameCash, 10185);
    EXPECT_FALSE(cashCounter->counting());
}

TEST_F(Career, CoinsFlyToTheDisplayExceptForADeduction) {
    GameObject& firstCoin = *cashCounter->pileOfCoins->GetChild(0);
    cashCounter->Award(10);
    Wait(0.6f);
    EXPECT_GT(firstCoin.transform().position().x, 1.f) << "on its way to the display";
    Wait(1.f);
    EXPECT_FLOAT_EQ(firstCoin.transform().position().x, 0) << "back in place after the count";
    EXPECT_FLOAT_EQ(firstCoin.transform().localScale().x, 0);

    // The flag is set before the award. At the same 0.6 s at which the coin was in flight above,
    // it must now still lie at 0.
    cashCounter->deduction = true;
    cashCounter->Award(-300);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(firstCoin.transform().position().x, 0);
    Wait(1.f);
    EXPECT_FLOAT_EQ(record().GameCash, 10010 - 300);
}

TEST_F(Career, PauseStopsGameTimeAtOnceAndSoundHalfASecondLater) {
    game->Pasue();
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_TRUE(popUps->ScreenOn);
    // Game time is stopped here, so the half second before the sound stops is real time: still on
    // at 0.4 s, off at 0.55 s.
    Wait(0.4f);
    EXPECT_FALSE(platform::AudioListener::pause());
    Wait(0.15f);
    EXPECT_TRUE(platform::AudioListener::pause());

    game->Resume();
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_FALSE(platform::AudioListener::pause());
    EXPECT_FALSE(popUps->ScreenOn);
}

TEST_F(Career, ResumingWithinHalfASecondLeavesTheSoundOn) {
    game->Pasue();
    Wait(0.2f);
    game->Resume();
    // The sound would have stopped 0.3 s into this wait, so resuming must have called off the
    // pending stop.
    Wait(1.f);
    EXPECT_FALSE(platform::AudioListener::pause());
}

TEST_F(Career, QueuedPopUpsOpenOneAfterTheOtherEachAfterThePreviousCloses) {
    std::vector<std::string> opened;
    popUps->Enqueue([&] { opened.push_back("level complete"); });
    popUps->Enqueue([&] { opened.push_back("level up"); });
    Wait(0.55f);
    EXPECT_EQ(opened, std::vector<std::string>{"level complete"});
    EXPECT_TRUE(popUps->ScreenOn);
    // Nothing has closed the first panel, so ScreenOn stays up. Two seconds are far more than the
    // 0.55 s in which a free queue opens its next entry.
    Wait(2.f);
    EXPECT_EQ(opened.size(), 1u) << "the second waits while the first panel is open";

    popUps->OffScreen();  // the first panel's button
    Wait(0.55f);
    EXPECT_EQ(opened, (std::vector<std::string>{"level complete", "level up"}));
    EXPECT_TRUE(popUps->SecreenPoP.empty());
}

TEST_F(Career, APopUpQueuedDuringPauseWaitsForResume) {
    // Pausing raises the same ScreenOn flag as an open panel, and Resume lowers it.
    game->Pasue();
    int opened = 0;
    popUps->Enqueue([&] { ++opened; });
    Wait(3.f);
    EXPECT_EQ(opened, 0);
    game->Resume();
    Wait(0.55f);
    EXPECT_EQ(opened, 1);
}

TEST_F(Career, TravelFillsTheBarOverThreeSecondsEvenWhilePaused) {
    auto* loading = GameObject::Create("Loading");
    auto* bar = platform::UiObject::Create<platform::Image>("Bar", loading);
    // Starts hidden, so that MoveBus has to show it.
    loading->SetActive(false);
    game->Loading = loading;
    game->FillImage = bar;
    platform::Time::SetTimeScale(0);
    game->MoveBus();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    Wait(1.5f);
    // The middle check is loose on purpose of shape: the bar must be under way, but how evenly it
    // fills is left open. At 3.1 s it must be full and the panel hidden.
    EXPECT_GT(bar->fillAmount, 0.3f);
    EXPECT_LT(bar->fillAmount, 1.f);
    Wait(1.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_FALSE(loading->activeSelf());
}

}  // namespace

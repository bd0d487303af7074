// The end of a job: completion with its panel and the next offer, the level-up panel queued behind
// it, failure on the player's death, and the cycle of jobs.
#include <fstream>
#include "JobTestSupport.h"
#include "game/career/MessageBanner.h"
#include "platform/core/Paths.h"

namespace jobtest {
namespace {

using JobOutcome = JobScene;

// Finishes the running fixture job's required tasks as the events would.
void FinishTasks(LevelManager::Level& level) {
    // Optional tasks stay open on purpose, so every test that ends a job this way also shows that
    // they do not hold it back.
    for (auto& task : level.LevelTask)
        if (!task.Optional) task.Complete = true;
    LevelManager::instance->CheckAllTaskComplete();
}

// Follows one job from acceptance to the next offer along a single clock: the panel is due 2.5 s
// after queueing and the new mail ten seconds after the panel, at 12.5 s.
TEST_F(JobOutcome, ACompletedJobIsRecordedAndTheNextIsOfferedTenSecondsLater) {
    OfferAndAccept();
    FinishTasks(job(0));
    // These references turn false once their object is destroyed, so they must be taken before the
    // job ends. Plain pointers could not tell a destroyed object from a living one.
    platform::Ref<GameObject> mail = ui->CurrentMailIndex;
    platform::Ref<GameObject> row = job(0).LevelTask[0].TaskObject;
    platform::Ref<GameObject> collectables = ui->Collectables;
    game->QueueJobComplete();
    // The two waits close in on the 2.5 s from either side: nothing at 2.4 s, the panel at 2.6 s.
    Wait(2.4f);
    EXPECT_FALSE(game->LevelCompleteScreen->activeSelf()) << "0.5 s in the queue, then 2 s";
    Wait(0.2f);
    EXPECT_TRUE(game->LevelCompleteScreen->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_TRUE(popUps->ScreenOn);
    EXPECT_FALSE(mail) << "the accepted e-mail leaves the inbox";
    EXPECT_TRUE(ui->Mails.empty());
    EXPECT_FALSE(row);
    EXPECT_FALSE(collectables);
    EXPECT_TRUE(levels->HomeTarget->activeSelf());
    EXPECT_FALSE(levels->LeveStart);
    EXPECT_FALSE(levels->yesallcomplete);
    EXPECT_FALSE(job(0).LevelInProgess);
    EXPECT_FALSE(job(0).CheckEmail);

    const DataHandler::AllData saved = Saved();
    EXPECT_FALSE(saved.StartGame);
    EXPECT_FALSE(saved.LevelInProgress);
    EXPECT_TRUE(saved.ItemNames.empty());
    // GameLevels already names the next job, 1, while the entry in the completed list keeps the
    // number of the finished one, 0.
    EXPECT_EQ(saved.GameLevels, 1);
    ASSERT_EQ(saved.CompleteLevels.size(), 1u);
    EXPECT_EQ(saved.CompleteLevels[0].EmailName, job(0).EmailName);
    EXPECT_EQ(saved.CompleteLevels[0].LevelNumber, 0);

    // At 2.6 + 9.7 = 12.3 s there is no mail yet, and at 12.7 s there is one. The panel is still
    // open and has set the time scale to 0, so the delay must not depend on scaled time.
    Wait(9.7f);
    EXPECT_TRUE(Entries(ui->Email).empty()) << "whether or not the panel was closed";
    Wait(0.4f);
    ASSERT_EQ(Entries(ui->Email).size(), 1u);
    EXPECT_EQ(levels->CurrentLevel, 1);
    Click(Find("GameManagers/Hud/LevelCompleteScreen/ContinueButton"));
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_FALSE(popUps->ScreenOn);
}

// The job's end is queued before the experience is added, so it stands first in the queue and the
// level-up behind it. The size of 2 confirms that both are waiting before any time passes.
TEST_F(JobOutcome, ALevelUpDueWithTheJobsEndWaitsForTheCompletePanel) {
    OfferAndAccept();
    FinishTasks(job(0));
    game->QueueJobComplete();
    record().Xp = 25;  // past the first threshold
    game->UpdateCashAndXp();
    ASSERT_EQ(popUps->SecreenPoP.size(), 2u);

    Wait(3.f);
    EXPECT_TRUE(game->LevelCompleteScreen->activeSelf());
    // Eleven seconds in all, far longer than the level-up would need by itself, so only the open
    // panel can be holding it back.
    Wait(8.f);
    EXPECT_FALSE(ui->LevelUpPn->activeSelf()) << "the queue waits for the open panel";

    // Read before the panel is closed, so the difference at the end is the level-up reward alone.
    const float cash = record().GameCash;
    Click(Find("GameManagers/Hud/LevelCompleteScreen/ContinueButton"));
    // The three delays add up to 3.1 s from the click: nothing at 3.0 s, the panel at 3.2 s.
    Wait(3.f);
    EXPECT_FALSE(ui->LevelUpPn->activeSelf()) << "0.5 s poll, 2 s delay, 0.6 s";
    Wait(0.2f);
    EXPECT_TRUE(ui->LevelUpPn->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_EQ(ui->CashText->text, "500");
    EXPECT_EQ(game->LevelText[2]->text, "1");

    Click(Find("GameManagers/Hud/LevelUpPn/ContinueButton"));
    EXPECT_FALSE(ui->LevelUpPn->activeSelf());
    EXPECT_FALSE(popUps->ScreenOn);
    EXPECT_EQ(game->LevelText[0]->text, "1");
    // The reward is looked at a while after the click and not at once, as the cash is not claimed
    // to change in the same frame.
    Wait(1.4f);
    EXPECT_FLOAT_EQ(record().GameCash, cash + 500);
}

// One gain past two thresholds opens two panels; each pays the reward it shows.
TEST_F(JobOutcome, EachLevelUpPanelPaysWhatItShows) {
    // From level 1 with 20 points counted for it, 70 points pass the thresholds for both level 2
    // and level 3 in a single gain.
    record().Level = 1;
    record().TotalCurrentLevelXp = 20;
    record().Xp = 70;
    game->AddCash();
    // Read after AddCash, so whatever that call changed is already in it and the final sum holds
    // the two rewards only.
    const float cash = record().GameCash;
    std::vector<std::string> shown;
    for (int panel = 0; panel < 2; ++panel) {
        // Just over the 3.1 s that a queued level-up needs. The second panel needs the same time
        // again after the first is closed, so each round waits anew.
        Wait(3.2f);
        ASSERT_TRUE(ui->LevelUpPn->activeSelf()) << "panel " << panel;
        shown.push_back(game->LevelText[2]->text + ": " + ui->CashText->text);
        Click(Find("GameManagers/Hud/LevelUpPn/ContinueButton"));
        Wait(1.4f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2: 500", "3: 750"}));
    EXPECT_FLOAT_EQ(record().GameCash, cash + 500 + 750);
}

// B is never taken, so it must not appear among the items taken back: removing it could cost the
// player something he owned before the job.
TEST_F(JobOutcome, AJobFailedAfterTwoOfThreeItemsTakesBackExactlyThoseTwo) {
    OfferAndAccept();
    TakeItem(0);
    TakeItem(2);
    // The test writes the names into the record itself; the failure reads them from there, which
    // is why accepting and failing both have to leave this list empty.
    record().ItemNames = {"A", "C"};
    // Read after the two items were taken, so their pay is already included and the last check
    // shows that failing does not withdraw it.
    const float cash = record().GameCash;
    game->LevelFailed(0);
    Wait(0.1f);
    EXPECT_EQ(inventory->takenBack, (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(levels->LeveStart);
    const DataHandler::AllData saved = Saved();
    EXPECT_TRUE(saved.ItemNames.empty());
    EXPECT_FALSE(saved.LevelInProgress);
    // The bookkeeping is done within 0.1 s, but the panel comes later: it is still hidden here and
    // up after 0.6 s in all.
    EXPECT_FALSE(ui->LevelFailedPn->activeSelf());
    Wait(0.5f);
    EXPECT_TRUE(ui->LevelFailedPn->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(record().GameCash, cash) << "the tasks' pay stays";
}

// The job is offered but not accepted, so there is nothing to fail: no panel, no items taken back
// and no stopped clock, even after a full second.
TEST_F(JobOutcome, DeathOutsideAJobShowsNoFailurePanel) {
    levels->LoadLevel();
    game->LevelFailed(0);
    Wait(1.f);
    EXPECT_FALSE(ui->LevelFailedPn->activeSelf());
    EXPECT_TRUE(inventory->takenBack.empty());
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

// The cycle's length as the scene authors it, against the fixture's three jobs: the default of
// three, a shorter cycle that leaves the last job out, a longer one than the list, and a slip (-1).
struct CycleCase {
    int cycleLength;  // 0 leaves the field at its default
    // Holds one entry more than the jobs played, since the last is the job offered after them.
    std::vector<int> offered;
};

class JobCycle : public JobScene, public ::testing::WithParamInterface<CycleCase> {
protected:
    // Offers, takes and finishes `jobs` jobs in a row; returns the index of each job offered,
    // and of the one offered after them.
    std::vector<int> PlayJobs(int jobs) {
        std::vector<int> offered;
        for (int round = 0; round < jobs; ++round) {
            // Only the first offer is asked for. The later ones come by themselves from the end of
            // the job before, which is what these tests are about.
            if (round == 0) levels->LoadLevel();
            offered.push_back(levels->CurrentLevel);
            ui->ShowLaptopScreen();
            ui->ClickEmail();
            Click(Entries(ui->Email).back());
            Click(&ui->AcceptJob->gameObject());
            FinishTasks(job(levels->CurrentLevel));
            game->QueueJobComplete();
            // The complete panel is due after 2.5 s, so it is up by now and the next line can
            // close it. The ten seconds that follow bring the total to 13 s, past the 12.5 s at
            // which the next offer arrives.
            Wait(3.f);
            game->ContinuLevel();
            Wait(10.f);  // the next offer
        }
        offered.push_back(levels->CurrentLevel);
        return offered;
    }
};

TEST_P(JobCycle, TheFirstJobComesRoundAgainAfterTheCycle) {
    const CycleCase& c = GetParam();
    if (c.cycleLength == 0)
        EXPECT_EQ(levels->CycleLength, 3) << "a scene that says nothing keeps the cycle of three";
    else
        levels->CycleLength = c.cycleLength;
    // For {0, 1, 2, 0} this gives three jobs, and the last one played is offered[2], job 2. For
    // {0, 1, 0} it is two jobs and job 1.
    const int jobs = static_cast<int>(c.offered.size()) - 1;
    EXPECT_EQ(PlayJobs(jobs), c.offered);
    // After the last job of the cycle the saved index is back at 0 and not one past the end, while
    // the completed list goes on growing over the cycle.
    EXPECT_EQ(Saved().GameLevels, 0);
    EXPECT_EQ(Saved().CompleteLevels.size(), static_cast<size_t>(jobs));
    const int last = c.offered[jobs - 1];
    // The last job must be left as if never played, with its content hidden, its mail unread and
    // its tasks open, or it would come round again already finished.
    EXPECT_FALSE(job(last).LevelObj->activeSelf());
    EXPECT_FALSE(job(last).CheckEmail);
    for (const auto& task : job(last).LevelTask) EXPECT_FALSE(task.Complete);
    EXPECT_EQ(Entries(ui->Email).size(), 1u);
}

// Only the length 2 changes the order, going back to 0 after job 1. Lengths 6 and -1 both end up
// with the three jobs the fixture has.
INSTANTIATE_TEST_SUITE_P(Lengths, JobCycle,
                         ::testing::Values(CycleCase{0, {0, 1, 2, 0}}, CycleCase{2, {0, 1, 0}},
                                           CycleCase{6, {0, 1, 2, 0}}, CycleCase{-1, {0, 1, 2, 0}}));

// New entries go to the back and old ones leave from the front. Ten entries fit without loss; the
// eleventh, number 10, pushes out number 0.
TEST_F(JobOutcome, TheCompletedListKeepsTheTenNewest) {
    using Done = DataHandler::CompleteLevel;
    const auto numbers = [](const std::vector<Done>& list) {
        std::vector<int> out;
        for (const Done& done : list) out.push_back(done.LevelNumber);
        return out;
    };
    std::vector<Done> list;
    for (int i = 0; i < 10; ++i) MyGameManager::AddCompleteLevel(list, {"job", i});
    EXPECT_EQ(numbers(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    MyGameManager::AddCompleteLevel(list, {"job", 10});
    EXPECT_EQ(numbers(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // A list read from elsewhere may already be too long: 12 entries and a new one make 13, so
    // three have to go at once. Dropping just one for each entry added would leave 12.
    std::vector<Done> foreign(12, Done{"old", 0});
    MyGameManager::AddCompleteLevel(foreign, {"new", 1});
    ASSERT_EQ(foreign.size(), 10u);
    EXPECT_EQ(foreign.back().LevelNumber, 1);
}

// Every way out of the pause, taken within its half second, keeps the sound on.
enum class PauseWayOut { Resume, MainMenu, Restart };
class PauseExit : public JobScene, public ::testing::WithParamInterface<PauseWayOut> {};

// The sound is due to stop half a second after pausing. Each way out is taken at 0.2 s and the
// check comes at 0.65 s, when a pause that had not been cancelled would have taken effect.
TEST_P(PauseExit, CancelsThePendingAudioPause) {
    game->Pasue();
    Wait(0.2f);
    switch (GetParam()) {
        case PauseWayOut::Resume: game->Resume(); break;
        case PauseWayOut::MainMenu: game->MainMenu(); break;
        case PauseWayOut::Restart: game->Restart(); break;
    }
    Wait(0.45f);
    EXPECT_FALSE(platform::AudioListener::pause());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseExit,
                         ::testing::Values(PauseWayOut::Resume, PauseWayOut::MainMenu, PauseWayOut::Restart));

// The damaged-save notice and the pause each hold the pop-up queue; closing one, in either
// order, leaves the other's hold in place.
TEST_F(JobOutcome, EachPanelReleasesOnlyItsOwnHoldOnThePopUpQueue) {
    auto* notice = Find("GameManagers")->GetComponent<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    // Both orders are run on the same objects, so the second round also shows that the first left
    // no hold behind. If the hold were a single flag, the first panel to close would let queued
    // pop-ups appear over the other.
    for (const bool noticeFirst : {true, false}) {
        notice->Show("The save file could not be read.");
        game->Pasue();
        if (noticeFirst) notice->Close(); else game->Resume();
        EXPECT_TRUE(popUps->ScreenOn) << "notice closed first: " << noticeFirst;
        if (noticeFirst) game->Resume(); else notice->Close();
        EXPECT_FALSE(popUps->ScreenOn) << "notice closed first: " << noticeFirst;
    }
    game->Pasue();
    // Called with no queued panel open, as a button of such a panel would: it may release the
    // queue's own hold, but not the one the pause has.
    popUps->OffScreen();  // a queued panel's button
    EXPECT_TRUE(popUps->ScreenOn) << "the pause is still up";
    game->Resume();
}

// A main menu that cannot be read must not leave the player on the loading screen.
TEST_F(JobOutcome, AMainMenuThatCannotLoadBringsThePlayerBackToTheGameWithAMessage) {
    // The path is shared by the whole program, so the old one is kept and put back, or later tests
    // would find no scenes. It is put back before the fatal check on the banner, which would
    // otherwise leave the test with the wrong path.
    const std::filesystem::path assets = platform::Paths::streamingAssetsPath();
    platform::Paths::SetStreamingAssetsPath(folder.path());  // a folder without scenes
    game->Pasue();
    Click(Find("GameManagers/Hud/PausePn/Menu/Buttons/MenuButton"));
    EXPECT_TRUE(game->LoadingScreen->activeSelf());
    // The loading screen is up at once, but the load is only tried about a second later, so its
    // failure shows after this wait.
    Wait(1.1f);
    platform::Paths::SetStreamingAssetsPath(assets);
    EXPECT_FALSE(game->LoadingScreen->activeSelf());
    EXPECT_FALSE(ui->PausePn->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_FALSE(popUps->ScreenOn);
    ASSERT_TRUE(game->Banner->isShown());
    EXPECT_EQ(TextOn(game->Banner->Panel.get()),
              "The scene 'MainMenu' could not be opened. Back to the game.");
    Wait(4.f);
    EXPECT_FALSE(game->Banner->isShown());
}

// A window's load takes several frames: the game waits for it, and only one that fails brings the
// player back.
TEST_F(JobOutcome, LeavingWaitsForASteppedLoadAndComesBackOnlyWhenItFails) {
    // Loads are now spread over frames, so a call to load returns before its result is known. The
    // test first lets one fail and then lets one succeed, with the same game object.
    scenes.SetSteppedLoads(true, 0);
    const std::filesystem::path assets = platform::Paths::streamingAssetsPath();
    platform::Paths::SetStreamingAssetsPath(folder.path());  // no scenes yet
    game->MainMenu();
    Wait(1.2f);
    EXPECT_FALSE(scenes.loading());
    EXPECT_FALSE(game->LoadingScreen->activeSelf());
    ASSERT_TRUE(game->Banner->isShown());
    EXPECT_EQ(TextOn(game->Banner->Panel.get()), "The scene 'MainMenu' could not be opened. Back to the game.");

    // The second attempt finds a scene at the same path. Its four objects give the load enough to
    // do that it is still running in the four frames checked below.
    std::filesystem::create_directories(folder.path() / "scenes");
    std::ofstream(folder.path() / "scenes/MainMenu.json")
        << R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})";
    Wait(4.f);  // the banner goes
    game->MainMenu();
    Wait(1.f);
    // While the load runs, the game must neither hide the loading screen nor show the message: not
    // finished yet is a different state from failed.
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(scenes.loading()) << frame;
        EXPECT_TRUE(game->LoadingScreen->activeSelf()) << "still loading at frame " << frame;
        EXPECT_FALSE(game->Banner->isShown()) << frame;
        engine.Step(0.02f);
    }
    // Limited to ten frames, so a load that never ends makes the checks below fail and does not
    // hang the test.
    for (int frame = 0; frame < 10 && scenes.loading(); ++frame) engine.Step(0.02f);
    platform::Paths::SetStreamingAssetsPath(assets);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "MainMenu");
    // D is the last object in the file, so finding it shows that the load went through to the end.
    EXPECT_NE(platform::ObjectPath::Find("D"), nullptr);
}

TEST_F(JobOutcome, ThePauseSettingsOpenTheTouchLayoutAndGoBack) {
    game->Pasue();
    Click(Find("GameManagers/Hud/PausePn/Menu/Buttons/SettingsButton"));
    // The two panels are held by pointer because they are looked at again after being hidden. They
    // are checked in the hierarchy, since a panel can be active itself while a parent hides it.
    GameObject* settings = Find("GameManagers/Hud/PausePn/Settings");
    GameObject* layout = Find("GameManagers/Hud/PausePn/TouchLayout");
    ASSERT_TRUE(settings && layout);
    ASSERT_TRUE(settings->activeInHierarchy());
    Click(Find("GameManagers/Hud/PausePn/Settings/TouchControlsButton"));
    EXPECT_FALSE(settings->activeInHierarchy());
    EXPECT_TRUE(Find("GameManagers/Hud/PausePn/TouchLayout/Area")->activeInHierarchy());
    EXPECT_EQ(platform::Time::timeScale(), 0) << "the game stays paused behind it";
    // Reset must leave the layout panel open; only Done closes it and brings back the settings it
    // was opened from, not the pause menu.
    Click(Find("GameManagers/Hud/PausePn/TouchLayout/ResetButton"));
    Click(Find("GameManagers/Hud/PausePn/TouchLayout/DoneButton"));
    EXPECT_FALSE(layout->activeSelf());
    EXPECT_TRUE(settings->activeInHierarchy());
    Click(Find("GameManagers/Hud/PausePn/Settings/BackButton"));
    EXPECT_TRUE(Find("GameManagers/Hud/PausePn/Menu")->activeInHierarchy());
}

// Two panels block the key by different means: the failure panel stops the clock, the tools alert
// holds the pop-up screen. Checking only one of them would let the pause open over the other.
TEST_F(JobOutcome, ThePauseKeyDoesNothingOverAnotherModalPanel) {
    OfferAndAccept();
    game->LevelFailed(0);
    Wait(0.6f);
    ASSERT_TRUE(ui->LevelFailedPn->activeSelf());
    game->TogglePause();
    EXPECT_FALSE(ui->PausePn->activeSelf()) << "the failure panel has stopped the game";
    // The failure panel and its stopped clock are cleared by hand first, so that in the second
    // half nothing but the alert can block the key.
    ui->LevelFailedPn->SetActive(false);
    platform::Time::SetTimeScale(1);
    ui->ShowToolsAlert();
    game->TogglePause();
    EXPECT_FALSE(ui->PausePn->activeSelf()) << "the tools alert holds the screen";
}

// Unlike a failed exit from the pause, this one must not let the game run on: the job is lost, so
// the panel stays up with the clock at 0 and its restart button within reach, and the banner is
// shown as well.
TEST_F(JobOutcome, AMainMenuThatCannotLoadLeavesTheFailurePanelUpForARestart) {
    OfferAndAccept();
    game->LevelFailed(0);
    Wait(0.6f);
    const std::filesystem::path assets = platform::Paths::streamingAssetsPath();
    platform::Paths::SetStreamingAssetsPath(folder.path());  // a folder without scenes
    Click(Find("GameManagers/Hud/LevelFailedPn/MenuButton"));
    Wait(1.1f);
    platform::Paths::SetStreamingAssetsPath(assets);
    EXPECT_FALSE(game->LoadingScreen->activeSelf());
    EXPECT_TRUE(ui->LevelFailedPn->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_TRUE(game->Banner->isShown());
}

// A restart waits half a second where the main menu waits about one, hence the shorter wait. The
// message has no "Back to the game", because the player stays at the failure panel.
TEST_F(JobOutcome, ARestartThatCannotLoadLeavesTheFailurePanelUpAndSaysWhy) {
    OfferAndAccept();
    game->LevelFailed(0);
    Wait(0.6f);
    const std::filesystem::path assets = platform::Paths::streamingAssetsPath();
    platform::Paths::SetStreamingAssetsPath(folder.path());  // a folder without scenes
    Click(Find("GameManagers/Hud/LevelFailedPn/RestartButton"));
    Wait(0.6f);
    platform::Paths::SetStreamingAssetsPath(assets);
    // A load that fails leaves the current scene in place, so the fixture's objects used in the
    // next checks are still there.
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "JobFixture");
    EXPECT_FALSE(game->LoadingScreen->activeSelf());
    EXPECT_TRUE(ui->LevelFailedPn->activeSelf());
    EXPECT_EQ(TextOn(game->Banner->Panel.get()), "The scene 'Hollowmere' could not be opened.");
}

// Starts with the clock stopped, as it is when a panel's button calls this. Restart has to set it
// to 1 itself, or the new scene would begin frozen.
TEST_F(JobOutcome, RestartReloadsTheSceneHalfASecondLater) {
    platform::Time::SetTimeScale(0);
    game->Restart();
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_TRUE(game->LoadingScreen->activeSelf());
    // The load falls between the two waits: the old scene is still active at 0.4 s and the new one
    // at 0.6 s.
    Wait(0.4f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "JobFixture");
    Wait(0.2f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Hollowmere");
    // Asked through the static instance and not through the fixture's pointer, because the objects
    // of the fixture's scene went with it.
    EXPECT_NE(MyGameManager::instance, nullptr);
}

}  // namespace
}  // namespace jobtest

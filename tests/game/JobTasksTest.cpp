// Tasks of a running job: completion events, the check that opens shipping and the exit, the
// tick-off of a task's list entry.
#include "JobTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace jobtest {
namespace {

using JobTasks = JobScene;

// Walks job 0 through its tasks one at a time and looks at the exit after each step. The break
// task is left until last, so the exit has to stay shut with the three items taken.
TEST_F(JobTasks, TheExitOpensOnceEveryRequiredTaskIsDone) {
    OfferAndAccept();
    LevelManager::Level& house = job(0);
    TakeItem(0);
    TakeItem(1);
    EXPECT_EQ(CollectablesText(), "Found Collectables :<color=#FFBB00>2/4</color>");
    EXPECT_FALSE(levels->yesallcomplete);
    EXPECT_FALSE(levels->AllHouseTask) << "C is still open";
    TakeItem(2);
    EXPECT_FALSE(levels->yesallcomplete) << "the lamp is still whole";
    EXPECT_FALSE(house.HouseBoundryExit->activeSelf());

    // Read after the item tasks and just before the event, so the later difference of 40 is the
    // break task's reward alone.
    const float cash = record().GameCash;
    // 7 is the id the lamp's task waits for. The test does not call CheckAllTaskComplete here, so
    // the event has to run the check itself.
    levels->OnObjectDestroyEvent(7);
    EXPECT_TRUE(levels->yesallcomplete) << "the optional D is not needed";
    EXPECT_TRUE(levels->AllHouseTask);
    EXPECT_TRUE(house.HouseBoundryExit->activeSelf());
    EXPECT_FALSE(house.HouseBoundry->activeSelf());
    for (const auto& task : house.LevelTask)
        EXPECT_TRUE(task.TaskAlert->destroyRequested()) << task.TasksTitle << ": every alert entry goes";
    Wait(1.4f);
    EXPECT_FLOAT_EQ(record().GameCash, cash + 40) << "the break task pays";
}

TEST_F(JobTasks, BreakEventsPayTheirTaskEachTimeAndIgnoreOtherIds) {
    OfferAndAccept();
    const float cash = record().GameCash;
    // 3 is the index of the break task in LevelTask but not its id, so a lookup that mixed the two
    // up would complete the task here.
    levels->OnObjectDestroyEvent(3);
    EXPECT_FALSE(job(0).LevelTask[3].Complete);
    levels->OnObjectDestroyEvent(7);
    Wait(1.4f);
    levels->OnObjectDestroyEvent(7);
    Wait(1.4f);
    EXPECT_TRUE(job(0).LevelTask[3].Complete);
    // Two events with id 7 at 40 each make 80; the event with id 3 adds nothing.
    EXPECT_FLOAT_EQ(record().GameCash, cash + 80);
}

// A kill after the first job no longer leaves the exit shut: the death runs the check as every
// other completion does.
TEST_F(JobTasks, AKillThatFinishesALaterJobOpensItsExit) {
    // With StartGame off, GameLevels picks the job to offer, here index 1. The assertion on
    // CurrentLevel stops the test if another job came up.
    record().StartGame = false;
    record().GameLevels = 1;
    OfferAndAccept();
    ASSERT_EQ(levels->CurrentLevel, 1);
    TakeItem(0);
    EXPECT_FALSE(job(1).HouseBoundryExit->activeSelf());
    const float cash = record().GameCash;
    levels->EnemyDeathEvent();
    EXPECT_TRUE(levels->yesallcomplete);
    EXPECT_TRUE(job(1).HouseBoundryExit->activeSelf());
    Wait(1.4f);
    levels->EnemyDeathEvent();  // a second death pays the kill task again
    Wait(1.4f);
    // Two deaths at 60 each make 120.
    EXPECT_FLOAT_EQ(record().GameCash, cash + 120);
}

TEST_F(JobTasks, DeathsOutsideARunningJobPayNothing) {
    record().StartGame = false;
    record().GameLevels = 1;
    const float cash = record().GameCash;
    levels->EnemyDeathEvent();  // nothing offered yet
    levels->LoadLevel();
    levels->EnemyDeathEvent();  // offered, not accepted
    // Leaves time for a payment to reach the record, so cash paid by mistake would show in the
    // comparison.
    Wait(1.4f);
    EXPECT_FLOAT_EQ(record().GameCash, cash);
    EXPECT_FALSE(job(1).LevelTask[1].Complete);
}

TEST_F(JobTasks, AJobOfOnlyShippingTasksShowsItsDeliveryPointsAtOnce) {
    record().StartGame = false;
    record().GameLevels = 2;
    OfferAndAccept();
    // Nothing has been picked up at this point: the check alone must find that only shipping is
    // left and show the delivery point.
    levels->CheckAllTaskComplete();
    EXPECT_TRUE(inventory->shipPoint->activeSelf());
    EXPECT_FALSE(job(2).HouseBoundry->activeSelf());
    EXPECT_FALSE(job(2).HouseBoundryExit->activeSelf());
    EXPECT_FALSE(levels->shippingtask) << "set back once the points are shown";
    EXPECT_FALSE(levels->yesallcomplete);
    EXPECT_FALSE(levels->AllHouseTask) << "no house task was done";
    EXPECT_EQ(CollectablesText(), "Found Collectables :<color=#FFBB00>0/1</color>") << "G only";
}

TEST_F(JobTasks, ATickedOffTaskShowsItsDoneMarkEvenWhilePaused) {
    OfferAndAccept();
    LevelManager::LevelTask& lamp = job(0).LevelTask[3];
    GameObject* row = lamp.TaskObject.get();
    // A Ref rather than a raw pointer, because the entry is destroyed during the test and the Ref
    // then tests false.
    platform::Ref<GameObject> alert = lamp.TaskAlert;
    // The layout is updated by hand on each call, so the bounds reflect the scale the row has at
    // that moment.
    const auto left = [row] {
        Find("GameManagers/Hud")->GetComponent<platform::Canvas>()->UpdateLayout();
        return platform::RectTransform::Of(row->transform())->screenBounds().x;
    };
    const float restingLeft = left();
    // Wait steps real time, so with the time scale at 0 the row can only move if its animation
    // ignores game time.
    platform::Time::SetTimeScale(0);
    levels->OnObjectDestroyEvent(7);
    Wait(0.25f);
    EXPECT_GT(row->transform().localScale().x, 1.f);
    EXPECT_NEAR(left(), restingLeft, 0.5f) << "the entry grows to the right, never off the screen's edge";
    EXPECT_FALSE(row->GetChild(1)->activeSelf());
    Wait(0.35f);
    EXPECT_TRUE(row->GetChild(1)->activeSelf()) << "done mark";
    EXPECT_FALSE(row->GetChild(2)->activeSelf()) << "open mark";
    EXPECT_FALSE(alert) << "the task's alert entry is gone";
    Wait(2.2f);
    EXPECT_FLOAT_EQ(row->GetChild(1)->GetComponent<platform::Image>()->fillAmount, 1);
    EXPECT_FLOAT_EQ(row->transform().localScale().x, 1);
}

}  // namespace
}  // namespace jobtest

// A job played through the fixture town's house: the entry trigger marks the player inside and
// brings out the exit; the exit warns while required tasks are open and ends the job once they
// are done.
#include "HouseTestSupport.h"
#include "game/career/PopUpManager.h"

namespace housetest {
namespace {

class HouseJobTest : public TownScene {
protected:
    const Vector3 inside{0, 0, 17.4f};  // on the entry trigger, past the front door
    const Vector3 onExit{0, 0, 14.5f};  // on the exit trigger, outside it
    const Vector3 street{0, 0, 12.5f};  // clear of both

    void SetUp() override {
        TownScene::SetUp();
        AcceptJob();
        Swing("FrontDoor")->OpenCloseDoor(true);
        Wait(DoorAnimation::kSwingSeconds + 0.1f);
    }
    GameObject* alertPanel() const { return ui->AlertPn.get(); }
    void TakeAll(bool optionalToo = false) {
        for (LevelManager::LevelTask& task : levels->Levels[0].LevelTask)
            if (!task.Optional || optionalToo) task.Complete = true;
        levels->CheckAllTaskComplete();
    }
    void CrossExit() {
        PutPlayerAt(onExit);
        PutPlayerAt(street);
    }
};

TEST_F(HouseJobTest, ThePlayerEnteringTheHouseIsInsideAndTheExitAndLootAppear) {
    EXPECT_FALSE(levels->EnterInHouse);
    EXPECT_FALSE(Find("World/House/Job/Exit")->activeSelf());
    EXPECT_FALSE(Find("World/House/Job/Loot")->activeSelf()) << "the job hides its loose loot until then";
    PutPlayerAt(inside);
    EXPECT_TRUE(levels->EnterInHouse);
    EXPECT_TRUE(Find("World/House/Job/Exit")->activeSelf());
    EXPECT_TRUE(Find("World/House/Job/Loot")->activeSelf());
    EXPECT_FALSE(Find("World/House/Job/Entry")->activeSelf()) << "the entry trigger is spent";
}

TEST_F(HouseJobTest, TheExitWarnsWhileTasksAreOpenAtMostOnceInThreeSeconds) {
    PutPlayerAt(inside);
    CrossExit();
    ASSERT_TRUE(alertPanel()->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.f);
    Click(alertPanel()->Find("ContinueButton"));
    EXPECT_FALSE(alertPanel()->activeSelf());

    PutPlayerAt(inside);
    CrossExit();
    EXPECT_FALSE(alertPanel()->activeSelf()) << "within 3 s of the last warning";
    Wait(3);
    PutPlayerAt(inside);
    CrossExit();
    EXPECT_TRUE(alertPanel()->activeSelf()) << "every crossing warns once the 3 s are over";
    EXPECT_TRUE(Find("World/House/Job/Exit")->activeSelf()) << "the exit stays while it only warns";
    EXPECT_TRUE(levels->Levels[0].LevelInProgess);
}

TEST_F(HouseJobTest, TheExitEndsTheJobOnceTheRequiredTasksAreDoneWithoutTheOptionalOne) {
    PutPlayerAt(inside);
    TakeAll();
    ASSERT_TRUE(levels->yesallcomplete);
    GameObject* interior = Find("World/House/Interior");
    EXPECT_TRUE(interior->activeSelf());

    PutPlayerAt(onExit);
    EXPECT_FALSE(alertPanel()->activeSelf());
    EXPECT_FALSE(interior->activeSelf());
    EXPECT_FALSE(Find("World/House/Job/Exit")->activeSelf()) << "the job ends once";
    Wait(2.7f);  // the pop-up queue's turn, then the level-complete routine
    EXPECT_TRUE(game->LevelCompleteScreen->activeSelf());
    ASSERT_EQ(DataHandler::Instance->record().CompleteLevels.size(), 1u);
    EXPECT_FALSE(DataHandler::Instance->record().LevelInProgress);
}

}  // namespace
}  // namespace housetest

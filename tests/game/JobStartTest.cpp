// The job manager's start-up: a new game waits for the laptop, a saved game offers its job.
#include "JobTestSupport.h"
#include "game/career/NavmeshPathDraw.h"

namespace jobtest {
namespace {

using NewGameStart = JobScene;

TEST_F(NewGameStart, PlacesTheStartingWeaponsAndOffersNothingUntilTheLaptopIsPlaced) {
    GameObject* pistol = Find("World/House1/Pistol");
    EXPECT_TRUE(pistol->activeSelf());
    EXPECT_EQ(pistol->transform().position(), Find("World/House1/PistolSpot")->transform().position());
    EXPECT_EQ(inventory->calls, (std::vector<std::string>{"unlock Pistol hidden", "save Pistol at 4,1,2"}));
    Wait(6.f);
    EXPECT_TRUE(Entries(ui->Email).empty());

    levels->Startlevel();  // the laptop is put down
    Wait(2.9f);
    EXPECT_TRUE(Entries(ui->Email).empty());
    Wait(0.2f);
    EXPECT_EQ(Entries(ui->Email).size(), 1u);
    EXPECT_EQ(levels->CurrentLevel, 0);
    NavmeshPathDraw* line = game->GuideLine();
    EXPECT_TRUE(line->gameObject().activeSelf()) << "the very first job points the way home";
    EXPECT_EQ(line->destination, levels->HomeTarget->transform().position());
}

// A saved game at the player level of the parameter, its laptop placed, two jobs into the cycle.
class SavedGameStart : public JobScene, public ::testing::WithParamInterface<int> {
protected:
    void BeforeLoad() override {
        DataHandler::AllData saved;
        saved.PlaceLaptop = false;
        saved.StartGame = false;
        saved.GameLevels = 1;
        saved.Level = GetParam();
        ASSERT_TRUE(SaveFile::Save(folder.saveFile(), {saved}));
    }
};

TEST_P(SavedGameStart, OffersTheSavedJobFiveSecondsInWithTheToolsOpenFromLevelThree) {
    const bool open = GetParam() >= 3;
    ASSERT_FALSE(inventory->calls.empty());
    EXPECT_EQ(inventory->calls.front(), "AlreadyLaptopOn");
    EXPECT_EQ(inventory->tools->interactable, open);
    EXPECT_EQ(inventory->tools->gameObject().GetChild(0)->activeSelf(), !open) << "the lock";
    Wait(4.5f);  // 0.2 s of real time, then 5 s of game time
    EXPECT_TRUE(Entries(ui->Email).empty());
    Wait(0.2f);
    ASSERT_EQ(Entries(ui->Email).size(), 1u);
    EXPECT_EQ(levels->CurrentLevel, 1);
    EXPECT_FALSE(game->GuideLine()->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(PlayerLevels, SavedGameStart, ::testing::Values(2, 3));

}  // namespace
}  // namespace jobtest

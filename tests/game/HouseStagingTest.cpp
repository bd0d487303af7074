// The job's set piece in the fixture town: a guard asleep on his bed stands in for the enemy until
// he wakes, by timer or when hurt; every acceptance stages it afresh.
#include "HouseTestSupport.h"
#include "game/career/DummyPlayerHealth.h"
#include "game/career/OnEnableLevel.h"
#include "platform/anim/Animator.h"
#include "platform/npc/NpcAgent.h"

namespace housetest {
namespace {

// Starts every test with the job accepted, and therefore staged: the sleeper lies in view, the
// guard is hidden, and the wake timer is not yet running.
class StagingTest : public TownScene {
protected:
    OnEnableLevel* level = nullptr;
    GameObject* guard = nullptr;
    GameObject* sleeper = nullptr;

    void SetUp() override {
        TownScene::SetUp();
        AcceptJob();
        level = On<OnEnableLevel>("World/House/Job");
        guard = Find("World/House/Job/Guard");
        sleeper = Find("World/House/Job/SleepingGuard");
        ASSERT_TRUE(level && guard && sleeper);
    }
    std::string SleeperState() const {
        return std::string(sleeper->GetComponent<platform::Animator>()->GetCurrentStateName());
    }
    platform::NpcAgent* agent() const { return guard->GetComponent<platform::NpcAgent>(); }
};

TEST_F(StagingTest, AcceptingTheJobLaysTheGuardAsleepWithHisWakingSelfHiddenBesideTheBed) {
    EXPECT_TRUE(level->InProgress);
    EXPECT_TRUE(sleeper->activeSelf());
    EXPECT_FALSE(guard->activeSelf());
    EXPECT_EQ(guard->transform().localPosition(), level->pos2);
    EXPECT_NEAR(guard->transform().localEulerAngles().y, 90, 0.01f);
    EXPECT_EQ(SleeperState(), "Sleep");
}

TEST_F(StagingTest, TurnOnAIWakesHimAfterFourMinutesAndTheGuardTakesOverHalfASecondAfterHeIsUp) {
    level->TurnOnAI();
    // InProgress is what allows a timer to start. The first call clears it, so the second finds
    // nothing to do.
    EXPECT_FALSE(level->InProgress);
    level->TurnOnAI();  // a second trigger starts no second timer
    // Stops one second short of waking; the next wait ends 0.2 s after it, and the one after that
    // 0.2 s after he is up.
    Wait(OnEnableLevel::kWakeDelay - 1);
    EXPECT_EQ(SleeperState(), "Sleep");
    Wait(1.2f);
    EXPECT_EQ(SleeperState(), "GetUp");
    EXPECT_TRUE(sleeper->activeSelf());
    Wait(OnEnableLevel::kGetUpSeconds);
    EXPECT_FALSE(sleeper->activeSelf());
    ASSERT_TRUE(guard->activeSelf());
    // Without a blow his health would be full whether or not the AI was reset. The blow makes the
    // reset, which comes within the next 0.6 s, visible.
    agent()->Damage(30, platform::NpcAttackerKind::NonAiTarget, nullptr, 0, false);
    Wait(0.6f);
    EXPECT_EQ(agent()->currentHealth(), agent()->health) << "his AI was reset as he took over";
}

TEST_F(StagingTest, HurtToFortyOrLessHeWakesAtOnceAndFurtherBlowsDoNothingMore) {
    auto* health = sleeper->GetComponent<DummyPlayerHealth>();
    level->TurnOnAI();
    // Leaves 100 - 55 = 45, just above the limit. The 5 taken later bring it to exactly 40, which
    // already wakes him.
    health->deductHealth(55);
    Wait(kDt);
    EXPECT_EQ(health->health, 45);
    EXPECT_FALSE(health->dead);
    EXPECT_EQ(SleeperState(), "Sleep");

    health->deductHealth(5);
    // Checked before any frame runs: deductHealth sets the flag itself, while the animation needs
    // the frames that follow.
    EXPECT_TRUE(health->dead);
    Wait(kDt * 2);
    EXPECT_EQ(SleeperState(), "GetUp") << "the four-minute timer gave way";
    // Remembers the waking routine now running. A further blow that began the waking again would
    // put another handle in `co`.
    const platform::RoutineHandle wake = level->co;
    health->deductHealth(30);
    EXPECT_EQ(level->co, wake);
    Wait(OnEnableLevel::kGetUpSeconds + 0.1f);
    EXPECT_TRUE(guard->activeSelf());
    // Long enough for the four-minute timer to have run out, had it still been going.
    Wait(OnEnableLevel::kWakeDelay);
    EXPECT_TRUE(guard->activeSelf()) << "the old timer does not stage him a second time";
    EXPECT_FALSE(sleeper->activeSelf());
}

TEST_F(StagingTest, ShowingTheJobAgainStagesItAfreshAndAJobWithoutATimerResetsItsEnemy) {
    auto* health = sleeper->GetComponent<DummyPlayerHealth>();
    // Leaves 30, so he wakes without TurnOnAI ever having been called.
    health->deductHealth(70);
    Wait(OnEnableLevel::kGetUpSeconds + 1);
    ASSERT_TRUE(guard->activeSelf());
    guard->transform().SetLocalPosition({3, 0.1f, -2});

    GameObject* job = Find("World/House/Job");
    // Staging happens when the job becomes active, so hiding and showing it does the same as
    // accepting it again.
    job->SetActive(false);
    job->SetActive(true);
    EXPECT_TRUE(sleeper->activeSelf());
    EXPECT_FALSE(guard->activeSelf());
    EXPECT_EQ(guard->transform().localPosition(), level->pos2);
    EXPECT_EQ(health->health, DummyPlayerHealth::kFullHealth);
    EXPECT_FALSE(health->dead);
    EXPECT_EQ(SleeperState(), "Sleep") << "his animation starts over";

    // No timer: the enemy stands from the start and has its AI reset 1 s after the job shows.
    level->AI = false;
    level->pos2 = Vector3(0);
    job->SetActive(false);
    guard->SetActive(true);
    job->SetActive(true);
    // Struck as soon as the job shows, then looked at after 0.8 s and 1.2 s, on either side of the
    // one-second reset.
    agent()->Damage(30, platform::NpcAttackerKind::NonAiTarget, nullptr, 0, false);
    Wait(OnEnableLevel::kResetDelay - 0.2f);
    EXPECT_LT(agent()->currentHealth(), agent()->health);
    Wait(0.4f);
    EXPECT_EQ(agent()->currentHealth(), agent()->health);
}

TEST_F(StagingTest, AnEnemyWithNoFigureToStandInForItIsPutBackInItsPlaceAwake) {
    level->AI = false;
    level->Dummy = {};
    // Hidden by hand, since nothing refers to him any more; the check below shows that staging
    // leaves him so.
    sleeper->SetActive(false);
    GameObject* job = Find("World/House/Job");
    job->SetActive(false);
    guard->transform().SetLocalPosition({3, 0.1f, -2});
    // The guard has been hidden since the job was accepted, so finding him active afterwards is
    // the work of this staging.
    job->SetActive(true);
    EXPECT_TRUE(guard->activeSelf()) << "hidden, nothing would ever show him";
    EXPECT_EQ(guard->transform().localPosition(), level->pos2);
    EXPECT_NEAR(guard->transform().localEulerAngles().y, 90, 0.01f);
    EXPECT_FALSE(sleeper->activeSelf());
    agent()->Damage(30, platform::NpcAttackerKind::NonAiTarget, nullptr, 0, false);
    Wait(OnEnableLevel::kResetDelay + 0.2f);
    EXPECT_EQ(agent()->currentHealth(), agent()->health) << "and his AI reset";
}

}  // namespace
}  // namespace housetest

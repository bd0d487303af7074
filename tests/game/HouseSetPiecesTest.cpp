// The small set-piece components of a house: a turning obstacle, a delayed clean-up, and an exit
// made of several triggers under one parent.
#include "HouseTestSupport.h"
#include "game/career/DestroyWithDelay.h"
#include "game/career/ShowAlert.h"
#include "game/career/moveObstacle.h"
#include "platform/physics/BoxCollider.h"

namespace housetest {
namespace {

using SetPiecesTest = TownScene;

TEST_F(SetPiecesTest, AnObstacleTurnsAboutItsOwnUpAxisBySpeedDegreesASecondOfGameTime) {
    GameObject* fan = GameObject::Create("Fan");
    fan->transform().SetEulerAngles({0, 0, 90});  // its own up now points along the world's -x
    fan->AddComponent<moveObstacle>()->speed = 30;
    Wait(1);
    const Vector3 turnedUp = fan->transform().up();
    EXPECT_NEAR(turnedUp.x, -1, 1e-3f) << "the axis it turns about stays put";
    const Vector3 forward = fan->transform().forward();
    // The turn lies in the world's y-z plane, so the angle is read from those two parts of
    // forward; the factor turns radians into degrees. The tolerance of 1.5 is what one 50 ms frame
    // adds at 30 degrees a second.
    EXPECT_NEAR(std::atan2(forward.y, forward.z) * 57.29578f, 30, 1.5f);
    // Wait still steps real time, so an obstacle that ignored the time scale would reach 60
    // degrees here.
    platform::Time::SetTimeScale(0);
    Wait(1);
    EXPECT_NEAR(std::atan2(fan->transform().forward().y, fan->transform().forward().z) * 57.29578f, 30, 1.5f);
}

TEST_F(SetPiecesTest, ADelayedCleanUpRemovesItsObjectAfterItsDelayInGameTime) {
    GameObject* spent = GameObject::Create("Spent");
    spent->AddComponent<DestroyWithDelay>()->m_Delay = 2;
    // Reads as false once the object is destroyed, which a plain pointer could not tell.
    const platform::Ref<GameObject> handle(spent);
    Wait(1.9f);
    EXPECT_TRUE(handle);
    Wait(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(SetPiecesTest, AnExitOfSeveralTriggersGoesAwayWholeWhenTheJobEnds) {
    AcceptJob();
    for (LevelManager::LevelTask& task : levels->Levels[0].LevelTask) task.Complete = true;
    levels->CheckAllTaskComplete();
    GameObject* exit = GameObject::Create("BackExit", Find("World/House"));
    exit->AddComponent<ShowAlert>()->House = house;
    GameObject* part = GameObject::Create("Yard", exit);
    part->AddComponent<platform::BoxCollider>()->isTrigger = true;
    part->AddComponent<ShowAlert>()->House = house;
    part->GetComponent<ShowAlert>()->OnTriggerEnter(*player->GetComponent<platform::Collider>());
    EXPECT_FALSE(exit->activeSelf());
    // The part keeps its own active flag; it is out of play because its parent is off. Had the
    // trigger hidden only itself, the parent would still be active.
    EXPECT_TRUE(part->activeSelf());
}

}  // namespace
}  // namespace housetest

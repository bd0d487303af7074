// Houses and doors in the fixture town: the job's locks, a door's swing, its refusal while locked,
// and paths through a door that stands open.
#include "HouseTestSupport.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "game/career/ShakeTween.h"
#include "game/career/closeDoor.h"
#include "platform/input/ControlNames.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace housetest {
namespace {

using DoorsTest = TownScene;

TEST_F(DoorsTest, EveryDoorStartsShutAndLockedAndTheJobUnlocksOnlyTheFrontDoor) {
    EXPECT_TRUE(house->Lock);
    for (const char* name : {"FrontDoor", "BackDoor"}) {
        EXPECT_TRUE(Door(name)->DoorLocked) << name;
        EXPECT_TRUE(Swing(name)->CloseState) << name;
        EXPECT_NEAR(Yaw(Door(name)), 0, 0.01f) << name;
    }
    AcceptJob();
    // The house's flag and the doors' flags are separate: the house now counts as unlocked while
    // its back door is still locked.
    EXPECT_FALSE(house->Lock);
    EXPECT_FALSE(Door("FrontDoor")->DoorLocked);
    EXPECT_TRUE(Door("BackDoor")->DoorLocked);
}

TEST_F(DoorsTest, ThePlayerInteractingSwingsTheDoorOpenOverItsSwingTimeAndShutAgain) {
    AcceptJob();
    InteractiveObject* door = Door("FrontDoor");
    PutPlayerAt({0, 0, 14.8f});  // before the door, facing it
    input.PressButton(platform::controls::kInteract);
    // Two frames for the button press to reach the door, so that the half swing below is measured
    // from about its start.
    Wait(kDt * 2);
    Wait(DoorAnimation::kSwingSeconds / 2);
    const float halfway = Yaw(door);
    // Angles read from 0 to 360, so a door opening to -95 degrees passes down from 360 to 265.
    // Between 270 and 355 it has turned at least 5 degrees and has not yet arrived.
    EXPECT_GT(halfway, 270.f);
    EXPECT_LT(halfway, 355.f);
    Wait(DoorAnimation::kSwingSeconds);
    EXPECT_NEAR(Yaw(door), 265, 0.01f);
    EXPECT_FALSE(Swing("FrontDoor")->CloseState);

    // Calls the door directly, without the control or the player's aim; the same call that opened
    // it now shuts it.
    door->OnInteractionStart(nullptr);
    Wait(DoorAnimation::kSwingSeconds + 0.1f);
    // Brings the angle into -180 to 180 before comparing, since a shut door may read just under
    // 360: 359.995 becomes 179.995 after the remainder, then -0.005.
    EXPECT_NEAR(std::fmod(Yaw(door) + 180.f, 360.f) - 180.f, 0, 0.01f);
    EXPECT_TRUE(Swing("FrontDoor")->CloseState);
}

TEST_F(DoorsTest, ALockedDoorTriedByThePlayerSaysLockedForOneSecondAndShakesTheCamera) {
    AcceptJob();
    InteractiveObject* door = Door("BackDoor");
    std::vector<std::string> shown;
    // Added after the job is accepted, so it records only the texts announced from the try
    // onwards.
    door->InteractionText.AddChangeListener([&shown](const std::string& text) { shown.push_back(text); });
    platform::Camera* camera = game->PlayerCamera.get();
    ASSERT_NE(camera, nullptr);
    auto* physicsHandler = camera->GetComponent<Varnholt::CameraPhysicsHandler>();
    auto* shake = camera->GetComponent<ShakeTween>();
    ASSERT_TRUE(physicsHandler && shake);

    door->OnInteractionStart(nullptr);
    Wait(kDt);
    EXPECT_EQ(door->InteractionText.Val(), "Locked");
    EXPECT_FALSE(physicsHandler->enabled()) << "the handler would overwrite the shake";
    EXPECT_TRUE(shake->IsShaking());
    // The checks fall 0.55 s and 1.05 s after the try: first the shake is over but the text
    // remains, then the text's one second is over as well.
    Wait(0.5f);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_TRUE(physicsHandler->enabled()) << "the authored shake gives the camera back when it ends";
    EXPECT_EQ(door->InteractionText.Val(), "Locked");
    Wait(0.5f);
    EXPECT_EQ(door->InteractionText.Val(), "Door");
    EXPECT_EQ(shown, std::vector<std::string>{"Locked"}) << "going back to \"Door\" tells no one";
    EXPECT_NEAR(Yaw(door), 0, 0.01f);
    EXPECT_TRUE(Swing("BackDoor")->CloseState);
}

TEST_F(DoorsTest, ALockedDoorMovedByTheHouseOrACloseTriggerStaysWhereItIs) {
    AcceptJob();
    InteractiveObject* door = Door("FrontDoor");
    Swing("FrontDoor")->OpenCloseDoor(true);
    Wait(DoorAnimation::kSwingSeconds + 0.1f);
    // Sets the flag on a door that stands open, which is the state the house and the trigger must
    // both leave alone.
    door->DoorLocked = true;

    // The first argument says whether the doors end up locked, the second whether they are to
    // open, so despite its name this call locks.
    house->UnlockAllHouse(true, false);
    Wait(DoorAnimation::kSwingSeconds + 0.1f);
    EXPECT_NEAR(Yaw(door), 265, 0.01f);

    GameObject* trigger = GameObject::Create("CloseBehind");
    auto* closer = trigger->AddComponent<closeDoor>();
    closer->Door1 = Swing("FrontDoor");
    closer->Door2 = Swing("BackDoor");
    // The trigger's handler is called by hand, so the player need not walk anywhere; the player's
    // collider stands for whoever entered.
    closer->OnTriggerEnter(*player->GetComponent<platform::Collider>());
    Wait(DoorAnimation::kSwingSeconds + 0.1f);
    EXPECT_NEAR(Yaw(door), 265, 0.01f);
    EXPECT_EQ(door->InteractionText.Val(), "Door") << "only the player's try says Locked";

    // The same trigger now shuts the door, which shows that only the lock held it before.
    door->DoorLocked = false;
    closer->OnTriggerEnter(*player->GetComponent<platform::Collider>());
    Wait(DoorAnimation::kSwingSeconds + 0.1f);
    EXPECT_NEAR(std::fmod(Yaw(door) + 180.f, 360.f) - 180.f, 0, 0.01f) << "unlocked, it shuts";
}

TEST_F(DoorsTest, AShutDoorLockedAgainStillReadsShutSoThatTheNextTryOpensIt) {
    house->UnlockAllHouse(true, false);  // a later job locks the house it starts locked
    EXPECT_TRUE(Swing("FrontDoor")->CloseState);
    house->UnlockAll();
    // A try goes by CloseState. Had locking marked the shut door as open, this try would be spent
    // on shutting it, and only a second would open it.
    Door("FrontDoor")->OnInteractionStart(nullptr);
    Wait(DoorAnimation::kSwingSeconds + 0.1f);
    EXPECT_NEAR(Yaw(Door("FrontDoor")), 265, 0.01f) << "one try opens it";
}

TEST_F(DoorsTest, UnlockingEveryDoorWithDoorOpenOpensOnlyThoseNotLockedAtThatMoment) {
    // Locked doors: unlocked, still shut. Unlocked ones: swung open.
    house->UnlockAllHouse(false, true);
    Wait(DoorAnimation::kSwingSeconds + 0.1f);
    for (const char* name : {"FrontDoor", "BackDoor"}) {
        EXPECT_FALSE(Door(name)->DoorLocked) << name;
        EXPECT_TRUE(Door(name)->InteractionEnabled()) << name;
        EXPECT_NEAR(Yaw(Door(name)), 0, 0.01f) << name;
    }
    // The same call as before with another result, because each door's lock is looked at before it
    // is cleared. The first call found both locked and left them at 0; this one finds them
    // unlocked and swings them to 265.
    house->UnlockAllHouse(false, true);
    Wait(DoorAnimation::kSwingSeconds + 0.1f);
    for (const char* name : {"FrontDoor", "BackDoor"}) EXPECT_NEAR(Yaw(Door(name)), 265, 0.01f) << name;
}

// Where the path crosses the front wall's line (z 16), or NaN if it never does.
float CrossingOfFrontWall(const platform::NavMeshPath& path) {
    // Starts at the second corner, as each leg needs two. With fewer than two corners the result
    // is NaN, which fails both comparisons in the test below.
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vector3 a = path.corners[i - 1], b = path.corners[i];
        // A positive product means that both ends lie on the same side of the wall. A corner
        // exactly on the line gives 0 and counts as a crossing.
        if ((a.z - 16) * (b.z - 16) > 0) continue;
        const float t = (16 - a.z) / (b.z - a.z);
        return a.x + (b.x - a.x) * t;
    }
    return std::nanf("");
}

TEST_F(DoorsTest, AnOpenedDoorLetsPathsThroughItsDoorway) {
    const Vector3 street{0, 0, 12}, inside{2, 0, 21};
    platform::NavMeshPath path;
    // The return value is left unchecked, because having no path and having only a partial one are
    // both right here.
    platform::Navigation::CalculatePath(street, inside, path);
    EXPECT_NE(path.status, platform::NavMeshPathStatus::Complete) << "both doors shut the house";

    AcceptJob();
    Swing("FrontDoor")->OpenCloseDoor(true);
    Wait(DoorAnimation::kSwingSeconds + 0.3f);  // the swing, then the door at rest rebuilds its tiles
    ASSERT_TRUE(platform::Navigation::CalculatePath(street, inside, path));
    EXPECT_EQ(path.status, platform::NavMeshPathStatus::Complete);
    const float crossing = CrossingOfFrontWall(path);
    // The straight line from street to inside would cross z 16 at x 2 * 4 / 9 = 0.89, outside
    // these bounds, so the path has to bend to pass the doorway.
    EXPECT_GT(crossing, -0.7f);
    EXPECT_LT(crossing, 0.7f);
}

}  // namespace
}  // namespace housetest

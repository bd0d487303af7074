/*
 * Checks when trigger volumes report that something came in or went out. A zone without a body
 * stands at z 4 to 6 and bodies or a walking capsule pass through it, while probes on either side
 * append to the fixture's journal. The tests compare the whole journal, so a repeated, missing or
 * reordered event fails them. Tests that run several phases clear it in between, so that each
 * phase is judged alone.
 */
#include "Journal.h"
#include "PhysicsScene.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class TriggerTest : public PhysicsScene {
protected:
    Lines journal;
    GameObject* Zone() {
        GameObject* zone = Box("Zone", {0, 1, 5}, {4, 2, 2}, 0, true);
        zone->AddComponent<ContactProbe>(&journal, "zone");
        return zone;
    }
};

TEST_F(TriggerTest, FallingBodyEntersAndExitsOnce) {
    Zone();
    GameObject* ball = Ball("Ball", {0, 4, 5}, 0.25f);
    Body(ball);
    ball->AddComponent<ContactProbe>(&journal, "ball");
    engine.StepFrames(150, 0.02f);
    EXPECT_EQ(journal, (Lines{"zone:Enter(Ball)", "ball:Enter(Zone)", "zone:Exit(Ball)", "ball:Exit(Zone)"}));
    EXPECT_LT(ball->transform().position().y, -2.f) << "a trigger blocks nothing";
}

class WalkThrough : public Component {
public:
    explicit WalkThrough(Vector3 v) : velocity(v) {}
    // Scaling by the frame's duration makes the distance walked the same at each frame rate.
    void Update() override { GetComponent<CharacterController>()->Move(velocity * Time::deltaTime()); }
    Vector3 velocity;
};

TEST_F(TriggerTest, WalkingCapsuleEntersAndExitsOnceAtAnyFrameRate) {
    for (const float fps : {10.f, 60.f, 240.f}) {
        journal.clear();
        Floor();
        GameObject* zone = Zone();
        CharacterController* player = Player({0, 0.08f, 0});
        player->gameObject().SetTag("Player");
        player->gameObject().AddComponent<WalkThrough>(Vector3(0, 0, 2.5f));
        player->gameObject().AddComponent<ContactProbe>(&journal, "player");
        // Four seconds at 2.5 m/s cover about 10 m, well past the far face at z = 6. At 10 fps a
        // frame moves 0.25 m, at 240 fps about 0.01 m, and both must give one entry and one exit.
        engine.StepSeconds(4, 1 / fps);
        EXPECT_EQ(journal, (Lines{"zone:Enter(Player)", "player:Enter(Zone)", "zone:Exit(Player)",
                                  "player:Exit(Zone)"}))
            << fps << " fps";
        EXPECT_GT(Feet(*player).z, 7.f);
        // A zone left over from one round would write its own lines in the next. The last of these
        // calls takes whichever root is then first, so the floor must be that root.
        engine.DestroyImmediate(&player->gameObject());
        engine.DestroyImmediate(zone);
        engine.DestroyImmediate(engine.activeScene().roots().front().get());
    }
}

TEST_F(TriggerTest, KinematicBodyCountsAndStaticCollidersDoNot) {
    Zone();
    GameObject* door = Box("Door", {0, 1, 0}, {1, 1, 0.2f});
    Body(door)->SetIsKinematic(true);
    Box("Wall", {3, 1, 5}, {0.5f, 0.5f, 0.5f});  // static, inside the zone: no events
    engine.StepFrames(3, 0.02f);
    EXPECT_TRUE(journal.empty());
    door->transform().SetPosition({0, 1, 5});
    engine.StepFrames(3, 0.02f);
    door->transform().SetPosition({0, 1, 10});
    engine.StepFrames(3, 0.02f);
    // The door carries no probe, so only the zone's lines appear.
    EXPECT_EQ(journal, (Lines{"zone:Enter(Door)", "zone:Exit(Door)"}));
}

TEST_F(TriggerTest, OnlyLiveComponentsHearAndDisablingEndsThePairQuietly) {
    GameObject* zone = Zone();
    auto* muted = zone->AddComponent<ContactProbe>(&journal, "muted");
    muted->SetEnabled(false);
    GameObject* ball = Ball("Ball", {0, 1, 5}, 0.25f);
    // Without gravity the ball stays at the zone's centre, so activation alone decides what is
    // reported.
    Body(ball)->SetUseGravity(false);
    engine.StepFrames(2, 0.02f);
    EXPECT_EQ(journal, (Lines{"zone:Enter(Ball)"}));
    journal.clear();
    ball->SetActive(false);
    engine.StepFrames(2, 0.02f);
    EXPECT_TRUE(journal.empty()) << "leaving by deactivation is no exit";
    ball->SetActive(true);
    engine.StepFrames(2, 0.02f);
    EXPECT_EQ(journal, (Lines{"zone:Enter(Ball)"})) << "coming back inside is a new entry";
}

// The trigger sphere reaches 0.3 below the sensor and the solid box only 0.1. The fall therefore
// gives Enter before Hit, and the sensor comes to rest at 0.1, held by the box while the sphere
// sinks into the floor.
TEST_F(TriggerTest, TriggerOnABodyMovesWithIt) {
    Floor();
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform().SetPosition({0, 3, 0});
    Body(sensor);
    auto* sphere = sensor->AddComponent<SphereCollider>();
    sphere->radius = 0.3f;
    sphere->isTrigger = true;
    auto* solid = sensor->AddComponent<BoxCollider>();
    solid->size = {0.2f, 0.2f, 0.2f};
    sensor->AddComponent<ContactProbe>(&journal, "sensor");
    engine.StepFrames(100, 0.02f);
    EXPECT_NEAR(sensor->transform().position().y, 0.1f, 0.02f);
    EXPECT_EQ(journal, (Lines{"sensor:Enter(Floor)", "sensor:Hit(Floor)"}));
    EXPECT_EQ(sphere->attachedRigidbody(), sensor->GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace physics_test

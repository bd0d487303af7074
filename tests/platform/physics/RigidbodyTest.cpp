/*
 * Checks how rigid bodies move, collide and report their hits, by building small scenes and
 * running the engine in fixed steps of 0.02 s. Tests place balls and boxes through the fixture's
 * helpers, give some of them a body, step the engine, and compare positions and velocities with
 * values worked out by hand. Setup has to come before the Steps call that should show its effect.
 * Where events matter, probes write lines into a shared journal, so both their number and their
 * order are checked.
 */
#include "Journal.h"
#include "PhysicsScene.h"
#include "tests/support/AllocationCounter.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// Counts the hits it is told of, and nothing else.
class HitCounter : public platform::Component {
public:
    // Adds to two integers and builds no text, so the listener puts nothing on the heap while
    // allocations are being counted.
    void OnCollisionEnter(const platform::Collision& collision) override {
        ++hits;
        contacts += collision.contactCount();
    }
    int hits = 0, contacts = 0;
};

class RigidbodyTest : public PhysicsScene {
protected:
    // Fifty steps make one second; the expected values in these tests rest on that step length.
    void Steps(int n) { engine.StepFrames(n, 0.02f); }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndSettlesOnTheFloor) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f);
    Rigidbody* body = Body(ball);
    Steps(25);  // half a second of free fall
    // The exact fall after 0.5 s is 1.226 m, which gives 3.774. Adding gravity to the speed before
    // each move falls 9.81 * 0.0004 * 325 = 1.275 m instead, so the tolerance has to cover a
    // stepping error of about 0.05.
    EXPECT_NEAR(ball->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.06f);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 0.05f);
    Steps(200);
    // The floor's top is at y = 0, so the centre of a resting ball is one radius up.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body->velocity()), 0.f, 0.05f);
    Steps(200);
    EXPECT_TRUE(body->IsSleeping()) << "a body at rest goes to sleep";
}

TEST_F(RigidbodyTest, TransformMovesTeleportTheBodyAndKeepItsVelocity) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
    Rigidbody* body = Body(ball);
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Steps(1);
    ball->transform().SetPosition({10, 3, 0});
    Steps(50);
    // One second at 1 m/s from x = 10 gives 11. Had the move cleared the velocity, the ball would
    // still be at 10.
    EXPECT_NEAR(ball->transform().position().x, 11.f, 0.03f);
    EXPECT_NEAR(ball->transform().position().y, 3.f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.f, 1e-4f);
    body->MovePosition({-2, 0, 0});
    EXPECT_NEAR(body->position().x, -2.f, 1e-5f) << "MovePosition places the body at once";
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsNamed) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one 0.02 s step of a 2 kg body pushed by 10
    } cases[] = {{ForceMode::Force, 0.1f},
                 {ForceMode::Acceleration, 0.2f},
                 {ForceMode::Impulse, 5.f},
                 {ForceMode::VelocityChange, 10.f}};
    // With dt = 0.02 and mass 2: Force gives 10 * 0.02 / 2 = 0.1, Acceleration leaves out the mass
    // (0.2), Impulse leaves out the time (10 / 2 = 5), and VelocityChange leaves out both (10).
    for (const Case& c : cases) {
        GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
        Rigidbody* body = Body(ball, 2);
        body->SetUseGravity(false);
        body->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        // This push adds 0.1 of its own. If the first one were still acting, the Force case would
        // reach 0.3 instead of 0.2.
        body->AddForce({10, 0, 0}, ForceMode::Force);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected + 0.1f, 1e-3f) << "forces last one step";
        // The next case starts a ball at the same place, so this one must be gone or the two would
        // overlap and push each other.
        engine.DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, TorqueForceAtPositionAndConstraints) {
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
    Rigidbody* spinning = Body(a);
    spinning->SetUseGravity(false);
    // The arm (1, 0, 0) crossed with the push (0, 0, 1) gives a torque of (0, -1, 0), hence the
    // negative spin about y. The push also moves the centre at the full 1 m/s, as the body's mass
    // is 1.
    spinning->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(spinning->velocity().z, 1.f, 1e-3f);
    EXPECT_LT(spinning->angularVelocity().y, -0.5f) << "a push off-centre spins the body";

    GameObject* b = Box("B", {5, 0, 0}, {1, 1, 1});
    Rigidbody* pinned = Body(b);
    pinned->SetUseGravity(false);
    pinned->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    // Along the free z axis, 3 m/s for 0.2 s covers 0.6 m, past the 0.5 checked below; the x part
    // and the torque must vanish.
    pinned->AddForce({5, 0, 3}, ForceMode::VelocityChange);
    pinned->AddTorque({0, 4, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(b->transform().position().x, 5.f, 1e-5f);
    EXPECT_GT(b->transform().position().z, 0.5f);
    EXPECT_NEAR(glm::length(pinned->angularVelocity()), 0.f, 1e-5f);
}

TEST_F(RigidbodyTest, DragAndMaximumSpin) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
    Rigidbody* body = Body(ball);
    body->SetUseGravity(false);
    body->SetDrag(1);
    body->SetVelocity({1, 0, 0});
    body->SetAngularVelocity({0, 50, 0});
    Steps(50);
    // Drag divides the speed by 1 + 1 * 0.02 in each step, leaving about 0.3715 after 50. The
    // smooth decay exp(-1) = 0.3679 would miss the tolerance, so this pins the formula itself.
    EXPECT_NEAR(body->velocity().x, std::pow(1 / 1.02f, 50.f), 1e-3f);
    EXPECT_LE(glm::length(body->angularVelocity()), body->maxAngularVelocity() + 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionPushesBodiesInRangeAwayAndUp) {
    Rigidbody* near = Body(Ball("Near", {1, 0, 0}, 0.25f));
    Rigidbody* far = Body(Ball("Far", {3, 0, 0}, 0.25f));
    for (Rigidbody* body : {near, far}) {
        body->SetUseGravity(false);
        // Arguments are strength 10, centre, radius 2 and upwards modifier 1. The far ball's
        // nearest point is 2.75 from the centre, so it is out of reach even when measured to its
        // surface.
        body->AddExplosionForce(10, {0, 0, 0}, 2, 1, ForceMode::Impulse);
    }
    Steps(1);
    EXPECT_GT(near->velocity().x, 1.f);
    EXPECT_GT(near->velocity().y, 1.f) << "the upwards modifier lifts";
    // The modifier lowers the apparent centre by 1, so the push runs along (1, 1, 0) and x gets
    // sqrt(0.5) of it: 5 * 0.707 = 3.54.
    EXPECT_NEAR(near->velocity().x, 5.f * std::sqrt(0.5f), 0.05f) << "half strength at half the radius";
    EXPECT_EQ(far->velocity(), Vector3(0)) << "out of range";
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndCarryOthers) {
    GameObject* platform = Box("Platform", {0, 0, 0}, {4, 0.5f, 4});
    Rigidbody* kinematic = Body(platform);
    kinematic->SetIsKinematic(true);
    GameObject* crate = Box("Crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    Body(crate);
    Steps(100);
    EXPECT_NEAR(platform->transform().position().y, 0.f, 1e-5f) << "no gravity on a kinematic body";
    // The platform's top is at 0.25 and the crate is 0.25 from centre to base, so it rests at 0.5.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    kinematic->AddForce({0, 100, 0}, ForceMode::Impulse);
    for (int i = 1; i <= 100; ++i) {  // a lift: rises 2 m in 2 s
        platform->transform().SetPosition({0, i * 0.02f, 0});
        Steps(1);
    }
    // The lift has stopped; these steps let the crate settle before its height is compared.
    Steps(20);
    EXPECT_NEAR(platform->transform().position().y, 2.f, 1e-5f);
    EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.05f);
    kinematic->SetIsKinematic(false);
    Steps(5);
    EXPECT_LT(platform->transform().position().y, 2.f) << "dynamic again: it falls";
}

TEST_F(RigidbodyTest, CollisionEnterReportsOnceWithRelativeVelocityAndContacts) {
    Lines journal;
    GameObject* floor = Floor();
    auto* floorProbe = floor->AddComponent<ContactProbe>(&journal, "floor");
    GameObject* ball = Ball("Ball", {0, 1.75f, 0}, 0.5f);
    Body(ball);
    auto* ballProbe = ball->AddComponent<ContactProbe>(&journal, "ball");
    Steps(100);
    EXPECT_EQ(journal, (Lines{"ball:Hit(Floor)", "floor:Hit(Ball)"})) << "once, resting contact adds nothing";
    const Collision& hit = ballProbe->last;
    // The ball drops 1.75 - 0.5 = 1.25 m and lands at about 4.95 m/s. Each side is told the
    // other's velocity minus its own, so the ball reads a positive y and the floor the negative of
    // it.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.25f), 0.3f)
        << "the floor comes up at the ball";
    ASSERT_GT(hit.contactCount(), 0);
    // The normal points towards the object being told: up for the ball, down for the floor.
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.f, 0.02f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, ball->GetComponent<Collider>());
    // The floor has a collider but no body, so the ball's report carries none.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(floorProbe->last.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
    EXPECT_EQ(floorProbe->last.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(floorProbe->last.GetContact(0).normal.y, -1.f, 1e-3f);
}

TEST_F(RigidbodyTest, ChildCollidersReportToTheirObjectAndToTheBodyObject) {
    Lines journal;
    Floor();
    GameObject* cart = GameObject::Create("Cart");
    cart->transform().SetPosition({0, 2, 0});
    Body(cart);
    cart->AddComponent<ContactProbe>(&journal, "cart");
    GameObject* wheel = GameObject::Create("Wheel", cart);
    wheel->transform().SetLocalPosition({0, -0.5f, 0});
    wheel->AddComponent<SphereCollider>()->radius = 0.25f;
    wheel->AddComponent<ContactProbe>(&journal, "wheel");
    Steps(100);
    // The wheel has the collider and the cart has the body. One touch reaches both, the collider's
    // own object first.
    EXPECT_EQ(journal, (Lines{"wheel:Hit(Floor)", "cart:Hit(Floor)"}));
    // The wheel hangs 0.5 below the cart and has a radius of 0.25, which adds up to 0.75.
    EXPECT_NEAR(cart->transform().position().y, 0.75f, 0.02f) << "the compound rests on its child";
}

TEST_F(RigidbodyTest, LayerRulesAndIgnoredPairsLetBodiesPass) {
    GameObject* floor = Floor();
    GameObject* ghost = Ball("Ghost", {0, 1, 0}, 0.25f, 9);
    Body(ghost);
    GameObject* crate = Ball("Crate", {2, 1, 0}, 0.25f);
    Body(crate);
    Physics::IgnoreLayerCollision(9, 0);
    Physics::IgnoreCollision(*crate->GetComponent<Collider>(), *floor->GetComponent<Collider>());
    // Set as (9, 0) and read as (0, 9): the order of a pair must not matter, for layers or for
    // colliders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(*floor->GetComponent<Collider>(), *crate->GetComponent<Collider>()));
    Steps(50);
    EXPECT_LT(ghost->transform().position().y, -1.f);
    EXPECT_LT(crate->transform().position().y, -1.f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit))
        << "layer rules are about contacts, not queries";
}

// Casings from a pool land on the floor with every shot: a step that reports a new hit allocates
// nothing once warm.
TEST_F(RigidbodyTest, NewHitsAreReportedWithoutAllocatingOnceWarm) {
    Floor();
    GameObject* ball = Ball("Casing", {0, 1, 0}, 0.1f);
    Body(ball);
    auto* counter = ball->AddComponent<HitCounter>();
    // Lifting the ball ends its contact with the floor, so the next landing counts as new. From
    // 0.5 m at 3 m/s downwards, 15 steps are enough to land.
    auto drop = [&] {
        ball->transform().SetPosition({0, 0.5f, 0});
        ball->GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
        Steps(15);
    };
    drop();  // warm-up: the lists have their room
    drop();
    const int warmHits = counter->hits;
    const long before = AllocationCounter::Count();
    for (int i = 0; i < 5; ++i) drop();
    EXPECT_EQ(AllocationCounter::Count() - before, 0) << "allocations in five landings";
    EXPECT_GE(counter->hits - warmHits, 5) << "each landing is a new hit";
    EXPECT_GT(counter->contacts, 0);
}

}  // namespace
}  // namespace physics_test

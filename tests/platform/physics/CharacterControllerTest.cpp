/*
 * Drives a CharacterController through small scenes and checks where its feet end up, which
 * CollisionFlags Move returns and which surface normals are reported. Walk attaches a Walker,
 * whose Update calls Move once a frame, so a test steps the engine and then reads the position and
 * the recorded flags. Some tests call Move directly to check a single displacement. Expected
 * resting places are the face of the obstacle less the capsule's radius and its skinWidth, because
 * the capsule keeps that gap.
 */
#include "PhysicsScene.h"

namespace physics_test {
namespace {

// Drives a controller as the player's movement does: walk velocity while grounded with a constant
// push down of 1 m per frame, gravity while airborne. Records each frame's flags.
class Walker : public Component, public ControllerColliderHitListener {
public:
    // Metres per second; a test may change it between steps to steer the same walker.
    Vector3 walk{0};
    float verticalSpeed = 0;
    // One entry per Update, so flags.back() belongs to the latest frame.
    std::vector<int> flags;
    // One entry per reported hit, so a frame may add several or none, and indices do not line up
    // with flags.
    std::vector<Vector3> normals;

    // The grounded state is read before Move, so it picks this frame's motion from the outcome of
    // earlier moves.
    void Update() override {
        auto* controller = GetComponent<CharacterController>();
        const float dt = Time::deltaTime();
        Vector3 motion = walk * dt;
        if (controller->isGrounded()) {
            verticalSpeed = 0;
            // A distance, not a speed: it is not scaled by dt, so the push is 1 m at 10 fps and at
            // 240 fps alike.
            motion.y = -1;
        } else {
            // The speed changes before it is used, so the first airborne frame already falls: at
            // 60 fps it reaches 0.33 m/s and moves about 0.0056 m.
            verticalSpeed -= 20 * dt;
            motion.y = verticalSpeed * dt;
        }
        flags.push_back(controller->Move(motion));
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { normals.push_back(hit.normal); }
};

class ControllerTest : public PhysicsScene {
protected:
    // The walker goes with the controller's object, so the returned pointer must not be used once
    // that object is destroyed.
    Walker* Walk(CharacterController* controller, const Vector3& velocity) {
        auto* walker = controller->gameObject().AddComponent<Walker>();
        walker->walk = velocity;
        return walker;
    }
    // Stairs up along +z from z = 1: `count` steps of `rise` and `run`.
    void Stairs(int count, float rise, float run) {
        // Each step is a solid block from y 0 up to its top, which leaves no gap beneath. With 6
        // steps of 0.3 by 0.4, the first has its top at 0.3 and covers z 1 to 1.4; the last has
        // its top at 1.8 and starts at z 3.
        for (int i = 0; i < count; ++i) {
            const float top = rise * (i + 1);
            const float depth = i + 1 == count ? 20 : run;  // a long landing at the top
            Box("Step" + std::to_string(i), {0, top / 2, 1 + run * i + depth / 2}, {4, top, depth});
        }
    }
    // A ramp rising along +z from z = 1 at `degrees`, long enough to climb 3 m.
    void Ramp(float degrees) {
        // The 2 m on top of the climbing length is slack. At 30 degrees the length is 3 / 0.5 + 2
        // = 8 m, which rises 4 m.
        const float length = 3 / std::sin(glm::radians(degrees)) + 2;
        GameObject* ramp = Box("Ramp", {0, 0, 0}, {4, 0.2f, length});
        ramp->transform().SetRotation(math::Euler(-degrees, 0, 0));
        // Lay the ramp's top surface through (0, 0, 1).
        const Vector3 up = ramp->transform().up(), forward = ramp->transform().forward();
        // Half the 0.2 m thickness is taken off along up, so the surface and not the box's middle
        // passes through the point. Half a metre of ramp lies before that point, sunk below the
        // floor, so the capsule meets no front edge.
        ramp->transform().SetPosition(Vector3(0, 0, 1) - up * 0.1f + forward * (length / 2 - 0.5f));
        // Box synced the ramp at its first pose; without a second sync, queries could still see it
        // there.
        Physics::SyncTransforms();
    }
};

TEST_F(ControllerTest, StaysOnTheFloorAtAnyFrameRate) {
    Floor();
    for (const float fps : {10.f, 60.f, 240.f}) {
        CharacterController* player = Player({0, 0.5f, 0});
        Walker* walker = Walk(player, {1.5f, 0, 2});
        engine.StepSeconds(3, 1 / fps);
        EXPECT_NEAR(Feet(*player).y, player->skinWidth, 0.02f) << fps << " fps: skinWidth above the floor";
        EXPECT_TRUE(player->isGrounded()) << fps;
        // The first half of the frames covers the 0.5 m drop and is left out; from then on no
        // frame may lose the ground.
        const size_t last = walker->flags.size();
        for (size_t i = last / 2; i < last; ++i)
            ASSERT_TRUE(walker->flags[i] & CollisionFlags::Below) << fps << " frame " << i;
        EXPECT_NEAR(player->velocity().z, 2.f, 0.01f) << fps;
        // The 1 m push of each frame must not show up here, since the floor stops it.
        EXPECT_NEAR(player->velocity().y, 0.f, 0.01f) << fps;
        // The next frame rate starts from the same place, so the old capsule has to be out of the
        // way.
        engine.DestroyImmediate(&player->gameObject());
    }
}

TEST_F(ControllerTest, NeverTunnelsThroughAThinFloorOrWallAtTenFps) {
    Box("Thin", {0, -0.01f, 0}, {10, 0.02f, 10});
    Box("Pane", {0, 1, 4}, {10, 3, 0.02f});
    CharacterController* player = Player({0, 30, 0});
    Walker* walker = Walk(player, {0, 0, 0});
    // At 0.1 s a frame the fall after n frames is 0.1 * n * (n + 1) m, so the 30 m are used up in
    // the 17th frame, at 34 m/s.
    engine.StepSeconds(3, 0.1f);  // lands at over 30 m/s: 3 m a frame onto a 2 cm floor
    EXPECT_NEAR(Feet(*player).y, player->skinWidth, 0.02f);
    EXPECT_TRUE(player->isGrounded());
    walker->walk = {0, 0, 40};  // 4 m a frame toward a 2 cm pane
    engine.StepSeconds(2, 0.1f);
    EXPECT_NEAR(Feet(*player).y, player->skinWidth, 0.02f);
    // The pane's near face is at 4 - 0.01; the capsule's axis stops a radius and a skin before it.
    EXPECT_NEAR(Feet(*player).z, 4.f - 0.01f - 0.5f - player->skinWidth, 0.02f);
}

TEST_F(ControllerTest, ReportsBelowOnLandingAndAboveUnderACeiling) {
    Floor();
    Box("Ceiling", {0, 3, 0}, {4, 0.2f, 4});  // underside at 2.9
    CharacterController* player = Player({0, 0.6f, 0});
    Walker* walker = Walk(player, {0, 0, 0});
    engine.StepFrames(30, 1 / 60.f);
    ASSERT_FALSE(walker->flags.empty());
    EXPECT_EQ(walker->flags.front() & CollisionFlags::Below, 0) << "still falling";
    const auto landing = std::find_if(walker->flags.begin(), walker->flags.end(),
                                      [](int f) { return f & CollisionFlags::Below; });
    ASSERT_NE(landing, walker->flags.end());
    // After n frames the fall is about 0.0028 * n * (n + 1) m, or 0.58 m at n = 14, which covers
    // the 0.6 m less the skin.
    EXPECT_LT(landing - walker->flags.begin(), 15);

    // Called without stepping the engine, so the checks below see the effect of this one move. The
    // head starts near 2.1 and the ceiling is at 2.9, so most of the 2 m is cut off.
    const int up = player->Move({0, 2, 0});
    EXPECT_TRUE(up & CollisionFlags::Above);
    EXPECT_FALSE(up & CollisionFlags::Below);
    EXPECT_NEAR(Feet(*player).y + 2, 2.9f - player->skinWidth, 0.02f) << "stops skinWidth under the ceiling";
    ASSERT_FALSE(walker->normals.empty());
    EXPECT_NEAR(walker->normals.back().y, -1.f, 1e-3f) << "the ceiling's normal was reported";
}

// The same climb is run at two frame rates, since at 10 fps a frame covers 0.25 m of the 0.4 m
// run, and at 60 fps only about 0.04 m.
TEST_F(ControllerTest, ClimbsStairsOfTheStepOffsetAndStopsAtTallerSteps) {
    Floor();
    Stairs(6, 0.3f, 0.4f);  // top at 1.8 m
    for (const float fps : {10.f, 60.f}) {
        CharacterController* player = Player({0, 0.08f, 0});
        Walk(player, {0, 0, 2.5f});
        engine.StepSeconds(3, 1 / fps);
        EXPECT_NEAR(Feet(*player).y, 1.8f + player->skinWidth, 0.03f) << fps << " fps";
        EXPECT_GT(Feet(*player).z, 3.4f) << fps;
        engine.DestroyImmediate(&player->gameObject());
    }
    Box("Ledge", {6, 0.25f, 3}, {2, 0.5f, 2});  // 0.5 m: taller than the step offset
    CharacterController* blocked = Player({6, 0.08f, 0});
    Walker* walker = Walk(blocked, {0, 0, 2.5f});
    engine.StepSeconds(3, 1 / 60.f);
    EXPECT_NEAR(Feet(*blocked).y, 0.08f, 0.01f);
    // The ledge's face is at z 2. The axis may stop anywhere from a radius before it to a skin
    // further back, so the skin may be used up but the face not entered.
    EXPECT_GT(Feet(*blocked).z, 2 - 0.5f - blocked->skinWidth - 0.03f) << "walked up to the ledge";
    EXPECT_LE(Feet(*blocked).z, 2 - 0.5f + 1e-3f) << "and no further";
    // Walking forward and being pushed down happen in one Move, so both bits are expected in the
    // same frame.
    EXPECT_TRUE(walker->flags.back() & CollisionFlags::Sides);
    EXPECT_TRUE(walker->flags.back() & CollisionFlags::Below);
}

TEST_F(ControllerTest, WalksThroughADoorwayLowerThanItsHeightPlusTheStepOffset) {
    Floor();
    // A 1.8 m capsule under a 2.1 m lintel: lifted by its 0.35 m step offset it would not fit.
    Box("Left", {-1.2f, 1.5f, 3}, {1, 3, 0.2f});
    Box("Right", {1.2f, 1.5f, 3}, {1, 3, 0.2f});
    // The underside is at 2.55 - 0.45 = 2.1. Standing, the head is at 0.08 + 1.8 = 1.88; lifted by
    // the step offset it would be at 2.23.
    Box("Lintel", {0, 2.55f, 3}, {1.4f, 0.9f, 0.2f});
    CharacterController* player = Player({0, 0.08f, 0});
    player->height = 1.8f;
    player->radius = 0.35f;
    player->center = {0, 0.9f, 0};
    player->stepOffset = 0.35f;
    Walk(player, {0, 0, 2.5f});
    engine.StepSeconds(3, 1 / 60.f);
    EXPECT_GT(Feet(*player).z, 5.f) << "through the doorway";
    EXPECT_NEAR(Feet(*player).y, 0.08f, 0.05f);
}

TEST_F(ControllerTest, SlidesAlongWallsAndRestsInCornersWithoutJitter) {
    Floor();
    Box("WallZ", {0, 1.5f, 3}, {10, 3, 0.5f});  // face at z 2.75
    Box("WallX", {3, 1.5f, 0}, {0.5f, 3, 10});  // face at x 2.75
    CharacterController* player = Player({0, 0.08f, 0});
    Walker* walker = Walk(player, {-2, 0, 2});  // into WallZ at 45 degrees, away from WallX
    engine.StepSeconds(1.5f, 1 / 60.f);
    // At 2 m/s the wall is reached after about 1.1 s, so the last part of the run is spent
    // sliding.
    EXPECT_NEAR(Feet(*player).z, 2.75f - 0.5f - player->skinWidth, 0.02f);
    EXPECT_NEAR(Feet(*player).x, -3.f, 0.01f) << "kept moving along the wall";
    EXPECT_TRUE(walker->flags.back() & CollisionFlags::Sides);

    walker->walk = {4, 0, 2};  // into the corner
    engine.StepSeconds(3, 1 / 60.f);
    // Crossing from x -3 takes about 1.3 s of the 3, so by now the capsule has long been pressed
    // into both walls.
    const Vector3 rest = Feet(*player);
    for (const float gap : {2.75f - 0.5f - rest.x, 2.75f - 0.5f - rest.z}) {  // up against both walls
        EXPECT_GT(gap, 0.f);
        EXPECT_LT(gap, player->skinWidth + 0.01f);
    }
    // The walker goes on pushing into the corner; drifting by a millimetre from the resting place
    // counts as jitter.
    for (int i = 0; i < 30; ++i) {
        engine.Step(1 / 60.f);
        ASSERT_LT(glm::length(Feet(*player) - rest), 1e-3f) << "frame " << i;
    }
}

TEST_F(ControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    Floor();
    Ramp(30);
    CharacterController* gentle = Player({0, 0.08f, 0});
    Walk(gentle, {0, 0, 2.5f});
    engine.StepSeconds(2, 1 / 60.f);
    EXPECT_GT(Feet(*gentle).y, 1.f);
    EXPECT_TRUE(gentle->isGrounded());
    engine.DestroyImmediate(&gentle->gameObject());
    // The ramp is the last root only because the player, created after it, has just been
    // destroyed. Swapping these two lines would remove the wrong object.
    engine.DestroyImmediate(engine.activeScene().roots().back().get());

    for (const float fps : {10.f, 60.f}) {
        Ramp(60);
        CharacterController* steep = Player({0, 0.08f, 0});
        Walk(steep, {0, 0, 2.5f});
        engine.StepSeconds(3, 1 / fps);
        // Half a metre leaves room for what stepping up can gain at the foot of the ramp.
        EXPECT_LT(Feet(*steep).y, 0.5f) << fps << " fps: no higher than a step";
        engine.DestroyImmediate(&steep->gameObject());
        engine.DestroyImmediate(engine.activeScene().roots().back().get());
    }
}

TEST_F(ControllerTest, FreesItselfWhenAMoveStartsInsideGeometry) {
    Floor();
    Box("Crate", {0, 1, 0.8f}, {1, 2, 1});  // the capsule's front half is inside it
    CharacterController* player = Player({0, 0.08f, 0});
    player->Move({0, -0.01f, 0});
    // The crate's near face is at z 0.3 and the radius is 0.5, so the axis must be pushed back
    // from 0 to about -0.2.
    EXPECT_LT(Feet(*player).z, 0.3f - 0.5f + 0.01f);
    EXPECT_GT(Feet(*player).y, 0.f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast(Feet(*player) + Vector3(0, 1, 0), 0.49f, {0, 1, 0}, hit, 0.01f));
}

TEST_F(ControllerTest, HeightAndCentreChangeAtRunTime) {
    Floor();
    Box("Beam", {0, 1.75f, 2}, {4, 0.5f, 0.5f});  // underside at 1.5
    CharacterController* player = Player({0, 0.08f, 0});
    Walker* walker = Walk(player, {0, 0, 2});
    engine.StepSeconds(2, 1 / 60.f);
    EXPECT_LT(Feet(*player).z, 1.5f) << "standing, the beam stops it";
    player->height = 1;
    // Height and centre change together: the capsule's bottom is centre minus half the height, 0.5
    // - 0.5 = 0, so the feet stay at the object's origin. With the old centre the short capsule
    // would hang 0.5 m up.
    player->center = {0, 0.5f, 0};
    engine.StepSeconds(2, 1 / 60.f);
    EXPECT_GT(Feet(*player).z, 3.f) << "crouched, it passes under";
    RaycastHit hit;
    // The player is past the beam by now, so a ray from 3 m above its feet meets the capsule's own
    // top first.
    ASSERT_TRUE(Physics::Raycast(Feet(*player) + Vector3(0, 3, 0), {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, Feet(*player).y + 1, 0.01f) << "queries see the lower capsule";
    (void)walker;
}

TEST_F(ControllerTest, PushesLightBodiesAndIsStoppedByHeavyOnes) {
    Floor();
    GameObject* light = Box("Light", {-2, 0.25f, 2}, {0.5f, 0.5f, 0.5f});
    Body(light, 5);
    GameObject* heavy = Box("Heavy", {2, 0.5f, 2}, {1, 1, 1});
    Body(heavy, 500);
    // Lets both boxes settle before the players are created.
    engine.StepFrames(20, 1 / 50.f);
    CharacterController* a = Player({-2, 0.08f, 0});
    CharacterController* b = Player({2, 0.08f, 0});
    Walk(a, {0, 0, 2});
    Walk(b, {0, 0, 2});
    engine.StepSeconds(2, 1 / 50.f);
    // The player covers up to 4 m in 2 s, which puts its front at 4.5; the box must have been
    // carried ahead of it.
    EXPECT_GT(light->transform().position().z, 4.f);
    EXPECT_LT(heavy->transform().position().z, 2.2f);
    EXPECT_LT(Feet(*b).z, 2.f - 0.5f);
}

TEST_F(ControllerTest, ReportsTheSurfacesItTouches) {
    Floor();
    Box("Wall", {0, 1.5f, 2}, {4, 3, 0.5f});
    CharacterController* player = Player({0, 0.08f, 0});
    Walker* walker = Walk(player, {0, 0, 3});
    engine.StepSeconds(1, 1 / 60.f);
    // True if some reported normal lies within a millimetre of n, whatever frame it came from.
    const auto has = [&](const Vector3& n) {
        return std::any_of(walker->normals.begin(), walker->normals.end(),
                           [&](const Vector3& m) { return glm::length(m - n) < 1e-3f; });
    };
    EXPECT_TRUE(has({0, 1, 0})) << "the floor";
    EXPECT_TRUE(has({0, 0, -1})) << "the wall";
}

}  // namespace
}  // namespace physics_test

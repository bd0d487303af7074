// The controller's move solver on plain frame data, and the controller's promise that moving
// allocates nothing once it is warmed up.
#include "PhysicsScene.h"
#include "platform/physics/CharacterMoveSolver.h"
#include "tests/support/AllocationCounter.h"

namespace physics_test {
namespace {

// Calls the solver directly, so a test chooses the start, motion, time step and grounded state
// itself. The controller supplies the capsule's dimensions, while the start is given as the
// capsule's centre and not its feet.
class MoveSolverTest : public PhysicsScene {
protected:
    // A 2 m ledge whose edge runs along z = 2, and, for `stepDown`, a step 0.2 m lower beyond it.
    void Ledge(bool stepDown) {
        // The tops are at 2 for the ledge, 1.8 for the step and 0 for the ground, so without the
        // step the edge is a 2 m drop.
        Box("Ledge", {0, 1, 0}, {4, 2, 4});
        if (stepDown) Box("Step", {0, 0.9f, 3}, {4, 1.8f, 2});
        Box("Below", {0, -0.5f, 0}, {60, 1, 60});
    }
    CharacterController* Capsule() {
        CharacterController* controller = Player({0, 2.08f, 0});
        controller->radius = 0.35f;
        controller->height = 1.8f;
        controller->center = {0, 0.9f, 0};
        return controller;
    }
    CharacterMoveSolver::Result Solve(const CharacterController& controller, const Vector3& centre,
                                      const Vector3& motion, float dt, bool grounded) {
        // The solver fills the fixture's hits, which a test can read after the call to see what
        // was touched.
        CharacterMoveSolver solver(controller, physics, hits);
        return solver.Move({centre, motion, dt, grounded});
    }
    std::vector<CharacterSweepHit> hits;
};

TEST_F(MoveSolverTest, PressedOnTheGroundItFollowsASmallStepDownAndLetsGoAtADrop) {
    struct Case {
        const char* name;
        bool stepDown;
        float axisPastEdge;  // metres beyond the ledge's edge
        float push;          // metres pressed down this frame
        bool grounded;       // after the move
        float drop;          // of the capsule's centre
    };
    // What counts is the ground under the axis, not under the rim: with a radius of 0.35, a
    // capsule 0.05 or 0.3 past the edge still overlaps the ledge, yet it must let go while keeping
    // its height.
    const Case cases[] = {
        {"on the top, pressed hard", false, -0.5f, 1, true, 0},
        {"on the top, pressed lightly", false, -0.5f, 0.01f, true, 0},
        {"axis just past the edge of a drop", false, 0.05f, 1, false, 0},
        {"rim still under the capsule", false, 0.3f, 1, false, 0},
        {"over a step down", true, 0.2f, 1, true, -1},  // -1: down toward the step
        {"over a step down, pressed lightly", true, 0.2f, 0.01f, true, -1},
    };
    for (const Case& c : cases) {
        Ledge(c.stepDown);
        CharacterController* controller = Capsule();
        // A resting pose: the feet are one skin above the ledge's top, and the centre is half of
        // the 1.8 m height above them.
        const Vector3 centre(0, 2 + controller->skinWidth + 0.9f, 2 + c.axisPastEdge);
        const CharacterMoveSolver::Result r = Solve(*controller, centre, {0, -c.push, 0}, 1 / 60.f, true);
        EXPECT_EQ((r.flags & CollisionFlags::Below) != 0, c.grounded) << c.name;
        // Only the sign of drop is used; -1 is a marker, not a distance. The step is 0.2 m down,
        // so the result must lie between 0.01 and 0.3 m lower. In the lightly pressed case that is
        // more than the 0.01 m push, so the capsule has to be drawn down to the step.
        if (c.drop < 0) {
            EXPECT_LT(r.centre.y, centre.y - 0.01f) << c.name;
            EXPECT_GT(r.centre.y, centre.y - 0.3f) << c.name << ": no lower than the step";
        } else {
            EXPECT_NEAR(r.centre.y, centre.y, 0.01f) << c.name << ": keeps its height";
        }
        // Each case builds its own ledge and capsule. Destroying a root shortens the list, so the
        // first one is taken until none are left.
        while (!engine.activeScene().roots().empty())
            engine.DestroyImmediate(engine.activeScene().roots().front().get());
    }
}

TEST_F(MoveSolverTest, TheTimeStepScalesOnlyTheVelocity) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    CharacterController* controller = Capsule();
    const Vector3 centre(0, controller->skinWidth + 0.9f, 0);
    const Vector3 motion(0.1f, -0.2f, 0.05f);
    const CharacterMoveSolver::Result fast = Solve(*controller, centre, motion, 1 / 60.f, true);
    const CharacterMoveSolver::Result slow = Solve(*controller, centre, motion, 1 / 30.f, true);
    // Compared exactly, because the path must depend on the motion alone and not on the time step.
    EXPECT_EQ(fast.centre, slow.centre);
    EXPECT_EQ(fast.flags, slow.flags);
    EXPECT_TRUE(fast.flags & CollisionFlags::Below);
    EXPECT_NEAR(fast.velocity.x, 6, 1e-3f) << "0.1 m in a sixtieth of a second";
    EXPECT_NEAR(slow.velocity.x, 3, 1e-3f);
    // The 0.2 m downward part is blocked, so velocity comes from the distance really covered.
    EXPECT_NEAR(fast.velocity.y, 0, 1e-3f) << "stays on the floor";
    EXPECT_FALSE(hits.empty()) << "the floor was touched";
    // A zero time step must give zero velocity, not a division by zero.
    EXPECT_EQ(Solve(*controller, centre, motion, 0, true).velocity, Vector3(0)) << "no time, no velocity";
}

TEST_F(MoveSolverTest, WalkingRoundARoomAllocatesNothingOnceWarmedUp) {
    Floor();
    Box("Wall", {0, 1.5f, 4}, {10, 3, 0.3f});
    // Blocks standing on the floor with tops at 0.2, 0.4, 0.6 and 0.8, so the walk meets steps as
    // well as a wall.
    for (int i = 0; i < 4; ++i)
        Box("Step" + std::to_string(i), {3, 0.1f * (i + 1), -2 + 0.4f * i}, {2, 0.2f * (i + 1), 0.4f});
    CharacterController* controller = Player({0, 0.08f, 0});
    // Only counts, because a listener that stored its hits would add allocations of its own to the
    // measurement.
    struct Listener : Component, ControllerColliderHitListener {
        int touches = 0;
        void OnControllerColliderHit(const ControllerColliderHit&) override { ++touches; }
    };
    auto* listener = controller->gameObject().AddComponent<Listener>();
    engine.Step(1 / 60.f);
    // Taking the first frame number lets the second call carry on along the same curve, at frame
    // 60.
    auto walk = [&](int frames, int start) {
        for (int i = start; i < start + frames; ++i) {
            // Unhindered, x swings 0.06 / 0.02 = 3 m to either side. The factor 1.3 gives z
            // another period, so the path is not a plain circle.
            const float angle = 0.02f * static_cast<float>(i);
            const Vector3 motion(std::cos(angle) * 0.06f, controller->isGrounded() ? -1.f : -0.05f,
                                 std::sin(angle * 1.3f) * 0.06f);
            controller->Move(motion);
        }
    };
    walk(60, 0);
    // Read after the 60 warm-up moves, so buffers that grew during them are not counted.
    const long before = AllocationCounter::Count();
    walk(600, 60);
    EXPECT_EQ(AllocationCounter::Count() - before, 0) << "allocations in 600 moves";
    // Guards against a zero that comes from moving through empty air.
    EXPECT_GT(listener->touches, 600) << "the moves did touch the floor and the walls";
}

}  // namespace
}  // namespace physics_test

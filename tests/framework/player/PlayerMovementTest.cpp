/*
 * Steps the player through scenes built from boxes, one frame of kDt at a time, and checks speed,
 * height, grounding and events against numbers worked out by hand. A test places its geometry
 * first, then spawns the player with JSON settings, wakes it and lets it settle; input and
 * activities come after that. Input stays as set until the next push, so a test sets it once and
 * lets time run. Tables whose cases need a fresh player destroy the whole scene between cases. The
 * wanted velocity and the capsule's real one are read separately, since a collision can make them
 * differ.
 */
#include <cmath>

#include "PlayerTestSupport.h"

namespace player_test {
namespace {

class MovementTest : public PlayerFixture {
protected:
    // The floor has to exist before the player wakes, because waking already places the player on
    // the ground below it. The JSON names only the settings a test changes. On return the player
    // is at rest and may jump at once.
    void Stand(const std::string& fields = "{}") {
        Floor();
        SpawnPlayer({0, 0, 0}, fields);
        Wake();
        Settle();
        Seconds(0.3f);  // past the jump timer of the first landing
    }
    // The value holds until the next call, so stopping the player takes an explicit Push(0, 0).
    void Push(float x, float y) { player->MoveInput.Set({x, y}); }
    const Vector3& Desired() const { return movement->DesiredVelocityLocal(); }
    // Leaves out y, so a jump or a fall does not count as speed over the ground.
    float HorizontalSpeed() const { return glm::length(Vector2(Desired().x, Desired().z)); }
    // A frame in which the height may change again.
    void WaitOutTransition() { Seconds(0.5f); }
    // Removes everything, for the next case of a table.
    void Clear() {
        // Takes the front root anew on every pass, because each destruction changes the list. The
        // player goes too, so the fixture's pointers to it and its parts must not be used until
        // the next spawn.
        while (!engine.activeScene().roots().empty())
            engine.DestroyImmediate(engine.activeScene().roots().front().get());
    }
};

TEST_F(MovementTest, SpawnsOnTheGroundBelowAndSettlesGrounded) {
    Floor();
    SpawnPlayer({0, 1.5f, 0});
    Wake();
    // Checked before any frame has run: waking alone moves the feet from 1.5 m down to 0.08 m, and
    // settling then brings them to the skin width.
    EXPECT_NEAR(Feet().y, 0.08f, 1e-3f) << "placed just above the ray's hit";
    Settle();
    EXPECT_TRUE(player->IsGrounded.Val());
    EXPECT_NEAR(Feet().y, controller->skinWidth, 0.02f);
    EXPECT_FLOAT_EQ(movement->DefaultHeight(), 1.8f);
}

TEST_F(MovementTest, TargetSpeedFollowsTheDirectionOfTheInput) {
    Stand(R"({"m_CoreMovement": {"ForwardSpeed": 3, "BackSpeed": 2, "SideSpeed": 2.5}})");
    struct Case {
        Vector2 input;
        Vector3 expected;
    };
    // Each axis of a normalised diagonal. With a side speed of 2.5 that is 2.5 * 0.707 = 1.77 on x
    // and on z, which together make 2.5 again, so a diagonal is no faster than a straight push.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 1}, {0, 0, 3}},                // forward
        {{0, -1}, {0, 0, -2}},              // back
        {{1, 0}, {2.5f, 0, 0}},             // side
        {{1, 1}, {2.5f * d, 0, 2.5f * d}},  // diagonal forward: side speed, normalised
        {{-1, -1}, {-2 * d, 0, -2 * d}},    // any backward part: back speed
        {{0, 0.5f}, {0, 0, 1.5f}},          // half a push, half the speed
    };
    // The cases share one player, so each starts at the speed the previous one reached.
    for (const Case& c : cases) {
        Push(c.input.x, c.input.y);
        // At 5 per second the remaining difference shrinks to about e^-10 of itself in two
        // seconds, far below the 0.01 tolerance.
        Seconds(2);
        EXPECT_NEAR(Desired().x, c.expected.x, 0.01f) << c.input.x << "," << c.input.y;
        EXPECT_NEAR(Desired().z, c.expected.z, 0.01f) << c.input.x << "," << c.input.y;
        EXPECT_TRUE(player->IsGrounded.Val());
    }
    Push(0, 1);
    Seconds(1);
    // Compares the real velocity of the capsule, where the loop above looked only at the wanted
    // one.
    EXPECT_NEAR(glm::length(player->Velocity.Val()), 3, 0.05f) << "the capsule moves as asked on flat ground";
}

TEST_F(MovementTest, AcceleratesAndDampsAtTheirRates) {
    Stand();
    Push(0, 1);
    Frames(1);
    // From rest the gap to the target is the full 2.5 m/s, and one frame closes 5 * kDt of it. A
    // frame of 0.02 s would give 0.25 m/s.
    EXPECT_NEAR(Desired().z, 2.5f * 5 * kDt, 1e-4f) << "Acceleration 5 per second toward the target";
    Seconds(2);
    const float cruising = Desired().z;
    Push(0, 0);
    Frames(1);
    // The same kind of step toward zero, at the damping rate: a frame of 0.02 s would leave 84 %
    // of the cruising speed.
    EXPECT_NEAR(Desired().z, cruising * (1 - 8 * kDt), 1e-4f) << "Damping 8 per second toward rest";
    Seconds(1);
    EXPECT_LT(Desired().z, 0.01f);
}

TEST_F(MovementTest, JumpsAtTheSpeedOfItsHeightAndLandsWithAnImpact) {
    Stand();
    // No impact speed is negative, so -1 means that no landing has been reported yet.
    float impact = -1;
    int landings = 0;
    // Writes through pointers, so the results reach the locals here. Those locals must stay alive
    // for as long as the player can still land.
    struct Probe {
        float* impact;
        int* landings;
        void operator()(float v) const {
            *impact = v;
            ++*landings;
        }
    };
    player->FallImpact.AddListener(Probe{&impact, &landings});
    ASSERT_TRUE(player->Jump.TryStart(false));
    // The speed that gravity of 20 uses up over a rise of 1 m: v = sqrt(2 * g * h) = sqrt(40) =
    // 6.32. It is there as soon as TryStart returns, before a frame has run.
    EXPECT_NEAR(Desired().y, std::sqrt(2 * 20.f * 1), 1e-4f);
    EXPECT_NEAR(Desired().y, 6.32f, 0.01f);
    const float start = Feet().y;
    float peak = start;
    // Ends on the landing itself, so the checks below see the player in that very frame. A flight
    // takes about 2 * 6.32 / 20 = 0.63 s; the 120 frames only keep a player that fails to land
    // from hanging the test.
    for (int i = 0; i < 120 && landings == 0; ++i) {
        engine.Step(kDt);
        peak = std::max(peak, Feet().y);
    }
    EXPECT_EQ(landings, 1);
    // The tolerance leaves room for motion in whole frames, which does not hit the exact top of
    // the curve.
    EXPECT_NEAR(peak - start, 1.0f, 0.08f) << "JumpHeight 1 m";
    EXPECT_NEAR(impact, 6.32f, 0.5f) << "lands about as fast as it left";
    EXPECT_FALSE(player->Jump.Active()) << "landing ends the jump";
    EXPECT_FALSE(player->Jump.TryStart(false)) << "a second jump within 0.3 s of landing is refused";
    Seconds(0.35f);
    EXPECT_TRUE(player->Jump.TryStart(false));
}

// Air control steers; it never takes the player faster than it left the ground (or than the input
// asks for), and a landing keeps that speed instead of sticking.
TEST_F(MovementTest, AirControlNeverOutrunsTheTakeOffAndALandingKeepsTheSpeed) {
    struct Case {
        const char* name;
        Vector2 groundInput;
        bool run;
        Vector2 airInput;
        float cap;      // the most the horizontal speed may reach in the air
        float atLeast;  // what air control reaches in the air
    };
    const Case cases[] = {
        {"standing jump, walking", {0, 1}, false, {0, 1}, 2.5f, 2.4f},
        {"running jump", {0, 1}, true, {0, 1}, 4.5f, 4.4f},
        {"jump from rest, pushed in the air", {0, 0}, false, {0, 1}, 2.5f, 0.3f},
        {"walking jump, steered sideways", {0, 1}, false, {1, 0}, 2.5f, 2.3f},
    };
    for (const Case& c : cases) {
        Stand();
        Push(c.groundInput.x, c.groundInput.y);
        if (c.run) {
            ASSERT_TRUE(player->Run.TryStart(false)) << c.name;
        }
        Seconds(2);
        // Read before the jump and before the input changes, so it is the speed the player takes
        // off with.
        const float takeOff = HorizontalSpeed();
        ASSERT_TRUE(player->Jump.TryStart(false)) << c.name;
        Push(c.airInput.x, c.airInput.y);
        float fastest = 0, beforeLanding = 0;
        int airborne = 0;
        // Right after the jump the player may still count as grounded, so the loop may end on a
        // grounded frame only once at least one frame in the air has been seen.
        for (int i = 0; i < 120 && (airborne == 0 || !player->IsGrounded.Val()); ++i) {
            // Read before the step, so when the loop ends this holds the speed of the last frame
            // before the landing.
            beforeLanding = HorizontalSpeed();
            engine.Step(kDt);
            if (!player->IsGrounded.Val()) {
                ++airborne;
                fastest = std::max(fastest, HorizontalSpeed());
            }
        }
        // Without a real flight the speed checks below would pass without testing anything.
        ASSERT_GT(airborne, 20) << c.name;
        ASSERT_TRUE(player->IsGrounded.Val()) << c.name << ": landed";
        // The larger of the two limits counts: a jump from rest takes off at 0, and there the 2.5
        // m/s of the input is the bound.
        EXPECT_LE(fastest, std::max(takeOff, c.cap) + 0.01f) << c.name;
        EXPECT_GE(fastest, c.atLeast) << c.name;
        EXPECT_GT(HorizontalSpeed(), beforeLanding * 0.9f) << c.name << ": the landing keeps the speed";
        EXPECT_NEAR(Desired().y, 0, 0.5f) << c.name << ": and ends the fall";
        Clear();
    }
}

TEST_F(MovementTest, WalkingOffALedgeLeavesTheGroundOnceAndFallsSmoothly) {
    struct Case {
        float antiBump;
        bool run;
    };
    // Both anti-bump factors are tried at both speeds, since the downward push that holds the
    // player to the ground must not show up in the fall.
    const Case cases[] = {{1, false}, {1, true}, {0.12f, false}, {0.12f, true}};
    for (const Case& c : cases) {
        const std::string name =
            "anti-bump " + std::to_string(c.antiBump) + (c.run ? " running" : " walking");
        // The top lies at 2 m and the edge at z = 2, two metres ahead of the player; the floor
        // below has its top at 0.
        Box("Ledge", {0, 1, 0}, {4, 2, 4});
        Box("Below", {0, -0.5f, 0}, {60, 1, 60});
        SpawnPlayer({0, 2, 0},
                    R"({"m_CoreMovement": {"AntiBumpFactor": )" + std::to_string(c.antiBump) + "}}");
        Wake();
        Settle();
        ASSERT_NEAR(Feet().y, 2, 0.1f) << name;
        float impact = -1;
        struct Probe {
            float* impact;
            void operator()(float v) const { *impact = v; }
        };
        player->FallImpact.AddListener(Probe{&impact});
        Push(0, 1);
        if (c.run) {
            ASSERT_TRUE(player->Run.TryStart(false)) << name;
        }
        int takeOffs = 0;
        bool wasGrounded = true;
        std::vector<float> fall;  // vertical speeds from the frame it left the ground
        // The impact stays negative until the player lands, which ends the loop.
        for (int i = 0; i < 240 && impact < 0; ++i) {
            engine.Step(kDt);
            const bool grounded = player->IsGrounded.Val();
            // Counts changes from grounded to airborne, so flickering at the edge would give more
            // than one.
            if (wasGrounded && !grounded) ++takeOffs;
            // The landing frame is grounded too, but its impact is already set; the second
            // condition keeps it out, as the feet are no longer on the ledge then.
            if (grounded && impact < 0) {
                EXPECT_NEAR(player->Velocity.Val().y, 0, 0.1f) << name << " frame " << i << ": on the ledge";
                EXPECT_GT(Feet().y, 2 - 0.02f) << name << " frame " << i;
            }
            if (!grounded) fall.push_back(player->Velocity.Val().y);
            wasGrounded = grounded;
        }
        ASSERT_GT(impact, 0) << name << ": landed below the ledge";
        EXPECT_EQ(takeOffs, 1) << name;
        for (size_t i = 1; i < fall.size(); ++i)
            EXPECT_LE(fall[i], fall[i - 1] + 1e-3f)
                << name << " airborne frame " << i << ": falls ever faster";
        ASSERT_FALSE(fall.empty());
        // A stored downward speed from walking on the ledge would make this first value jump to
        // well below zero.
        EXPECT_GT(fall.front(), -1.f) << name << ": the fall starts from rest";
        // sqrt(2 * 20 * 1.9) = 8.72 m/s. The full 2 m would give 8.94, so the tolerance covers
        // both the last frame's step and the gap at the edge.
        EXPECT_NEAR(impact, std::sqrt(2 * 20.f * 1.9f), 0.6f)
            << name << ": the vertical speed just before landing";
        EXPECT_GT(HorizontalSpeed(), 2) << name << ": no jump: the landing keeps the speed";
        // Has to come before the end of the pass, as the listener on the player points at this
        // pass's impact.
        Clear();
    }
}

// Running on over a kerb or off a low wall keeps the run and its wider view.
TEST_F(MovementTest, AShortFallKeepsTheRunAndItsFieldOfView) {
    for (const float drop : {0.4f, 1.f}) {
        // Half the drop as centre height puts the ledge's top exactly at the drop and its foot on
        // the floor.
        Box("Ledge", {0, drop / 2, 0}, {4, drop, 4});
        Box("Below", {0, -0.5f, 0}, {60, 1, 60});
        // Starts 3.5 m from the edge, which leaves room to run for half a second and still be on
        // the ledge.
        SpawnPlayer({0, drop, -1.5f});
        AddCameraRig();
        Author(*fovHandler, R"({"m_RunCameraFOV": {"TargetFOV": 100, "FOVSetSpeed": 30}})");
        Wake();
        Settle();
        ASSERT_NEAR(Feet().y, drop, 0.1f);
        Push(0, 1);
        ASSERT_TRUE(player->Run.TryStart(false)) << drop;
        Seconds(0.5f);  // near the edge, the view widening
        // Taken while the view is still widening, so from here on it may only grow or hold; any
        // dip during the fall means the run was interrupted.
        const float running = camera->fieldOfView;
        int airborne = 0;
        for (int i = 0; i < 90; ++i) {
            engine.Step(kDt);
            if (!player->IsGrounded.Val()) ++airborne;
            EXPECT_TRUE(player->Run.Active()) << drop << " m, frame " << i;
            EXPECT_GE(camera->fieldOfView, running - 1e-3f) << drop << " m, frame " << i;
        }
        // Shows that the checks in the loop did cover frames in the air.
        EXPECT_GT(airborne, 3) << drop << " m: it did fall";
        EXPECT_NEAR(Feet().y, controller->skinWidth, 0.02f) << drop << " m: down on the floor";
        Clear();
    }
}

TEST_F(MovementTest, RunNeedsStaminaForwardInputAndGroundAndStopsAtZeroStamina) {
    Stand();
    Push(0, 1);
    // Just under the 15 needed to start. Exactly 15 is enough, as the later start shows.
    player->Stamina.Set(14.9f);
    EXPECT_FALSE(player->Run.TryStart(false)) << "stamina below 15";
    player->Stamina.Set(15);
    Push(0, -1);
    EXPECT_FALSE(player->Run.TryStart(false)) << "backwards";
    Push(0, 1);
    ASSERT_TRUE(player->Run.TryStart(false));
    Frames(10);
    EXPECT_TRUE(player->Run.Active());
    // The limit of 15 applies to starting only: a run already going lasts through any stamina
    // above zero.
    player->Stamina.Set(0.01f);
    Frames(1);
    EXPECT_TRUE(player->Run.Active());
    player->Stamina.Set(0);
    Frames(1);
    EXPECT_FALSE(player->Run.Active()) << "exactly 0 stamina stops the run";
    Seconds(1);
    EXPECT_NEAR(Desired().z, 2.5f, 0.05f) << "back to walking speed";
}

TEST_F(MovementTest, RunningBackwardsKeepsTheBackSpeedAndStopsTheRun) {
    Stand(R"({"m_CoreMovement": {"BackSpeed": 2}})");
    Push(0, 1);
    ASSERT_TRUE(player->Run.TryStart(false));
    // Turning the input around ends a run that has already started, within one frame; the speed
    // then settles at the back speed without a run factor.
    Push(0, -1);
    Frames(1);
    EXPECT_FALSE(player->Run.Active());
    Seconds(2);
    EXPECT_NEAR(Desired().z, -2, 0.01f);
}

TEST_F(MovementTest, CrouchProneAndRunExcludeEachOther) {
    Stand();
    Push(0, 1);
    ASSERT_TRUE(player->Run.TryStart(false));
    EXPECT_FALSE(player->Crouch.TryStart(false)) << "crouching while running";
    EXPECT_FALSE(player->Prone.TryStart(false)) << "going prone while running";
    player->Run.ForceStop();
    ASSERT_TRUE(player->Crouch.TryStart(false));
    EXPECT_FLOAT_EQ(controller->height, 1);
    // Half the height, so the capsule shrinks from the top and the feet stay on the ground.
    EXPECT_FLOAT_EQ(controller->center.y, 0.5f);
    EXPECT_FALSE(player->Run.TryStart(false)) << "running while crouched";
    WaitOutTransition();
    // Starting prone ends the crouch by itself; the player does not have to stand up in between.
    ASSERT_TRUE(player->Prone.TryStart(false)) << "prone straight from crouch";
    EXPECT_FALSE(player->Crouch.Active());
    EXPECT_FALSE(player->Prone.TryStop()) << "within the transition duration";
    WaitOutTransition();
    ASSERT_TRUE(player->Prone.TryStop());
    EXPECT_FLOAT_EQ(controller->height, 1.8f);
    // Called straight after standing up, with no frame in between.
    EXPECT_TRUE(player->Crouch.TryStart(false)) << "standing up sets no delay";
}

TEST_F(MovementTest, MovingWhileProneNeverStartsWalk) {
    Stand(R"({"m_ProneState": {"SpeedMultiplier": 0.4, "ControllerHeight": 0.7}})");
    ASSERT_TRUE(player->Prone.TryStart(false));
    Push(0, 1);
    Seconds(1);
    // The player does move, at 2.5 * 0.4 = 1 m/s, yet walking stays off while it is prone.
    EXPECT_FALSE(player->Walk.Active());
    EXPECT_NEAR(Desired().z, 1, 0.02f) << "2.5 m/s times the prone factor";
    EXPECT_GT(Feet().z, 0.5f);
}

TEST_F(MovementTest, WalkFollowsTheTargetSpeedOnTheGround) {
    Stand();
    Push(0, 1);
    Frames(1);
    EXPECT_TRUE(player->Walk.Active());
    Push(0, 0);
    Frames(1);
    // One frame after letting go the player still has most of its speed, so this holds only
    // because walking depends on the target speed and not on the current one.
    EXPECT_FALSE(player->Walk.Active());
}

TEST_F(MovementTest, AHeadBumpTurnsTheRiseIntoAFallByTheBounceFactor) {
    for (const float bounce : {0.65f, 0.f, 1.f}) {
        Stand(R"({"m_CoreMovement": {"HeadBounceFactor": )" + std::to_string(bounce) + "}}");
        // The underside is at 2.3 m. A free jump would lift the head to 2.8 m, so the player is
        // sure to hit it, at about sqrt(40 - 2 * 20 * 0.5) = 4.47 m/s.
        Box("Ceiling", {0, 2.3f + 0.25f, 0}, {6, 0.5f, 6});  // 0.5 m above the head
        Frames(2);
        ASSERT_TRUE(player->Jump.TryStart(false)) << bounce;
        float before = Desired().y;
        bool bumped = false;
        for (int i = 0; i < 60 && !bumped; ++i) {
            engine.Step(kDt);
            // Contact counts only while the player was still rising, as the factor turns a rise
            // into a fall.
            if ((controller->collisionFlags() & CollisionFlags::Above) && before > 0) {
                bumped = true;
                // Reversed and scaled, then this frame's gravity.
                EXPECT_NEAR(Desired().y, -bounce * before - 20 * kDt, 1e-3f) << bounce;
            }
            // The step replaces the vertical speed, so the value from before the bump has to be
            // kept from the previous frame. At 4.47 m/s and a factor of 0.65 the fall starts at
            // about -2.9 m/s, plus one frame of gravity.
            before = Desired().y;
        }
        EXPECT_TRUE(bumped) << bounce;
        EXPECT_LT(Feet().y + 1.8f, 2.3f) << bounce << ": the head stays under the ceiling";
        Clear();
    }
}

// Walking across a slope (level, along its width), the slope's angle over the slope limit sets the
// speed through the authored curve: full speed on the flat, half at the limit here.
TEST_F(MovementTest, SlopesScaleTheWalkingSpeedThroughTheCurve) {
    struct Case {
        float degrees, factor;
    };
    // The curve is a straight line from 1 on the flat to 0.5 at the 45 degree limit. At 15 degrees
    // the ratio is 1/3 and the factor 1 - 0.5 / 3 = 0.83, so 2.5 m/s becomes 2.08.
    const Case cases[] = {{0, 1}, {15, 1 - 0.5f / 3}, {30, 1 - 1.f / 3}, {40, 1 - 0.5f * 40 / 45}};
    for (const Case& c : cases) {
        // Tilted about x only, so walking along x stays level.
        Box("Slope", {0, 0, 0}, {60, 0.4f, 20}, {-c.degrees, 0, 0});
        SpawnPlayer({0, 1, 0}, R"({"m_CoreMovement": {"SlopeSpeedMult": {"keys": [
            {"time": 0, "value": 1, "inTangent": -0.5, "outTangent": -0.5},
            {"time": 1, "value": 0.5, "inTangent": -0.5, "outTangent": -0.5}]}}})");
        Wake();
        Settle();
        ASSERT_TRUE(player->IsGrounded.Val()) << c.degrees;
        Push(1, 0);
        Seconds(2);
        EXPECT_NEAR(math::Angle(math::kUp, movement->SurfaceNormal()), c.degrees, 0.5f);
        EXPECT_NEAR(Desired().x, 2.5f * c.factor, 0.03f) << c.degrees << " degrees";
        Clear();
    }
}

// A change of height may not follow a lowering within its transition duration; standing up is held
// back the same way but sets no wait of its own.
TEST_F(MovementTest, AHeightChangeWaitsOutTheTransitionOfTheLastLowering) {
    struct Case {
        const char* name;
        // Pointers to members, because the table is built before the cases spawn their players;
        // each is applied to the player of its own case.
        Varnholt::Activity Player::*first;  // lowers the player
        float wait;
        Varnholt::Activity Player::*second;  // then toggled
        bool approved;
    };
    using P = Player;
    const Case cases[] = {
        {"crouch, then prone at once", &P::Crouch, 0.1f, &P::Prone, false},
        {"crouch, then prone after 0.3 s", &P::Crouch, 0.35f, &P::Prone, true},
        {"crouch, then stand at once", &P::Crouch, 0.1f, &P::Crouch, false},
        {"prone (1 s), then crouch after 0.5 s", &P::Prone, 0.5f, &P::Crouch, false},
        {"prone (1 s), then crouch after 1 s", &P::Prone, 1.05f, &P::Crouch, true},
    };
    for (const Case& c : cases) {
        // Different durations show whose wait counts: crouching 0.5 s after going prone is
        // refused, although the crouch's own 0.3 s would have passed.
        Stand(R"({"m_CrouchState": {"TransitionDuration": 0.3}, "m_ProneState": {"TransitionDuration": 1}})");
        ASSERT_TRUE(((*player).*c.first).TryStart(false)) << c.name;
        Seconds(c.wait);
        Varnholt::Activity& second = (*player).*c.second;
        // Acts as a toggle: where both entries name the same activity it is still active here, so
        // this asks it to stop.
        const bool approved = second.Active() ? second.TryStop() : second.TryStart(false);
        EXPECT_EQ(approved, c.approved) << c.name;
        Clear();
    }
    Stand();
    ASSERT_TRUE(player->Crouch.TryStart(false));
    WaitOutTransition();
    ASSERT_TRUE(player->Crouch.TryStop());
    EXPECT_TRUE(player->Prone.TryStart(false)) << "standing up set no wait";
}

// Puts a prone player under a ceiling too low for standing, to test what happens when it tries to
// rise.
class HeadRoomTest : public MovementTest {
protected:
    // A ceiling `clearance` above the floor over the player.
    void UnderCeiling(float clearance) {
        Floor();
        SpawnPlayer({0, 0, 0});
        Wake();
        Settle();
        ASSERT_TRUE(player->Prone.TryStart(false));
        WaitOutTransition();
        // Added only once the player is down, since 1.8 m would not fit under it. The 0.25 is half
        // the thickness, so the underside lies at the clearance.
        Box("Ceiling", {0, clearance + 0.25f, 0}, {4, 0.5f, 4});
        Frames(2);
    }
};

TEST_F(HeadRoomTest, StandingUpUnderALowCeilingIsRefused) {
    UnderCeiling(1.4f);
    EXPECT_FALSE(player->Prone.TryStop()) << "1.8 m do not fit under 1.4 m";
    EXPECT_TRUE(player->Prone.Active());
    // A refused stop leaves the capsule at its prone height.
    EXPECT_FLOAT_EQ(controller->height, 1);
}

TEST_F(HeadRoomTest, JumpFromProneStandsUpOrCrouchesWhereThereIsNoHeadRoom) {
    UnderCeiling(1.4f);
    // The call returns false and still changes the stance: a crouch of 1 m fits under 1.4 m where
    // standing does not.
    EXPECT_FALSE(player->Jump.TryStart(false));
    EXPECT_TRUE(player->Crouch.Active()) << "no room to stand: crouches instead";
    EXPECT_FALSE(player->Prone.Active());
    EXPECT_FALSE(player->Jump.Active());
}

TEST_F(MovementTest, JumpFromACrouchOrProneStandsUpWithoutJumping) {
    Stand();
    ASSERT_TRUE(player->Crouch.TryStart(false));
    WaitOutTransition();
    // A false result means only that no jump started; the request has been used to stand up.
    EXPECT_FALSE(player->Jump.TryStart(false));
    EXPECT_FALSE(player->Crouch.Active());
    ASSERT_TRUE(player->Prone.TryStart(false));
    WaitOutTransition();
    EXPECT_FALSE(player->Jump.TryStart(false));
    EXPECT_FALSE(player->Prone.Active());
    EXPECT_FALSE(player->Crouch.Active());
    EXPECT_FLOAT_EQ(controller->height, 1.8f);
}

TEST_F(MovementTest, ClimbsStairsWithoutLeavingTheGround) {
    Floor();
    // Eight steps of 0.2 m, 0.3 m deep, from z = 2.
    for (int i = 0; i < 8; ++i) {
        // The first step spans z = 2.0 to 2.3 with its top at 0.2 m. The eighth ends at z = 4.4
        // and 1.6 m, where the landing begins flush with it.
        const float top = 0.2f * (i + 1);
        Box("Step" + std::to_string(i), {0, top / 2, 2.15f + 0.3f * i}, {3, top, 0.3f});
    }
    Box("Landing", {0, 0.8f, 9.4f}, {3, 1.6f, 10});
    SpawnPlayer({0, 0, 0});
    Wake();
    Settle();
    int landings = 0;
    struct Count {
        int* n;
        void operator()(float) const { ++*n; }
    };
    player->FallImpact.AddListener(Count{&landings});
    Push(0, 1);
    float highest = 0, lowestDrop = 0;
    int airborne = 0;
    for (int i = 0; i < 300; ++i) {
        engine.Step(kDt);
        if (!player->IsGrounded.Val()) ++airborne;
        // Compared with the highest point so far before that is updated, so it turns negative
        // exactly when the feet sink below a height already reached.
        lowestDrop = std::min(lowestDrop, Feet().y - highest);
        highest = std::max(highest, Feet().y);
    }
    EXPECT_NEAR(Feet().y, 1.6f, 0.1f) << "reached the landing";
    EXPECT_GT(Feet().z, 5.5f);
    EXPECT_EQ(airborne, 0) << "never left the ground on the way up";
    EXPECT_EQ(landings, 0);
    EXPECT_GT(lowestDrop, -0.01f) << "no dips back on the way up";

    Push(0, -1);  // and back down, backwards
    // Reset, so the way down is judged by itself.
    airborne = 0;
    for (int i = 0; i < 400; ++i) {
        engine.Step(kDt);
        if (!player->IsGrounded.Val()) ++airborne;
    }
    EXPECT_NEAR(Feet().y, 0, 0.1f);
    EXPECT_EQ(airborne, 0) << "the anti-bump keeps it on the steps going down";
}

TEST_F(MovementTest, SlidesAlongAWallInsteadOfSticking) {
    Floor();
    Box("Wall", {0, 1.5f, 3}, {20, 3, 0.4f});
    SpawnPlayer({0, 0, 0});
    Wake();
    Settle();
    Push(0.5f, 1);  // diagonally into the wall
    Seconds(3);
    // The wall is 0.4 m thick, so its near face is at 2.8; the feet must stop another 0.3 m short
    // of that, at 2.5.
    EXPECT_LT(Feet().z, 3 - 0.2f - 0.3f) << "stopped by the wall";
    EXPECT_GT(Feet().x, 3) << "kept moving along it";
    EXPECT_TRUE(player->IsGrounded.Val());
}

TEST_F(MovementTest, SlidesDownASteepSlopeWithoutInputWhenSlidingIsOn) {
    Floor();
    // A 38 degree ramp rising toward +z: walkable (limit 45) but over the 32 degree threshold.
    GameObject* ramp = Box("Ramp", {0, 1.5f, 4}, {6, 0.4f, 10}, {-38, 0, 0});
    (void)ramp;
    SpawnPlayer({0, 4, 5}, R"({"m_SlidingState": {"Enabled": true}})");
    Wake();
    Settle();
    ASSERT_TRUE(player->IsGrounded.Val());
    // Taken after settling, because the player may already slide while it settles.
    const float startZ = Feet().z;
    Seconds(0.5f);
    EXPECT_LT(Feet().z, startZ - 0.3f) << "slid downhill";
    EXPECT_GT(movement->SurfaceNormal().z, 0.f);
}

}  // namespace
}  // namespace player_test

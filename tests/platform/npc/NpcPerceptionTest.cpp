/*
 * Checks what an agent notices by sight and by sound. Sight is asked directly through CanSee for a
 * player moved from spot to spot, while a noise shows in the agent's state, which turns to
 * Suspicious within the Emit call. The last test follows one noise through the turn, the walk, the
 * look round and the return to patrol.
 */
#include "NpcScene.h"
#include "platform/npc/NpcNoise.h"

namespace npc_test {
namespace {

class NpcPerceptionTest : public NpcScene {};

TEST_F(NpcPerceptionTest, SeesThePlayerInItsConeWithinRangeAndNotBehindAWallOrBehindItself) {
    Ground();
    Box("Wall", {6, 1.5f, 8}, {4, 3, 0.3f});  // hides the far right
    GameObject* player = Player({0, 0, 5});
    auto* visibility = player->AddComponent<NpcVisibility>();
    NpcAgent* agent = Agent({0, 0, 0});  // facing +z, cone 110 degrees, range 15
    Frames(2);

    struct Case {
        const char* what;
        Vector3 feet;
        float stance, light;
        bool seen;
    };
    // The cone reaches 55 degrees to each side: (5, 0.5) lies 84 degrees off and is missed, (5,
    // 4.5) lies 48 degrees off and is seen. The spot behind the wall is inside the cone and 11.7 m
    // away, so only the wall hides it. Lower stance and light shorten the range: with 0.3 and 1
    // the player is seen at 4 m but not at 9.
    const Case cases[] = {
        {"in front", {0, 0, 5}, 1, 1, true},
        {"in front at the end of its range", {0, 0, 14}, 1, 1, true},
        {"beyond its range", {0, 0, 17}, 1, 1, false},
        {"behind it", {0, 0, -5}, 1, 1, false},
        {"beside it, outside the cone", {5, 0, 0.5f}, 1, 1, false},
        {"at the edge of the cone", {5, 0, 4.5f}, 1, 1, true},
        {"behind the wall", {6, 0, 10}, 1, 1, false},
        {"crouched in the dark, far", {0, 0, 6}, 0.5f, 0.3f, false},
        {"crouched in the dark, close", {0, 0, 2}, 0.5f, 0.3f, true},
        {"prone in the light, close", {0, 0, 4}, 0.3f, 1, true},
        {"prone in the light, far", {0, 0, 9}, 0.3f, 1, false},
    };
    for (const Case& c : cases) {
        player->transform().SetPosition(c.feet);
        visibility->stance = c.stance;
        visibility->light = c.light;
        // No frame runs inside this loop, so the moved capsule is passed to physics by hand before
        // the agent looks.
        Physics::SyncTransforms();
        EXPECT_EQ(agent->CanSee(*player), c.seen) << c.what;
    }
}

TEST_F(NpcPerceptionTest, HearsANoiseWithinBothItsReachAndItsHearingRadius) {
    Ground();
    Player({0, 0, -15});  // out of sight, behind it
    NpcAgent* agent = Agent({0, 0, 0});
    agent->hearingRadius = 12;
    Frames(2);

    struct Case {
        const char* what;
        Vector3 at;
        float radius;
        NoiseKind kind;
        bool heard;
    };
    // The smaller radius decides: the shot at 14 m carries 40 but lies outside the hearing radius
    // of 12, and the footstep at 6 m is within hearing but carries only 4.
    const Case cases[] = {
        {"a shot within its hearing", {10, 1, 0}, 40, NoiseKind::Shot, true},
        {"a shot beyond its hearing", {14, 1, 0}, 40, NoiseKind::Shot, false},
        {"a footstep close by", {2, 0, 0}, 4, NoiseKind::Footstep, true},
        {"a footstep that does not carry so far", {6, 0, 0}, 4, NoiseKind::Footstep, false},
        {"breaking glass", {0, 1, -8}, 15, NoiseKind::Glass, true},
    };
    for (const Case& c : cases) {
        // Clears the suspicion left by the case before; without a patrol route the agent then
        // rests in Idle.
        agent->ResetAI();
        Frames(1);
        ASSERT_EQ(agent->state(), NpcState::Idle);
        NpcNoise::Emit(c.at, c.radius, c.kind);
        EXPECT_EQ(agent->state() == NpcState::Suspicious, c.heard) << c.what;
    }
}

TEST_F(NpcPerceptionTest, TurnsToANoiseWalksThereLooksRoundAndGoesBackToItsPatrol) {
    Ground();
    Box("Wall", {0, 1.5f, 5}, {12, 3, 0.3f});
    Player({0, 0, 12});  // behind the wall
    NpcAgent* agent = Agent({0, 0, 0}, {{{-3, 0, 0}, 1}, {{3, 0, 0}, 1}});
    agent->lookAroundTime = 2;
    Seconds(1);
    ASSERT_EQ(agent->state(), NpcState::Patrol);

    const Vector3 noise{0, 0, -8};
    NpcNoise::Emit(noise, 20, NoiseKind::Glass);
    EXPECT_EQ(agent->state(), NpcState::Suspicious);
    Seconds(0.7f);
    const Vector3 facing = agent->transform().forward();
    // A z below -0.5 means that it faces within 60 degrees of -z, the side the noise came from.
    EXPECT_LT(facing.z, -0.5f) << "turned towards the noise";
    ASSERT_TRUE(Until(10, [&] { return glm::distance(agent->transform().position(), noise) < 0.8f; }))
        << "walked to where the noise was";
    EXPECT_EQ(agent->state(), NpcState::Suspicious);
    // The 2 s of looking round fit into the 4 s allowed here.
    ASSERT_TRUE(Until(4, [&] { return agent->state() == NpcState::Patrol; })) << "gave up and went back";
}

}  // namespace
}  // namespace npc_test

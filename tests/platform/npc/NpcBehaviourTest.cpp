/*
 * Puts agents into small walled scenes, steps the engine and checks what they did: the order of
 * their states, the blows that the player's receiver recorded and where they stood. The agents'
 * tuning fields are set before the first frame; from then on the tests act only on the world, by
 * moving the player or adding a box.
 */
#include <algorithm>

#include "NpcScene.h"
#include "platform/core/LogCapture.h"

namespace npc_test {
namespace {

class NpcBehaviourTest : public NpcScene {
protected:
    // The states the agent went through, each once per visit.
    std::vector<NpcState> Track(NpcAgent* agent, float seconds, std::vector<NpcState> seen = {}) {
        for (float t = 0; t < seconds; t += 1.f / 60) {
            Frames(1);
            // Sampled after each step, so a state entered and left within one frame is not seen.
            // Passing an earlier list continues it, and a state still held from before is not
            // added twice.
            if (seen.empty() || seen.back() != agent->state()) seen.push_back(agent->state());
        }
        return seen;
    }
};

TEST_F(NpcBehaviourTest, ChasesAttacksWithACooldownLosesThePlayerSearchesAndReturnsToPatrol) {
    Ground();
    Box("Wall", {0, 1.5f, 9}, {24, 3, 0.3f});
    GameObject* player = Player({0, 0, 14});  // behind the wall
    NpcAgent* agent = Agent({0, 0, 0}, {{{-4, 0, 0}, 0.5f}, {{4, 0, 0}, 0.5f}});
    agent->damage = 15;
    agent->attackCooldown = 1;
    agent->loseSightTime = 1;
    agent->searchTime = 2;
    // The wall covers x -12 to 12 at z = 9 and hides the player at z = 14, so this second should
    // record Patrol alone.
    std::vector<NpcState> states = Track(agent, 1);

    player->transform().SetPosition({0, 0, 6});
    states = Track(agent, 7, states);
    ASSERT_GE(receiver->hits.size(), 2u) << "reached the player and struck";
    EXPECT_FLOAT_EQ(receiver->hits[0].amount, 15);
    EXPECT_EQ(receiver->hits[0].attacker, &agent->transform());
    EXPECT_NEAR(receiver->hits[0].hitPoint.z, 6, 0.5f);
    // Starts at the second blow and compares each with the one before; the 1e-3 absorbs rounding
    // in the frame times.
    for (size_t i = 1; i < receiver->times.size(); ++i)
        EXPECT_GE(receiver->times[i] - receiver->times[i - 1], 1 - 1e-3f) << "one blow per cool-down";

    // The player slips behind the wall: the agent runs to where it was last seen, looks round, gives up.
    const Vector3 lastSeen = player->transform().position();
    player->transform().SetPosition({0, 0, 14});
    const size_t hitsBefore = receiver->hits.size();
    states = Track(agent, 12, states);
    EXPECT_EQ(receiver->hits.size(), hitsBefore);
    // This must be the spot at z = 6 and not z = 14: the agent may not learn where the player went
    // once it is out of sight.
    EXPECT_LT(glm::distance(agent->lastSeenPosition(), lastSeen), 0.5f);
    // Chase comes twice: first after the player in view, then to the place where it was last seen.
    // The short loseSightTime and searchTime let the return to Patrol fall within the 12 s.
    const std::vector<NpcState> expected = {NpcState::Patrol, NpcState::Chase, NpcState::Attack, NpcState::Chase,
                                            NpcState::Search, NpcState::Patrol};
    EXPECT_EQ(states, expected);
    EXPECT_LT(agent->transform().position().z, 9) << "never walked through the wall";
}

TEST_F(NpcBehaviourTest, AShooterHitsFromItsRangeButNotThroughCover) {
    Ground();
    GameObject* player = Player({0, 0, 8});
    NpcAgent* agent = Agent({0, 0, 0});
    agent->attackKind = NpcAttackKind::Shot;
    // More than the 8 m to the player, so it can fire without taking a step.
    agent->attackRange = 10;
    agent->attackCooldown = 0.5f;
    Seconds(1.5f);
    EXPECT_GE(receiver->hits.size(), 2u);
    EXPECT_LT(glm::distance(agent->transform().position(), Vector3(0)), 0.5f) << "shot from where it stood";
    EXPECT_NEAR(receiver->hits[0].hitPoint.z, 8 - 0.35f, 0.2f) << "on the capsule's surface";

    // A crate between them: no more hits from where it stands.
    Box("Crate", {0, 1, 4}, {2, 2, 0.5f});
    player->transform().SetPosition({0, 0, 8.2f});
    const size_t before = receiver->hits.size();
    Seconds(0.2f);
    EXPECT_EQ(receiver->hits.size(), before);
}

TEST_F(NpcBehaviourTest, AnAttackOnATargetWithoutAReceiverSaysSoOnce) {
    LogCapture log;
    Ground();
    GameObject* player = Player({0, 0, 1.2f});
    player->GetComponent<CountingReceiver>()->SetEnabled(false);
    // The fixture's receiver pointer still names this component, so nothing below may use it.
    Engine::current().Destroy(player->GetComponent<CountingReceiver>());
    NpcAgent* agent = Agent({0, 0, 0});
    agent->attackCooldown = 0.3f;
    Seconds(2);
    EXPECT_EQ(agent->state(), NpcState::Attack);
    // Two seconds at a cool-down of 0.3 s leave time for about six blows, yet at most one warning
    // may be logged.
    EXPECT_LE(log.Count(Log::Level::Warning, "no NpcDamageReceiver"), 1);
}

TEST_F(NpcBehaviourTest, SeveralAgentsPassEachOtherInADoorway) {
    Ground();
    Box("WallLeft", {-8, 1.5f, 0}, {12, 3, 0.3f});
    Box("WallRight", {8, 1.5f, 0}, {12, 3, 0.3f});  // a 4 m gap at x = 0
    Player({30, 0, 30});
    std::vector<NpcAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        // Makes two lanes, x = -0.75 and x = 0.75, each with two agents heading for each other: i
        // = 0 starts at z = 5 facing -z, i = 1 at z = -5 facing +z.
        const float side = i % 2 ? 1.f : -1.f, x = static_cast<float>(i / 2) * 1.5f - 0.75f;
        agents.push_back(Agent({x, 0, -5 * side}, {{{x, 0, 5 * side}, 100}}, side > 0 ? 0 : 180));
        agents.back()->viewRange = 0;  // blind: they only walk
    }
    float closest = 10;
    // Every pair is measured in every frame, because two agents walking through each other would
    // overlap only briefly and look fine at the end.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        for (size_t a = 0; a < agents.size(); ++a)
            for (size_t b = a + 1; b < agents.size(); ++b)
                closest = std::min(closest, glm::distance(agents[a]->transform().position(), agents[b]->transform().position()));
    }
    for (NpcAgent* agent : agents)
        EXPECT_LT(glm::distance(agent->transform().position(), agent->patrol[0].position), 0.6f) << "got through " << agent->transform().position().x << " " << agent->transform().position().z;
    EXPECT_GT(closest, 0.45f) << "kept apart instead of walking through each other";
}

}  // namespace
}  // namespace npc_test

// What the agents hear of the player: a footstep at every step, as far as the stance carries it,
// and a landing as far as the impact does.
#include <vector>

#include "PlayerTestSupport.h"
#include "platform/npc/NpcAgent.h"
#include "platform/npc/NpcNoise.h"

namespace player_test {
namespace {

class NoiseLog : public NpcNoiseListener {
public:
    NoiseLog() { NpcNoise::AddListener(*this); }
    ~NoiseLog() override { NpcNoise::RemoveListener(*this); }
    void HearNoise(const Noise& noise) override { heard.push_back(noise); }
    std::vector<Noise> heard;
};

class PlayerNoiseTest : public PlayerFixture {
protected:
    // The player walking on the spot into a wall just ahead, so every step is made where it stands.
    void StandAtAWall() {
        Floor();
        Box("Wall", {0, 1.5f, 0.6f}, {4, 3, 0.2f});
        SpawnPlayer({0, 0, 0});
        Wake();
        Settle();
        player->MoveInput.Set({0, 1});
    }
    NpcAgent* AgentBehind(float distance) {
        GameObject* object = GameObject::Create("Guard");
        object->transform().SetPosition({0, 0, -distance});
        object->transform().SetEulerAngles({0, 180, 0});  // facing away
        return object->AddComponent<NpcAgent>();
    }
    NoiseLog log;
};

TEST_F(PlayerNoiseTest, AnAgentSixMetresAwayHearsThePlayerRunButNotCreep) {
    StandAtAWall();
    NpcAgent* agent = AgentBehind(6);
    ASSERT_TRUE(player->Run.TryStart());
    Seconds(2);
    EXPECT_EQ(agent->state(), NpcState::Suspicious);

    player->Run.ForceStop();
    agent->ResetAI();
    ASSERT_TRUE(player->Crouch.TryStart());
    Seconds(3);
    EXPECT_EQ(agent->state(), NpcState::Idle);
}

TEST_F(PlayerNoiseTest, EachStepCarriesAsFarAsItsStance) {
    StandAtAWall();
    struct Case {
        const char* stance;
        Varnholt::Activity* activity;  // none: walking
        float radius;
    };
    const Case cases[] = {
        {"walk", nullptr, 4}, {"run", &player->Run, 8}, {"crouch", &player->Crouch, 1.5f}, {"prone", &player->Prone, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stance);
        if (c.activity) {
            ASSERT_TRUE(c.activity->TryStart());
        }
        Seconds(0.5f);  // the step length eases to the stance's
        log.heard.clear();
        Seconds(3);
        ASSERT_GE(log.heard.size(), 2u);
        for (const Noise& noise : log.heard) {
            EXPECT_EQ(noise.kind, NoiseKind::Footstep);
            EXPECT_FLOAT_EQ(noise.radius, c.radius);
            EXPECT_LT(glm::distance(noise.position, Feet()), 0.1f) << "heard where it stands";
        }
        if (c.activity == &player->Run) {
            player->Run.ForceStop();
        } else if (c.activity) {
            ASSERT_TRUE(c.activity->TryStop());
        }
    }
}

TEST_F(PlayerNoiseTest, ALandingCarriesFurtherTheHarderItHits) {
    Floor();
    float impact = 0;
    struct Probe {
        float* impact;
        void operator()(float v) const { *impact = v; }
    };
    const auto landing = [&] {
        for (int i = 0; i < 180 && log.heard.empty(); ++i) engine.Step(kDt);
        EXPECT_EQ(log.heard.size(), 1u);
        EXPECT_EQ(log.heard.at(0).kind, NoiseKind::Landing);
        EXPECT_FLOAT_EQ(log.heard.at(0).radius, 1.25f * impact);
        return log.heard.at(0).radius;
    };

    SpawnPlayer({0, 0, 0});
    Wake();
    Settle();
    Seconds(0.3f);  // past the jump timer of the first landing
    player->FallImpact.AddListener(Probe{&impact});
    log.heard.clear();
    ASSERT_TRUE(player->Jump.TryStart());
    const float jump = landing();
    EXPECT_NEAR(jump, 1.25f * 6.32f, 0.3f);
    engine.DestroyImmediate(root);

    SpawnPlayer({0, 4.5f, 0});  // above the reach of the spawn's ray to the ground
    log.heard.clear();
    Wake();
    player->FallImpact.AddListener(Probe{&impact});
    EXPECT_GT(landing(), jump + 5) << "a fall from a first floor is heard much further than a jump";
}

}  // namespace
}  // namespace player_test

// Damage, death and the ragdoll, reset, and what happens to an agent that is hidden, moved or
// whose navigation mesh is rebuilt.
#include "NpcScene.h"
#include "platform/npc/NpcFigure.h"
#include "platform/physics/Rigidbody.h"

namespace npc_test {
namespace {

// Every test starts with the same agent on its patrol at full health, an unseen player behind it
// and a bare object to name as the attacker. Deaths are counted through the OnDeath event, so a
// death reported twice shows up as 2.
class NpcLifeTest : public NpcScene {
protected:
    void SetUp() override {
        Ground();
        Player({0, 0, -6});  // behind it: unseen
        agent = Agent({0, 0, 0}, {{{0, 0, 3}, 1}, {{3, 0, 3}, 1}});
        agent->OnDeath.AddListener([this] { ++deaths; });
        attacker = GameObject::Create("Attacker");
        attacker->transform().SetPosition({0, 1, -3});
        // Lets the new objects start before a test hurts, hides or moves the agent.
        Frames(2);
    }
    NpcAgent* agent = nullptr;
    GameObject* attacker = nullptr;
    int deaths = 0;
};

TEST_F(NpcLifeTest, DamageTakesHealthAndSendsItAfterWhoeverHurtIt) {
    struct Case {
        float amount;
        bool critical;
        float healthAfter;
    };
    // The cases run on one agent, so each result builds on the last: 100 - 10 = 90, then a
    // critical 15 counts double, 90 - 30 = 60. Zero and negative amounts change nothing, so damage
    // cannot heal.
    const Case cases[] = {{10, false, 90}, {15, true, 60}, {0, false, 60}, {-20, false, 60}};
    for (const Case& c : cases) {
        agent->Damage(c.amount, NpcAttackerKind::Player, &attacker->transform(), 0, c.critical);
        EXPECT_FLOAT_EQ(agent->currentHealth(), c.healthAfter) << c.amount;
    }
    // No frame has passed, so Damage itself starts the chase. The attacker stands behind the
    // agent, so the position comes from the transform handed over and not from sight.
    EXPECT_EQ(agent->state(), NpcState::Chase);
    EXPECT_LT(glm::distance(agent->lastSeenPosition(), attacker->transform().position()), 1e-3f);
    EXPECT_EQ(deaths, 0);
}

TEST_F(NpcLifeTest, DiesOnceEvenWhenTwoKillingHitsLandInOneFrame) {
    agent->Damage(60, NpcAttackerKind::Player, &attacker->transform(), 0, false);
    // The first hit leaves 40, so this one kills, and health stops at 0 instead of -20. The third
    // finds the agent dead already and must not raise OnDeath again.
    agent->Damage(60, NpcAttackerKind::Player, &attacker->transform(), 400, false);
    agent->Damage(500, NpcAttackerKind::NonAiTarget, nullptr, 400, false);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(agent->dead());
    EXPECT_EQ(agent->state(), NpcState::Dead);
    EXPECT_FLOAT_EQ(agent->currentHealth(), 0);
    EXPECT_FALSE(agent->GetComponent<CapsuleCollider>()->enabled()) << "bullets pass to the ragdoll";

    // A ragdoll of the figure's six parts, joined five times, knocked away from the attacker.
    ASSERT_EQ(agent->ragdoll().bodyCount(), 6);
    EXPECT_EQ(agent->ragdoll().jointCount(), 5);
    // Both positions are read before physics steps: the torso should travel while the agent's own
    // transform stays put.
    const Vector3 start = agent->ragdoll().torso()->transform().position();
    const Vector3 where = agent->transform().position();
    Seconds(1);
    const Vector3 fallen = agent->ragdoll().torso()->transform().position();
    EXPECT_GT(fallen.z - start.z, 0.3f) << "pushed away from the attacker (behind it, at -z)";
    EXPECT_LT(fallen.y, start.y) << "fell";
    EXPECT_LT(glm::distance(agent->transform().position(), where), 1e-4f) << "stopped";
    agent->Damage(10, NpcAttackerKind::Player, &attacker->transform(), 0, false);
    EXPECT_EQ(deaths, 1);
}

TEST_F(NpcLifeTest, ResetAfterDeathRestoresStateHealthAndPlaceAndItCanDieAgain) {
    const Vector3 home{0, 0, 0};  // where it was placed
    Seconds(2);  // walks off on its patrol
    // If the agent had not left home, the position check after the reset would pass without the
    // reset doing anything.
    ASSERT_GT(glm::distance(agent->transform().position(), home), 0.5f);
    agent->Damage(200, NpcAttackerKind::Player, &attacker->transform(), 300, false);
    Seconds(0.5f);
    ASSERT_EQ(deaths, 1);

    agent->ResetAI();
    EXPECT_EQ(agent->state(), NpcState::Patrol);
    EXPECT_FLOAT_EQ(agent->currentHealth(), 100);
    EXPECT_LT(glm::distance(agent->transform().position(), home), 1e-3f);
    // The ragdoll must be empty at once, while the look-up of its object below waits for the next
    // frame.
    EXPECT_EQ(agent->ragdoll().bodyCount(), 0);
    EXPECT_TRUE(agent->GetComponent<CapsuleCollider>()->enabled());
    Frames(1);
    EXPECT_EQ(agent->gameObject().Find("Ragdoll"), nullptr);
    ASSERT_NE(agent->gameObject().Find("Figure"), nullptr);
    EXPECT_TRUE(agent->gameObject().Find("Figure")->activeSelf());
    Seconds(1);
    EXPECT_GT(glm::distance(agent->transform().position(), home), 0.5f) << "patrols again";

    // A second count shows that the reset really ended the first death. This hit names no
    // attacker, which must not matter.
    agent->Damage(200, NpcAttackerKind::Player, nullptr, 0, false);
    EXPECT_EQ(deaths, 2);
}

TEST_F(NpcLifeTest, AnAgentHiddenMovedAndShownAgainIsResetWhereItWasPut) {
    Seconds(1);
    agent->gameObject().SetActive(false);
    Seconds(1);
    // Placed while inactive, so once shown the agent takes this as its home, and ResetAI returns
    // it here instead of to the origin.
    agent->transform().SetPosition({-6, 0, -2});
    agent->gameObject().SetActive(true);
    // Gives it time to walk off, so that ResetAI has something to undo.
    Seconds(0.5f);
    agent->ResetAI();
    EXPECT_LT(glm::distance(agent->transform().position(), Vector3(-6, 0, -2)), 1e-3f) << "staged, not sent home";
    EXPECT_EQ(agent->state(), NpcState::Patrol);
    Seconds(2);
    EXPECT_GT(glm::distance(agent->transform().position(), Vector3(-6, 0, -2)), 1) << "walks its round again";
}

TEST_F(NpcLifeTest, MovedByOtherCodeItGoesOnFromThereWithoutAGhostInTheCrowd) {
    Seconds(0.5f);
    // Moved while active, when the crowd still has the agent at its old place. That entry must
    // neither pull it back nor stay behind next to a new one, hence the count of 1.
    agent->transform().SetPosition({6, 0, -6});
    Frames(2);
    EXPECT_LT(glm::distance(agent->transform().position(), Vector3(6, 0.1f, -6)), 0.2f);
    EXPECT_EQ(NavMeshSurface::Active()->crowd().activeAgentCount(), 1);
}

TEST_F(NpcLifeTest, ARebuiltNavigationMeshKeepsItWalking) {
    Seconds(0.5f);
    NavMeshSurface::Active()->Build();  // a new mesh and a new crowd
    const Vector3 before = agent->transform().position();
    Seconds(1);
    EXPECT_GT(glm::distance(agent->transform().position(), before), 0.5f);
    // The agent has to join the new crowd by itself, and only once; walking on shows that it also
    // took up a path on the new mesh.
    EXPECT_EQ(NavMeshSurface::Active()->crowd().activeAgentCount(), 1);
}

TEST_F(NpcLifeTest, AHiddenAgentShownAgainWalksOn) {
    Seconds(0.5f);
    agent->gameObject().SetActive(false);
    // Unlike the agent staged elsewhere, this one is not moved while hidden, so it only has to
    // take up its patrol again.
    Frames(2);
    agent->gameObject().SetActive(true);
    const Vector3 shown = agent->transform().position();
    Seconds(1);
    EXPECT_GT(glm::distance(agent->transform().position(), shown), 0.5f);
}

TEST_F(NpcLifeTest, DestroyingADeadAgentTakesItsRagdollWithIt) {
    agent->Damage(200, NpcAttackerKind::Player, &attacker->transform(), 100, false);
    Frames(2);
    // The ragdoll is found under the agent's object, so destroying that object has to take bodies
    // and joints along. The steps that follow would bring out a joint still tied to a body that is
    // gone.
    Engine::current().Destroy(&agent->gameObject());
    Seconds(0.5f);  // the world steps on without the joints' bodies
    // The scene held a single agent, so a figure found here would be a leftover.
    EXPECT_EQ(Engine::current().FindObjectOfType<NpcFigure>(), nullptr);
}

}  // namespace
}  // namespace npc_test

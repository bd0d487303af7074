// The player's stance as the agents see it: crouching and lying prone bring it closer before it
// is seen.
#include "PlayerTestSupport.h"
#include "framework/player/PlayerNpcVisibility.h"
#include "platform/npc/NpcAgent.h"
#include "platform/npc/NpcVisibility.h"

namespace player_test {
namespace {

class PlayerNpcVisibilityTest : public PlayerFixture {};

TEST_F(PlayerNpcVisibilityTest, AnAgentTwelveMetresAwaySeesThePlayerStandButNotCrouchOrLie) {
    Floor();
    SpawnPlayer({0, 0, 0});
    root->AddComponent<Varnholt::PlayerNpcVisibility>();
    Wake();
    Settle();
    GameObject* guard = GameObject::Create("Guard");
    guard->transform().SetPosition({0, 0, 12});
    guard->transform().SetEulerAngles({0, 180, 0});  // facing the player
    const NpcAgent* agent = guard->AddComponent<NpcAgent>();
    Frames(1);
    const NpcVisibility* visibility = root->GetComponent<NpcVisibility>();
    ASSERT_NE(visibility, nullptr) << "the player carries one";

    struct Step {
        const char* what;
        Varnholt::Activity* activity;
        bool start;
        float stance;
        bool seen;
    };
    const Step steps[] = {
        {"crouch", &player->Crouch, true, 0.6f, false},
        {"prone from crouched", &player->Prone, true, 0.3f, false},
        {"crouch from prone", &player->Crouch, true, 0.6f, false},
        {"stand up", &player->Crouch, false, 1, true},
    };
    EXPECT_FLOAT_EQ(visibility->stance, 1);
    EXPECT_TRUE(agent->CanSee(*root)) << "standing";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.start ? step.activity->TryStart() : step.activity->TryStop());
        EXPECT_FLOAT_EQ(visibility->stance, step.stance);
        EXPECT_FLOAT_EQ(visibility->light, 1);
        Frames(1);
        EXPECT_EQ(agent->CanSee(*root), step.seen);
        Seconds(0.6f);  // past the height change's transition
    }
}

}  // namespace
}  // namespace player_test

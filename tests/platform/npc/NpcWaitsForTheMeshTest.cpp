// An agent whose scene's navigation mesh is still being built over the first frames.
#include "NpcScene.h"
#include "platform/data/SceneManager.h"

namespace npc_test {
namespace {

class NpcWaitsForTheMeshTest : public NpcScene {
protected:
    SceneManager scenes{engine};
};

TEST_F(NpcWaitsForTheMeshTest, JoinsTheCrowdAndPatrolsOnceTheSpreadBuildIsDone) {
    scenes.SetSteppedLoads(true);
    Ground();
    Player({0, 0, -15});
    NpcAgent* agent = Agent({0, 0, 0}, {{{0, 0, 6}, 1}});
    Frames(1);
    NavMeshSurface* surface = NavMeshSurface::Active();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(Until(5, [&] { return !surface->building(); }));
    ASSERT_TRUE(Until(5, [&] { return agent->transform().position().z > 3; })) << "it walks its route";
    EXPECT_EQ(surface->crowd().activeAgentCount(), 1);
}

}  // namespace
}  // namespace npc_test

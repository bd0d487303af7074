#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/data/DataTestSupport.h"

using namespace platform;
using namespace fixtures;

namespace {

class SceneManagerTest : public DataTest {};

TEST_F(SceneManagerTest, LoadsAtTheEndOfTheFrameAndKeepsSurvivors) {
    ASSERT_TRUE(scenes.LoadNow("Fixture"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Fixture");
    GameObject* keeper = GameObject::Create("Keeper");
    engine.DontDestroyOnLoad(*keeper);

    std::vector<std::string> loaded;
    bool otherAwokeFirst = false;
    scenes.AddSceneLoadedListener([&](Scene& scene) {
        loaded.push_back(scene.name());
        Probe* probe = Get<Probe>("Other");
        otherAwokeFirst = probe && probe->awakeCount == 1;
    });

    Ref<GameObject> manager = At("World/Manager");
    GameObject::Create("Requester")->AddComponent<Receiver>();
    SceneManager::LoadScene("Other");
    EXPECT_TRUE(manager) << "nothing changes before the end of the frame";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Fixture");
    engine.Step(0.02f);

    EXPECT_FALSE(manager) << "the old scene is gone";
    EXPECT_EQ(At("Requester"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Other"}));
    EXPECT_TRUE(otherAwokeFirst) << "listeners run after the new scene woke";
    EXPECT_EQ(At("Keeper"), keeper);
    EXPECT_EQ(engine.scenes().size(), 2u) << "the new scene and the survivors";
}

TEST_F(SceneManagerTest, AFailedLoadKeepsTheSceneAndTellsWhy) {
    ASSERT_TRUE(scenes.LoadNow("Other"));
    LogCapture log;
    SceneManager::LoadScene("Missing");
    engine.Step(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    EXPECT_NE(At("Other"), nullptr);
    EXPECT_TRUE(log.Contains("scenes/Missing.json"));
}

}  // namespace

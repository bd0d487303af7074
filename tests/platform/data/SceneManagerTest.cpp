/*
 * Checks how one scene replaces another, both in a single go and spread over frames. LoadScene
 * only files a request, which engine.Step then carries out, while LoadNow loads before it returns.
 * In a stepped load the old scene stays active while the new one is parsed, built root by root and
 * wired; preparers then work on it in turn, and it wakes at the switch. The tests step frame by
 * frame and record progress values or log entries to prove that order. Failed and dropped loads
 * must leave nothing of themselves behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/LogCapture.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/ScenePreparer.h"

using namespace platform;
using namespace fixtures;

namespace {

class SceneManagerTest : public DataTest {};

TEST_F(SceneManagerTest, LoadsAtTheEndOfTheFrameAndKeepsSurvivors) {
    ASSERT_TRUE(scenes.LoadNow("Fixture"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Fixture");
    GameObject* keeper = GameObject::Create("Keeper");
    // Survivors live in a scene of their own, which is why the tests expect two scenes after a
    // load and not one.
    engine.DontDestroyOnLoad(*keeper);

    std::vector<std::string> loaded;
    bool otherAwokeFirst = false;
    // The lambda holds this test's locals by reference, so no load may run once they are out of
    // scope.
    scenes.AddSceneLoadedListener([&](Scene& scene) {
        loaded.push_back(scene.name());
        Probe* probe = Get<Probe>("Other");
        otherAwokeFirst = probe && probe->awakeCount == 1;
    });

    // A Ref turns false when its object is destroyed, so it can still be tested after the load,
    // where a plain pointer would dangle.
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
    // Set up before the request because LoadScene returns no result; the reason for the failure is
    // looked for in the log.
    LogCapture log;
    SceneManager::LoadScene("Missing");
    engine.Step(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    EXPECT_NE(At("Other"), nullptr);
    EXPECT_TRUE(log.Contains("scenes/Missing.json"));
}

// A window's load: one step per frame here, so that each step can be watched.
class SteppedLoad : public SceneManagerTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(scenes.LoadNow("Other"));
        scenes.SetSteppedLoads(true, 0);
    }
    // Checks the active scene's name first, so the result is null as soon as the switch has
    // happened. The tests use it to prove that the old scene is still in charge.
    Probe* OldProbe() { return engine.activeScene().name() == "Other" ? Get<Probe>("Other") : nullptr; }
};

TEST_F(SteppedLoad, ProgressRisesToOneInOrderAndTheSceneWakesOnlyWhenDone) {
    SceneManager::LoadScene("Stepped");
    std::vector<float> progress;
    // The limit of 20 frames keeps a load that never ends from hanging the test; the check after
    // the loop then reports it.
    for (int frame = 0; frame < 20 && SceneManager::ActiveSceneName() != "Stepped"; ++frame) {
        ASSERT_NE(OldProbe(), nullptr) << "the old scene runs on while the new one is built";
        EXPECT_TRUE(scenes.loading());
        engine.Step(0.02f);
        // Progress falls back to 0 once the load is over, so a value taken after the switch would
        // break the rising order checked below.
        if (SceneManager::ActiveSceneName() != "Stepped") progress.push_back(scenes.loadProgress());
    }
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Stepped");
    // Fatal, because the checks below index from the end of the list: size() - 2 needs at least
    // two values.
    ASSERT_GE(progress.size(), 4u) << "parsed, then one root per step, then wired";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.f);
    // With the last value at 1, this shows that the bar fills in the final step before the switch
    // and not sooner.
    EXPECT_LT(progress[progress.size() - 2], 1.f);
    EXPECT_EQ(progress.back(), 1.f) << "full before the switch";
    for (const char* name : {"First", "Second", "Third", "Last"}) {
        Probe* probe = Get<Probe>(name);
        ASSERT_NE(probe, nullptr) << name;
        EXPECT_EQ(probe->awakeCount, 1) << name;
    }
    EXPECT_TRUE(Get<Probe>("First")->targetSetAtAwake) << "a reference to a root built later";
    EXPECT_EQ(Get<Probe>("Last")->buddy.get(), Get<Probe>("First"));
    EXPECT_FALSE(scenes.loading());
    EXPECT_EQ(scenes.loadProgress(), 0.f);
    EXPECT_EQ(engine.scenes().size(), 2u) << "the new scene and the survivors";
}

TEST_F(SteppedLoad, AFailedLoadReportsAndLeavesTheOldSceneRunning) {
    LogCapture log;
    SceneManager::LoadScene("SteppedBroken");
    // Waits for loading() to end and not for a scene name, since a failed load never makes its
    // scene active.
    for (int frame = 0; frame < 20 && scenes.loading(); ++frame) engine.Step(0.02f);
    EXPECT_FALSE(scenes.loading());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    ASSERT_NE(OldProbe(), nullptr);
    // Still 1: the old scene was neither reloaded nor woken a second time by the failure.
    EXPECT_EQ(OldProbe()->awakeCount, 1);
    EXPECT_TRUE(log.Contains("NoSuchComponent"));
    EXPECT_NE(scenes.lastError().find("NoSuchComponent"), std::string::npos);
    EXPECT_EQ(engine.scenes().size(), 2u) << "what was built is gone";
    EXPECT_EQ(At("First"), nullptr);

    SceneManager::LoadScene("Missing");
    for (int frame = 0; frame < 5 && scenes.loading(); ++frame) engine.Step(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    EXPECT_TRUE(log.Contains("scenes/Missing.json"));
}

TEST_F(SteppedLoad, ALoadAtOnceOrALaterRequestDropsTheLoadUnderWay) {
    SceneManager::LoadScene("Stepped");
    // Two frames take the load past parsing and into building roots, so there is something to
    // throw away when the next request comes.
    engine.Step(0.02f);
    engine.Step(0.02f);
    ASSERT_TRUE(scenes.loading());
    SceneManager::LoadScene("Plain");
    for (int frame = 0; frame < 20 && scenes.loading(); ++frame) engine.Step(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Plain");
    EXPECT_EQ(At("First"), nullptr) << "nothing of the dropped load is left";

    SceneManager::LoadScene("Stepped");
    engine.Step(0.02f);
    // LoadNow does not wait for the stepped load: it drops it and switches at once, so loading()
    // is false without another frame.
    ASSERT_TRUE(scenes.LoadNow("Other"));
    EXPECT_FALSE(scenes.loading());
    EXPECT_EQ(engine.scenes().size(), 2u);
}

// Writes what it is asked to do into a shared log and is done after `steps` steps.
class LoggingPreparer final : public ScenePreparer {
public:
    // Keeps a reference to the log, not a copy, so several preparers write into one list and their
    // relative order shows. The log must outlive them.
    LoggingPreparer(std::string name, int steps, std::vector<std::string>& log)
        : name_(std::move(name)), steps_(steps), log_(log) {}
    void Begin(const std::vector<GameObject*>& roots) override {
        // Resets the count, so that one preparer can serve several loads in turn.
        done_ = 0;
        // The size check comes first and guards the indexing. The load counts as wired when the
        // last root's buddy is the first root's Probe, a reference that runs between two roots.
        const bool wired = roots.size() == 4 && roots[3]->GetComponent<Probe>()->buddy.get() ==
                                                    roots[0]->GetComponent<Probe>();
        // A count of 0 means that the new scene has been built but has not woken yet.
        const bool asleep = roots.size() == 4 && roots[0]->GetComponent<Probe>()->awakeCount == 0;
        log_.push_back(name_ + " begin" + (wired ? " wired" : "") + (asleep ? " asleep" : ""));
    }
    float Step() override {
        // Notes the active scene with each step, which is how the tests show that the old scene is
        // still running during preparation.
        log_.push_back(name_ + " step in " + SceneManager::ActiveSceneName());
        // Returns the share of work done, and 1 means finished: with three steps the values are
        // 1/3, 2/3 and 1. Without the casts, integer division would give 0 until the last step.
        return static_cast<float>(++done_) / static_cast<float>(steps_);
    }
    void End() override { log_.push_back(name_ + " end"); }

private:
    std::string name_;
    int steps_, done_ = 0;
    std::vector<std::string>& log_;
};

TEST_F(SteppedLoad, PreparersWorkInTurnOnTheWiredSceneBeforeTheSwitch) {
    std::vector<std::string> log;
    // Two and three steps make five in all. The order of the AddPreparer calls, not that of the
    // declarations, decides who goes first.
    LoggingPreparer shaders("shaders", 2, log), textures("textures", 3, log);
    scenes.AddPreparer(shaders);
    scenes.AddPreparer(textures);
    SceneManager::LoadScene("Stepped");
    std::vector<float> progress;
    for (int frame = 0; frame < 30 && SceneManager::ActiveSceneName() != "Stepped"; ++frame) {
        engine.Step(0.02f);
        if (SceneManager::ActiveSceneName() != "Stepped") progress.push_back(scenes.loadProgress());
    }
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Stepped");
    const std::vector<std::string> expected = {
        "shaders begin wired asleep", "shaders step in Other",  "shaders step in Other", "shaders end",
        "textures begin wired asleep", "textures step in Other", "textures step in Other",
        "textures step in Other",     "textures end"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // One parse, four roots, one wiring and five preparing steps make 11, so the bound of 9 leaves
    // two to spare.
    ASSERT_GE(progress.size(), 9u) << "parse, four roots, wiring, five preparing steps";
    EXPECT_LT(progress[progress.size() - 3], 1.f) << "the last preparer's steps move the bar";
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(Get<Probe>("First")->awakeCount, 1);
}

TEST_F(SteppedLoad, ADroppedLoadEndsThePreparerAtWorkAndARemovedOneIsLeftOut) {
    std::vector<std::string> log;
    // Five steps, so that shaders is still at work when the log reaches two entries and the load
    // is dropped or the preparer removed.
    LoggingPreparer shaders("shaders", 5, log), textures("textures", 1, log);
    scenes.AddPreparer(shaders);
    scenes.AddPreparer(textures);
    SceneManager::LoadScene("Stepped");
    // Stops at two entries, the begin and the first step, whether or not both fall into the same
    // frame.
    for (int frame = 0; frame < 30 && log.size() < 2; ++frame) engine.Step(0.02f);
    SceneManager::LoadScene("Plain");
    engine.Step(0.02f);
    // The exact comparison also proves that textures never began and that shaders got its end,
    // although it had done one of five steps.
    EXPECT_EQ(log, (std::vector<std::string>{"shaders begin wired asleep", "shaders step in Other", "shaders end"}));
    for (int frame = 0; frame < 30 && scenes.loading(); ++frame) engine.Step(0.02f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Plain");

    // The load of Plain ran with both preparers registered, so their entries are cleared before
    // the next part.
    log.clear();
    SceneManager::LoadScene("Stepped");
    for (int frame = 0; frame < 30 && log.size() < 2; ++frame) engine.Step(0.02f);
    scenes.RemovePreparer(shaders);  // its owner goes away mid-load
    for (int frame = 0; frame < 30 && scenes.loading(); ++frame) engine.Step(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Stepped");
    // Removal ends the preparer at work, and the load goes on with the next one. The steps name
    // Plain, which is the active scene by now.
    EXPECT_EQ(log, (std::vector<std::string>{"shaders begin wired asleep", "shaders step in Plain", "shaders end",
                                             "textures begin wired asleep", "textures step in Plain",
                                             "textures end"}));
}

}  // namespace

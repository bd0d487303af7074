// Pools of reusable objects: reuse without new objects, growth reported once, recycling at the
// maximum, and releases after a delay, at most one a frame.
#include <gtest/gtest.h>

#include "framework/world/PoolingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {

using namespace platform;
using Varnholt::Pooling::ObjectPool;
using Varnholt::Pooling::PoolingManager;

// Gives each test a manager and a template with one child. Tests reach their pool through the key
// "sparks", so Pool() has to be called before objects are asked for by that name.
class PoolingTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60;

    void SetUp() override {
        // A fixed seed, so that anything drawing on the shared generator behaves the same on every
        // run.
        Random::Shared().Seed(5);
        manager = engine.CreateObject("Pools")->AddComponent<PoolingManager>();
        prototype = engine.CreateObject("Spark");
        // The child is there to show that a pooled object copies the template's whole tree and not
        // just its root.
        engine.CreateObject("Glow", prototype);
        engine.Step(kDt);
    }
    // Makes the pool under test. Without a delay, taken objects stay out until a test releases
    // them or the pool recycles them.
    ObjectPool* Pool(int minSize, int maxSize, float releaseDelay = ObjectPool::kNeverRelease) {
        return manager->CreatePool(prototype, minSize, maxSize, true, "sparks", releaseDelay);
    }

    Engine engine;
    PoolingManager* manager = nullptr;
    GameObject* prototype = nullptr;
};

// With both objects idle, the one released last is handed out first. Had the refused second
// release listed it again, the next request would return the same object to two users.
TEST_F(PoolingTest, ReleasedObjectIsHandedOutAgainWithoutMakingAnother) {
    ObjectPool* pool = Pool(2, 2);
    GameObject* first = manager->GetObject("sparks", Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->childCount(), 1u) << "a copy of the whole template";
    EXPECT_TRUE(manager->ReleaseObject(first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(manager->ReleaseObject(first)) << "a second release must not list it twice";

    EXPECT_EQ(manager->GetObject("sparks"), first);
    EXPECT_NE(manager->GetObject("sparks"), first);
    EXPECT_EQ(pool->currentSize(), 2);
}

// The pool starts with one object, so the second and third requests each make it grow, yet the
// warning is logged once.
TEST_F(PoolingTest, DryPoolGrowsToItsMaximumAndSaysSoOnce) {
    LogCapture log;
    ObjectPool* pool = Pool(1, 3);
    for (int i = 0; i < 3; ++i) ASSERT_NE(manager->GetObject("sparks"), nullptr);
    EXPECT_EQ(pool->currentSize(), 3);
    EXPECT_EQ(log.Count(Log::Level::Warning, "ran out"), 1);

    // At the maximum the object at the front of the in-use list comes back, still live.
    GameObject* recycled = manager->GetObject("sparks");
    EXPECT_NE(recycled, nullptr);
    EXPECT_TRUE(recycled->activeSelf());
    EXPECT_EQ(pool->currentSize(), 3);
    // A recycled object moves within the in-use list. Adding it again without taking it out first
    // would make this 4.
    EXPECT_EQ(pool->inUseCount(), 3);
}

// The delay of 5 s starts when the object is taken: it is still out at 4.9 s and back by 5.1 s,
// with both objects idle again.
TEST_F(PoolingTest, TakenObjectGoesBackAfterTheDelayAndNotBefore) {
    Pool(2, 2, 5);
    GameObject* taken = manager->GetObject("sparks");
    engine.StepSeconds(4.9f, kDt);
    EXPECT_TRUE(taken->activeSelf());
    engine.StepSeconds(0.2f, kDt);
    EXPECT_FALSE(taken->activeSelf());
    EXPECT_EQ(manager->FindPool("sparks")->availableCount(), 2);
}

// A release belongs to one use of an object, not to the object. It is taken at 0 s and again at 3
// s, so the release due at 5 s must lapse; it is still live at 5.5 s and goes after 8 s, before
// the check at 8.5 s.
TEST_F(PoolingTest, RecycledObjectIsNotCutShortByTheReleaseOfItsEarlierUse) {
    Pool(1, 1, 5);
    GameObject* first = manager->GetObject("sparks");
    engine.StepSeconds(3, kDt);
    ASSERT_EQ(manager->GetObject("sparks"), first);
    engine.StepSeconds(2.5f, kDt);
    EXPECT_TRUE(first->activeSelf()) << "released 5 s after its first use";
    engine.StepSeconds(3, kDt);
    EXPECT_FALSE(first->activeSelf());
}

// Both releases fall due after 1 s, and the loop runs for 2 s. It looks for a frame that begins
// with both objects live and ends with neither.
TEST_F(PoolingTest, ReleasesDueTogetherGoOnDifferentFrames) {
    Pool(2, 2);
    GameObject* a = manager->GetObject("sparks");
    GameObject* b = manager->GetObject("sparks");
    manager->QueueObjectRelease(a, 1);
    manager->QueueObjectRelease(b, 1);
    int bothOnOneFrame = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const bool before = a->activeSelf() && b->activeSelf();
        engine.Step(kDt);
        if (before && !a->activeSelf() && !b->activeSelf()) ++bothOnOneFrame;
    }
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(bothOnOneFrame, 0);
}

// No pool is created beforehand: asking by template makes one with the default sizes of 10 and 30,
// under the template's instance id as text.
TEST_F(PoolingTest, TemplatePoolIsMadeOnFirstUseUnderTheTemplatesId) {
    GameObject* taken = manager->GetObject(prototype, Vector3(0, 1, 0), Quaternion(1, 0, 0, 0));
    ASSERT_NE(taken, nullptr);
    const ObjectPool* pool = manager->FindPool(std::to_string(prototype->instanceId()));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->currentSize(), 10);
    EXPECT_EQ(pool->maxSize(), 30);
    engine.StepSeconds(10, kDt);
    EXPECT_TRUE(taken->activeSelf()) << "no automatic release";
}

// Wrong calls are answered with false or null and do not stop the program. A null template still
// returns a pool, filed under its key, but one that hands out and accepts nothing.
TEST_F(PoolingTest, MisuseIsLoggedAndRefused) {
    LogCapture log;
    Pool(1, 1);
    GameObject* stranger = engine.CreateObject("Stranger");
    EXPECT_FALSE(manager->ReleaseObject(nullptr));
    EXPECT_FALSE(manager->ReleaseObject(stranger));
    EXPECT_TRUE(log.Contains("key not found: "));

    ObjectPool* broken = manager->CreatePool(nullptr, 1, 1, true, "broken");
    EXPECT_TRUE(log.Contains("You want to create an object pool for an object that is null!!"));
    EXPECT_EQ(manager->GetObject("broken"), nullptr);
    EXPECT_FALSE(broken->TryPoolObject(stranger));
    EXPECT_TRUE(log.Contains("This pool can not be used, it's not initialized properly!"));

    GameObject* spark = manager->GetObject("sparks");
    // Even an object that belongs to a working pool is turned away by the broken one.
    EXPECT_FALSE(manager->FindPool("broken")->TryPoolObject(spark));
    EXPECT_EQ(manager->GetObject("nothing here"), nullptr);
}

}  // namespace

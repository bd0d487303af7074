/*
 * Checks what a clone shares with its original and what it gets for itself. References that point
 * inside the copied subtree must lead to the matching object in the clone, while references that
 * point outside it, and assets, stay the same. The tests also cover where the clone is placed,
 * when its components wake and whether a replaced transform keeps its type.
 */
#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/ObjectCloner.h"

using namespace platform;
using namespace fixtures;

namespace {

class ObjectClonerTest : public DataTest {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests look up fixture
    // paths without checking them for null.
    void SetUp() override { ASSERT_TRUE(scenes.LoadNow("Fixture")); }
};

TEST_F(ObjectClonerTest, RemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* shelf = At("World/Shelf");
    GameObject* clone = ObjectCloner::Clone(*shelf);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->parent(), At("World")) << "under the original's own parent";
    EXPECT_EQ(clone->name(), "Shelf");
    // The clone is itself counted among the children, so being last means count - 1: with four
    // children after cloning, index 3.
    EXPECT_EQ(clone->GetSiblingIndex(), static_cast<int>(At("World")->childCount()) - 1);

    Probe* probe = clone->GetComponent<Probe>();
    ASSERT_EQ(probe->items.size(), 2u);
    // Compares with objects found under the clone. The original's Top has the same name, so only a
    // pointer comparison shows that the reference was remapped.
    EXPECT_EQ(probe->items[0].get(), clone->Find("Top"));
    EXPECT_EQ(probe->items[1].get(), clone->Find("Top/Lid"));
    EXPECT_EQ(probe->buddy.get(), clone->Find("Top")->GetComponent<Probe>());
    EXPECT_EQ(clone->Find("Top")->GetComponent<Probe>()->target.get(), clone->Find("Top/Lid"));
    // The bottom crate points out of the subtree: the clone points at the same manager.
    EXPECT_EQ(clone->Find("Bottom")->GetComponent<Probe>()->target.get(), At("World/Manager"));
    EXPECT_EQ(clone->Find("Bottom")->GetComponent<Probe>()->label, "bottom crate");
    EXPECT_FALSE(clone->Find("Bottom/Lid")->activeSelf());
    EXPECT_EQ(clone->Find("Top")->tag(), "Loot");
    EXPECT_EQ(clone->transform().localPosition(), shelf->transform().localPosition());
}

TEST_F(ObjectClonerTest, CopiesRecordsEventsAndAssetsAndWakesOnceComplete) {
    GameObject* manager = At("World/Manager");
    GameObject* parent = At("World/Door");
    GameObject* clone = ObjectCloner::Clone(*manager, parent);
    ASSERT_EQ(clone->parent(), parent);
    Probe* probe = clone->GetComponent<Probe>();
    EXPECT_EQ(probe->awakeCount, 1);
    // True only if target was filled before Awake ran, so the copying has to finish before the
    // clone wakes.
    EXPECT_TRUE(probe->targetSetAtAwake);
    EXPECT_EQ(probe->mode, Mode::Run);
    ASSERT_EQ(probe->Levels.size(), 1u);
    EXPECT_EQ(probe->Levels[0].LevelTask[0].TasksTitle, "Break the vase");
    EXPECT_EQ(probe->Levels[0].LevelTask[0].TaskObject.get(), At("World/Shelf/Top/Lid"));
    ASSERT_TRUE(probe->sample);
    EXPECT_EQ(probe->sample.get(), manager->GetComponent<Probe>()->sample.get()) << "the asset is shared";

    // The bound call targets the manager itself, so the clone's call targets the clone.
    ASSERT_EQ(probe->onHit.calls().size(), 1u);
    EXPECT_EQ(probe->onHit.calls()[0].target.get(), clone);
    // Calls through the clone's binding: the 7 must arrive at the clone's Receiver, while the
    // manager's keeps its initial 0.
    probe->onHit.Invoke();
    EXPECT_EQ(clone->GetComponent<Receiver>()->lastInt, 7);
    EXPECT_EQ(manager->GetComponent<Receiver>()->lastInt, 0);
}

TEST_F(ObjectClonerTest, CloneOfAnInactiveTemplateLivesOnItsOwn) {
    GameObject* lamp = At("Lamp");
    GameObject* clone = ObjectCloner::Clone(*lamp, nullptr);
    EXPECT_EQ(clone->scene(), lamp->scene());
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_EQ(clone->GetComponent<Probe>()->awakeCount, 0);
    EXPECT_FALSE(clone->GetComponent<Probe>()->enabled());
    // The copied component is both on an inactive object and disabled, so both states are lifted
    // before it is expected to wake, once.
    clone->SetActive(true);
    clone->GetComponent<Probe>()->SetEnabled(true);
    EXPECT_EQ(clone->GetComponent<Probe>()->awakeCount, 1);
    EXPECT_EQ(lamp->GetComponent<Probe>()->awakeCount, 0);
    engine.Destroy(lamp);
    engine.Step(0.02f);
    // Original and clone share the name "Lamp", so this lookup can give the clone only when the
    // original is gone; a frame runs in between for that.
    EXPECT_EQ(At("Lamp"), clone);
}

TEST_F(ObjectClonerTest, KeepsTheTransformSubtype) {
    GameObject* panel = GameObject::Create("Panel");
    panel->ReplaceTransform<PanelTransform>()->sizeDelta = Vector2(12, 34);
    GameObject* clone = ObjectCloner::Clone(*panel);
    // The cast gives null for a plain Transform, so the next check is about the type and not about
    // a missing transform.
    auto* transform = dynamic_cast<PanelTransform*>(&clone->transform());
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->sizeDelta, Vector2(12, 34));
}

}  // namespace

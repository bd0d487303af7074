/*
 * Drives a crosshair manager and one crosshair widget through the player's state, and reads the
 * outcome from the widget's size, alpha, colour and spring. The fixture lays out the widgets,
 * authors their references by path and makes three items under the player. It then attaches the
 * HUD and holds item 0, so each test starts from the first crosshair. The tests set player values
 * and activities directly, and step the engine where a fade or a colour needs frames.
 */
#include "UiTestSupport.h"
#include "framework/actor/Hitbox.h"
#include "framework/actor/RaycastInfo.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/ui/UI_Crosshair.h"
#include "framework/ui/UI_CrosshairManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"

namespace hud_test {
namespace {

using Varnholt::Equipment::EquipmentItem;
using Varnholt::Equipment::EquipmentItemInfo;

// Equipment with a chosen crosshair that may refuse to be used.
class StandInItem : public EquipmentItem {
public:
    bool usable = true;
    // Each call makes a new info object, so changing the ID of one item leaves the other items
    // alone.
    void SetCrosshair(int id) {
        auto info = std::make_shared<EquipmentItemInfo>();
        info->General.CrosshairID = id;
        m_GeneralInfo.EquipmentInfo = platform::Asset<EquipmentItemInfo>(info);
    }
    bool CanBeUsed() override { return usable; }
};

// Counts the updates and still passes them on to the real crosshair. A test can thus tell an
// update that was skipped from one that ended in the same look.
class CountingCrosshair : public UI_Crosshair {
public:
    int updates = 0;
    void UpdateInfo(const UI_CrosshairInfo& info, int id) override {
        ++updates;
        UI_Crosshair::UpdateInfo(info, id);
    }
};

class CrosshairFixture : public HudFixture {
protected:
    void SetUp() override {
        manager = Element<UI_CrosshairManager>("Crosshairs");
        GameObject* widget = Ui("Crosshair", &manager->gameObject());
        group = widget->AddComponent<CanvasGroup>();
        crosshair = widget->AddComponent<CountingCrosshair>();
        left = ImageOn("Left", widget);
        // The paths spell out the names given to Element, Ui and ImageOn above, so renaming an
        // object means changing its path too.
        Author(*crosshair, R"({"m_CanvasGroup": {"path": "Player/HUD/Crosshairs/Crosshair"},
            "m_RectTransform": {"path": "Player/HUD/Crosshairs/Crosshair"},
            "m_LeftImg": {"path": "Player/HUD/Crosshairs/Crosshair/Left"}, "m_AlphaLerpSpeed": 10})");
        // Two infos make 1 the last valid index, which is what the out-of-range IDs of items 1 and
        // 2 run into.
        Author(*manager, R"({"m_Crosshair": {"path": "Player/HUD/Crosshairs/Crosshair"},
                             "m_CrosshairsInfo": ["hud/Cross", "hud/Dot"]})");
        for (int i = 0; i < 3; ++i) {
            items[i] = engine.CreateObject("Item" + std::to_string(i), playerObject)->AddComponent<StandInItem>();
            items[i]->SetCrosshair(i == 0 ? 0 : 1 + i * 5);  // 0, 6 and 11: both past the last info
        }
        // Agrees to every use, so that the Try in the spring test goes through.
        player->UseItem.SetTryer([](bool, int) { return true; });
        // The layout and the authoring come before Attach, and the first item is held only after
        // it.
        Attach();
        Hold(0);
    }
    void Hold(int index) { player->ActiveEquipmentItem.Set(items[index]); }

    UI_CrosshairManager* manager = nullptr;
    CountingCrosshair* crosshair = nullptr;
    CanvasGroup* group = nullptr;
    Image* left = nullptr;
    StandInItem* items[3] = {};
};

// ID 6 is past the end and becomes 1, which changes the size from 8 by 2 to 3 by 3. ID 11 becomes
// 1 as well, so the second switch adds no update and the count rises by one in total.
TEST_F(CrosshairFixture, AnIdPastTheListTakesTheLastAndTheSameIdKeepsTheGraphics) {
    EXPECT_EQ(crosshair->CrosshairID(), 0);
    EXPECT_EQ(left->rectTransform().sizeDelta(), Vector2(8, 2));
    const int updates = crosshair->updates;
    Hold(1);
    EXPECT_EQ(crosshair->CrosshairID(), 1);
    EXPECT_EQ(left->rectTransform().sizeDelta(), Vector2(3, 3));
    Hold(2);
    EXPECT_EQ(crosshair->updates, updates + 1) << "6 and 11 both show the last crosshair";
}

TEST_F(CrosshairFixture, TheSpreadFollowsTheMovementState) {
    using Varnholt::Activity;
    // The expected scales already contain the multiplier: running expects 10, which is 5 times 2.
    // Holding run at a speed of 0.3 counts as idle, so the activity alone does not widen the
    // crosshair.
    const struct {
        const char* state;
        Activity* activity;
        Vector3 velocity;
        bool grounded;
        float scale;  // times ScaleMultiplier 2
    } cases[] = {
        {"idle", nullptr, {0, 0, 0}, true, 2},
        {"running", &player->Run, {0, 0, 4}, true, 10},
        {"run held standing", &player->Run, {0, 0, 0.3f}, true, 2},
        {"walking", &player->Walk, {0, 0, 2}, true, 6},
        {"crouching", &player->Crouch, {0, 0, 1}, true, 1},
        {"prone", &player->Prone, {0, 0, 0}, true, 0.5f},
        {"airborne", nullptr, {0, 0, 0}, false, 14},
        {"aiming", &player->Aim, {0, 0, 0}, true, 22},
    };
    // ForceStart and ForceStop are used so that no tryer has to agree. The stop at the end keeps
    // one case's activity out of the next, and the scale is read without a step in between.
    for (const auto& c : cases) {
        if (c.activity) c.activity->ForceStart();
        player->Velocity.Set(c.velocity);
        player->IsGrounded.Set(c.grounded);
        EXPECT_EQ(manager->StateScale(), Vector2(c.scale)) << c.state;
        if (c.activity) c.activity->ForceStop();
    }
}

// The gain of 2.5 is there before any step has run. As a quarter of the push, it implies 10 in
// total.
TEST_F(CrosshairFixture, AUseKicksTheSpringOverItsDistribution) {
    UI_Spring& spring = *crosshair->Spring();
    const Vector2 before = spring.Velocity();
    player->UseItem.Try(false, 0);
    EXPECT_NEAR(spring.Velocity().x - before.x, 2.5f, 1e-4f) << "a quarter now, the rest over the next steps";
}

TEST_F(CrosshairFixture, AimingAndPausingHideTheCrosshairUnlessItShowsWhenAiming) {
    player->Aim.ForceStart();
    engine.StepSeconds(0.5f, kDt);
    EXPECT_NEAR(group->alpha, 0, 0.01f);
    player->Aim.ForceStop();
    engine.StepSeconds(0.5f, kDt);
    EXPECT_NEAR(group->alpha, 1, 0.01f);
    // Item 1 resolves to the dot, which stays visible while aiming where the cross of item 0 fades
    // out. Pausing then hides the dot too, although Aim is still active.
    Hold(1);
    player->Aim.ForceStart();
    engine.StepSeconds(0.5f, kDt);
    EXPECT_EQ(group->alpha, 1) << "the dot stays up";
    player->Pause.ForceStart();
    engine.StepSeconds(0.5f, kDt);
    EXPECT_NEAR(group->alpha, 0, 0.01f);
}

TEST_F(CrosshairFixture, TheColourSaysWhetherTheItemCanBeUsedAndWhetherItAimsAtSomeone) {
    // Only this test adds colliders, so it makes the physics world itself, ahead of the first one.
    PhysicsWorld physics{engine};
    GameObject* guard = engine.CreateObject("Guard");
    auto* body = guard->AddComponent<BoxCollider>();
    guard->AddComponent<Varnholt::Hitbox>();
    GameObject* wall = engine.CreateObject("Wall");
    auto* bricks = wall->AddComponent<BoxCollider>();
    // Writes the raycast result straight into the player instead of casting a ray, with a new info
    // object on each call. The colour is read after one step.
    auto aimAt = [&](Collider* collider) {
        auto info = std::make_shared<Varnholt::RaycastInfo>();
        info->Collider = collider;
        player->RaycastInfo.Set(info);
        engine.Step(kDt);
        return left->color;
    };
    EXPECT_EQ(aimAt(bricks), (Color{1, 1, 1, 1}));
    EXPECT_EQ(aimAt(body), (Color{1, 0, 0, 1}));
    // The guard is still the target here, so grey for an unusable item wins over red for a target
    // with a hitbox.
    items[0]->usable = false;
    EXPECT_EQ(aimAt(body), (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace hud_test

/*
 * Checks the interaction prompt, the message list, the panel with the pause menu, and the spring,
 * apart from one another. Each fixture builds just the widgets its subject needs, authors their
 * references by path and calls Attach before the test body runs. The prompt answers changes in the
 * player and the objects at once, so its tests never step the engine. Fades take time, so the
 * tests that follow one step it in small frames. The spring is tested without a fixture and is
 * stepped by hand.
 */
#include "UiTestSupport.h"
#include "framework/actor/RaycastInfo.h"
#include "framework/items/InteractiveObject.h"
#include "framework/items/ItemMessages.h"
#include "framework/items/ItemPickup.h"
#include "framework/actor/GameManager.h"
#include "framework/ui/Panel.h"
#include "framework/ui/PauseMenu.h"
#include "framework/ui/UI_MessageDisplayer.h"
#include "framework/ui/UI_PlayerInteraction.h"
#include "framework/ui/UI_Spring.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

namespace hud_test {
namespace {

using Varnholt::Items::InteractiveObject;
using Varnholt::Items::Item;
using Varnholt::Items::ItemPickup;

class PromptFixture : public HudFixture {
protected:
    void SetUp() override {
        prompt = Element<UI_PlayerInteraction>("Prompt");
        GameObject* box = Ui("Box", &prompt->gameObject());
        text = Ui("Text", box)->AddComponent<Text>();
        swap = Ui("Swap", &prompt->gameObject());
        ring = ImageOn("Ring", swap);
        // The generic text sits inside Box and the ring inside Swap, so either form of the prompt
        // can be shown or hidden as a whole.
        Author(*prompt, R"({"m_GenericText": {"path": "Player/HUD/Prompt/Box/Text"},
                            "m_SwapIcon": {"path": "Player/HUD/Prompt/Swap/Ring"}})");
        Attach();
    }
    template <class T>
    T* Thing(const std::string& name) {
        GameObject* object = engine.CreateObject(name);
        return object->AddComponent<T>();
    }
    // Publishes a hand-made raycast result, so no ray is cast. Null stands for looking at nothing:
    // an info is still set, but it is marked as not interactive.
    void AimAt(InteractiveObject* object) {
        auto info = std::make_shared<Varnholt::RaycastInfo>();
        info->InteractiveObject = object;
        info->IsInteractive = object != nullptr;
        player->RaycastInfo.Set(info);
    }
    // Reads the box's own active flag and not the text, because the text keeps its last value
    // while the box is hidden.
    bool BoxShown() { return prompt->gameObject().Find("Box")->activeSelf(); }

    // Built before SetUp makes any object, and destroyed before the base fixture's engine that it
    // was given.
    PhysicsWorld physics{engine};
    UI_PlayerInteraction* prompt = nullptr;
    Text* text = nullptr;
    Image* ring = nullptr;
    GameObject* swap = nullptr;
};

TEST_F(PromptFixture, ShowsAndFollowsTheTextOfWhatThePlayerLooksAt) {
    EXPECT_FALSE(BoxShown());
    auto* door = Thing<InteractiveObject>("Door");
    door->InteractionText.Set("Open door");
    AimAt(door);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(text->text, "Open door");
    door->InteractionText.Set("Close door");
    EXPECT_EQ(text->text, "Close door");
    AimAt(nullptr);
    EXPECT_FALSE(BoxShown());
    // The prompt must have let go of the door when the aim moved off it. Otherwise this change
    // would still reach the hidden text.
    door->InteractionText.Set("Open door");
    EXPECT_EQ(text->text, "Close door") << "no longer followed";

    auto* mute = Thing<InteractiveObject>("Prop");
    AimAt(mute);
    EXPECT_FALSE(BoxShown()) << "nothing to say, no empty box";
    // An object without text hides the box but is still followed, so giving it a text opens the
    // box without aiming again.
    mute->InteractionText.Set("Search");
    EXPECT_TRUE(BoxShown());
}

TEST_F(PromptFixture, APickupForTheHolsterWhileArmedAsksToSwapAndFillsTheRing) {
    // Having an item in hand is what turns the pickup into a swap. Clearing it at the end brings
    // the plain prompt back with the aim unchanged.
    player->EquippedItem.Set(Item::Create("knife", 1));
    auto* bat = Thing<ItemPickup>("Bat");
    bat->SetItem(Item::Create("bat", 1));
    bat->InteractionText.Set("Take bat");
    AimAt(bat);
    EXPECT_TRUE(prompt->SwapUIEnabled());
    EXPECT_TRUE(swap->activeSelf());
    EXPECT_FALSE(prompt->GenericShown());
    // The numbers fit a hold of 0.5 s: 0.3 gives 0.6, and 0.6 would give 1.2 but is capped at 1. A
    // hold of 0.05 would give 0.1 but shows as 0, so a short tap leaves the ring empty.
    const struct {
        float held, fill;
    } cases[] = {{0.05f, 0}, {0.3f, 0.6f}, {0.6f, 1}, {2, 1}};
    for (const auto& c : cases) {
        bat->InteractionProgress.Set(c.held);
        EXPECT_FLOAT_EQ(ring->fillAmount, c.fill) << c.held;
    }
    player->EquippedItem.Set(nullptr);
    EXPECT_FALSE(prompt->SwapUIEnabled()) << "unarmed, a pickup is a plain prompt";
    EXPECT_FALSE(swap->activeSelf());
    EXPECT_TRUE(prompt->GenericShown());
}

class MessagesFixture : public HudFixture {
protected:
    void SetUp() override {
        displayer = Element<UI_MessageDisplayer>("Messages");
        // The template for a message: a group that carries the alpha, and below it a label that
        // carries the text, the colour and the height.
        GameObject* line = Ui("Line", &displayer->gameObject());
        line->AddComponent<CanvasGroup>();
        GameObject* label = Ui("Text", line);
        label->AddComponent<Text>();
        label->AddComponent<LayoutElement>();
        Author(*displayer, R"({"m_MessageTemplate": {"path": "Player/HUD/Messages/Line"}})");
        Attach();
    }
    // New messages are added at the end of the children, so the last child is the latest one.
    GameObject* Last() {
        const auto& lines = displayer->gameObject().children();
        return lines.back().get();
    }
    UI_MessageDisplayer* displayer = nullptr;
};

TEST_F(MessagesFixture, MessagesShowInUpperCaseAndATransparentBlackTakesTheBaseYellow) {
    // All four components are 0, which stands for "no colour given" and brings the opaque base
    // yellow. Only the words are put in upper case, because changing the tag would break the
    // markup.
    displayer->PushMessage("Picked up <color=#F99921>clock</color>", {0, 0, 0, 0}, 16);
    Text* line = Last()->GetComponentInChildren<Text>();
    EXPECT_EQ(line->text, "PICKED UP <color=#F99921>CLOCK</color>") << "the colour tag keeps working";
    EXPECT_EQ(line->color, (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(Last()->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(line->gameObject().GetComponent<LayoutElement>()->preferredHeight(), 16);
    // Goes through the item messages instead of the displayer, which shows that the two are
    // connected. Here the colour has an alpha of its own, and that ends up on the group.
    Varnholt::Items::ItemMessages::Push("Inventory Full", {1, 1, 1, 0.5f}, 16);
    EXPECT_EQ(Last()->GetComponentInChildren<Text>()->text, "INVENTORY FULL");
    EXPECT_EQ(Last()->GetComponent<CanvasGroup>()->alpha, 0.5f) << "the alpha goes to the group";
}

TEST_F(MessagesFixture, AMessageStaysThreeSecondsThenFadesAndGoes) {
    displayer->PushMessage("hello", {1, 1, 1, 1}, 16);
    // Counted after the push, so the total includes the new line, and losing that line gives one
    // less.
    const size_t lines = displayer->gameObject().childCount();
    engine.StepSeconds(2.9f, kDt);
    EXPECT_EQ(Last()->GetComponent<CanvasGroup>()->alpha, 1);
    // Brings the time to 6.9 s after the push, enough for the 3 s stay, the fade and the removal.
    engine.StepSeconds(4, kDt);
    EXPECT_EQ(displayer->gameObject().childCount(), lines - 1);
}

TEST(UISpring, ADistributedForceArrivesInEqualPartsOverItsSteps) {
    UI_Spring spring(nullptr, Vector2(0), 0);
    spring.Adjust({Vector2(0), Vector2(0)});  // no pull and no damping: the velocity is the sum of pushes
    // 10 over 4 steps is 2.5 each. The first part lands in this call and three updates bring the
    // rest; the fourth update must add nothing, hence the second 10.
    spring.AddDistributedForce({10, 0}, 4);
    EXPECT_FLOAT_EQ(spring.Velocity().x, 2.5f);
    for (float expected : {5.f, 7.5f, 10.f, 10.f}) {
        spring.FixedUpdate();
        EXPECT_FLOAT_EQ(spring.Velocity().x, expected);
    }
    spring.AddForce(UI_SpringForce{{0, 4}, 1});
    EXPECT_FLOAT_EQ(spring.Velocity().y, 4) << "a distribution of 1 pushes at once";
}

class PanelFixture : public HudFixture {
protected:
    void SetUp() override {
        GameObject* object = Ui("Panel");
        group = object->AddComponent<CanvasGroup>();
        panel = object->AddComponent<Panel>();
        Author(*panel, R"({"m_CanvasGroup": {"path": "Player/HUD/Panel"}})");
        Attach();
        // The listener is added after Attach, so changes counts only what the test body causes.
        panel->VisibilityChanged.AddListener([this](bool) { ++changes; });
    }
    Panel* panel = nullptr;
    CanvasGroup* group = nullptr;
    int changes = 0;
};

TEST_F(PanelFixture, ShowingAVisiblePanelDoesNothingAndItFadesWhilePaused) {
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(group->alpha, 0);
    // Scaled time stands still from here on, so the fades below can only finish on unscaled time.
    Time::SetTimeScale(0);
    EXPECT_TRUE(panel->TryShow(true));
    // Asking for the state the panel is already in returns false and raises no event, so changes
    // stays at 1.
    EXPECT_FALSE(panel->TryShow(true));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    engine.StepSeconds(0.3f, kDt);
    EXPECT_EQ(group->alpha, 1) << "on unscaled time";
    panel->TryShow(false);
    // Raycast blocking switches at once in both directions, while the alpha needs the following
    // frames. A panel that is fading out therefore no longer catches input.
    EXPECT_FALSE(group->blocksRaycasts);
    engine.StepSeconds(0.3f, kDt);
    EXPECT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace hud_test

namespace hud_test {
namespace {

TEST_F(PanelFixture, TheFrameworksPauseMenuStopsTimeAndPausesThePlayer) {
    GameObject* managerObject = engine.CreateObject("FrameworkManager");
    auto* manager = managerObject->AddComponent<Varnholt::GameManager>();
    // Set by hand so that the menu can reach the player it has to pause.
    manager->CurrentPlayer = player;
    auto* menu = Ui("PauseMenu")->AddComponent<PauseMenu>();
    Author(*menu, R"({"m_Panel": {"path": "Player/HUD/Panel"}})");
    // No step follows, so the time scale, the player's Pause activity and the panel's visibility
    // must all change within the call itself. The second call has to undo all three.
    menu->TogglePause(true);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(player->Pause.Active());
    EXPECT_TRUE(panel->IsVisible());
    menu->TogglePause(false);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(player->Pause.Active());
    EXPECT_FALSE(panel->IsVisible());
}

}  // namespace
}  // namespace hud_test

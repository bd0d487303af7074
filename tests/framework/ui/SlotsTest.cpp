/*
 * Drives a hotbar's slot widgets through the real components: a test changes the Holster
 * container, its selected slot or the pointer state, then reads icons, texts, frame parent and
 * alpha. The fixture builds one slot as a template, and the row makes its widgets from that when
 * the HUD is attached, so the helpers that fetch a widget work only after SetUp. Pointer events
 * are delivered by calling the handlers directly.
 */
#include "UiTestSupport.h"
#include "framework/ui/UI_Hotbar.h"
#include "framework/ui/UI_ItemContainerInterface.h"
#include "framework/ui/UI_ItemSlotInterface.h"
#include "framework/ui/UI_SlotGroup.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace hud_test {
namespace {

using Varnholt::Items::Item;

class SlotsFixture : public HudFixture {
protected:
    void SetUp() override {
        // The row, the canvas group and the hotbar share one object, which is why three fields
        // below hold the same path.
        row = Element<UI_ItemContainerInterface>("Hotbar");
        group = row->gameObject().AddComponent<CanvasGroup>();
        hotbar = row->gameObject().AddComponent<UI_Hotbar>();
        GameObject* slot = Ui("Slot", &row->gameObject());
        slot->AddComponent<Image>();
        slot->AddComponent<UI_ItemSlotInterface>();
        // Icon() and Stack() look these children up by name in each generated widget, so the names
        // must stay in step with them.
        ImageOn("Icon", slot);
        Ui("Stack", slot)->AddComponent<Text>();
        Author(*slot->GetComponent<UI_ItemSlotInterface>(),
               R"({"m_Icon": {"path": "Player/HUD/Hotbar/Slot/Icon"}, "m_Stack": {"path": "Player/HUD/Hotbar/Slot/Stack"}})");
        // Holster is the four-slot container of the base fixture, so the row ends up with indices
        // 0 to 3.
        Author(*row, R"({"m_SlotTemplate": {"path": "Player/HUD/Hotbar/Slot"}, "m_ContainerName": "Holster"})");
        Author(*hotbar, R"({"m_ContainerInterface": {"path": "Player/HUD/Hotbar"}, "m_FadeHotbarWhenNotUsed": true,
                            "m_CanvasGroup": {"path": "Player/HUD/Hotbar"}, "m_HotbarStayAmount": 2, "m_HotbarFadeSpeed": 0.1,
                            "m_EnableCustomNumbering": true, "m_NumberFontSize": 14})");
        Attach();
    }
    UI_ItemSlotInterface& Widget(int i) { return *row->SlotInterfaces()[static_cast<size_t>(i)]; }
    Image* Icon(int i) { return Widget(i).gameObject().Find("Icon")->GetComponent<Image>(); }
    Text* Stack(int i) { return Widget(i).gameObject().Find("Stack")->GetComponent<Text>(); }

    UI_ItemContainerInterface* row = nullptr;
    UI_Hotbar* hotbar = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(SlotsFixture, OneWidgetPerSlotAndTheTemplateHidden) {
    ASSERT_EQ(row->SlotInterfaces().size(), 4u);
    EXPECT_FALSE(row->gameObject().Find("Slot")->activeSelf());
    EXPECT_FALSE(Icon(0)->enabled()) << "an empty slot shows no icon";
}

TEST_F(SlotsFixture, ContainerChangesReachTheWidgetsThroughTheirMessages) {
    ItemContainer& holster = Container("Holster");
    holster[1].SetItem(Item::Create("knife", 1), false);
    EXPECT_TRUE(Icon(1)->enabled());
    EXPECT_FALSE(Stack(1)->enabled()) << "a stack of 1 shows no count";
    holster[2].SetItem(Item::Create("pistol ammo", 4), false);
    EXPECT_TRUE(Stack(2)->enabled());
    EXPECT_EQ(Stack(2)->text, "x4");
    // The slot keeps the same item here, so the text can only follow if the widget hears the
    // item's own stack change as well as the slot's.
    holster[2].Item()->SetCurrentStackSize(2);
    EXPECT_EQ(Stack(2)->text, "x2") << "a stack change alone";
    holster[1].SetItem(nullptr, false);
    EXPECT_FALSE(Icon(1)->enabled());
}

TEST_F(SlotsFixture, ReleasingAPressOverAnotherSlotLeavesThePressedOneNormal) {
    PointerEventData data;
    Widget(0).OnPointerEnter(data);
    Widget(0).OnPointerDown(data);
    EXPECT_EQ(Widget(0).CurrentState(), UI_Slot::State::Pressed);
    Widget(0).OnPointerExit(data);
    EXPECT_EQ(Widget(0).CurrentState(), UI_Slot::State::Pressed) << "held while the pointer moves away";
    // What lies under the pointer at release decides the state: another slot gives Normal, the
    // slot itself or one of its children gives Highlighted.
    data.pointerEnter = &Widget(1).gameObject();
    Widget(0).OnPointerUp(data);
    EXPECT_EQ(Widget(0).CurrentState(), UI_Slot::State::Normal);
    data.pointerEnter = Widget(1).gameObject().Find("Icon");
    Widget(1).OnPointerDown(data);
    Widget(1).OnPointerUp(data);
    EXPECT_EQ(Widget(1).CurrentState(), UI_Slot::State::Highlighted) << "released over its own icon";
}

TEST_F(SlotsFixture, TheFrameFollowsTheSelectionAndTheHotbarFadesWhileItStaysPut) {
    EXPECT_EQ(hotbar->Frame()->gameObject().parent(), &Widget(0).gameObject());
    // The stay is 2: after 1.5 s the bar is still opaque, after 3 s the stay and the fade are both
    // over.
    engine.StepSeconds(1.5f, kDt);
    EXPECT_EQ(group->alpha, 1);
    engine.StepSeconds(1.5f, kDt);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(hotbar->HotbarDisabled());
    // A new selection brings the bar back and starts the stay again, so it is opaque 0.5 s later
    // and gone after 3 s more.
    Container("Holster").SelectedSlot.Set(2);
    EXPECT_EQ(hotbar->Frame()->gameObject().parent(), &Widget(2).gameObject());
    engine.StepSeconds(0.5f, kDt);
    EXPECT_EQ(group->alpha, 1) << "back on the change";
    engine.StepSeconds(3, kDt);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(SlotsFixture, EachSlotIsNumberedFromOne) {
    for (int i = 0; i < 4; ++i) {
        GameObject* number = Widget(i).gameObject().Find("Number");
        // Stops the test before the lines below would dereference a missing child.
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetComponent<Text>()->text, std::to_string(i + 1));
        EXPECT_EQ(number->GetComponent<Text>()->fontSize, 14);
    }
}

TEST_F(SlotsFixture, ASlotGroupSelectsThePressedSlotAndMovesItsFrame) {
    // This local hides the fixture's canvas group of the same name.
    auto* group = row->gameObject().AddComponent<UI_SlotGroup>();
    std::vector<UI_Slot*> slots;
    for (int i = 0; i < 4; ++i) slots.push_back(&Widget(i));
    group->SetSlots(slots);
    GameObject* frame = Ui("Selection");
    Author(*group, R"({"m_SelectionFrame": {"path": "Player/HUD/Selection"}})");
    // pointerEnter is left at its default, so selecting a slot does not depend on what the release
    // was over.
    PointerEventData data;
    Widget(2).OnPointerDown(data);
    Widget(2).OnPointerUp(data);
    EXPECT_EQ(group->SelectedSlot(), &Widget(2));
    EXPECT_TRUE(Widget(2).Selected());
    EXPECT_EQ(frame->parent(), &Widget(2).gameObject());
    Widget(3).OnPointerDown(data);
    Widget(3).OnPointerUp(data);
    // Selecting slot 3 has to clear slot 2, since a group holds one selected slot at a time.
    EXPECT_FALSE(Widget(2).Selected());
}

// No template is authored and the HUD is never attached; GenerateSlots is called directly and must
// refuse with false and a log line.
TEST_F(HudFixture, ASlotRowWithoutATemplateMakesNoSlots) {
    LogCapture log;
    auto* row = Element<UI_ItemContainerInterface>("Row");
    EXPECT_FALSE(row->GenerateSlots(3));
    EXPECT_TRUE(log.Contains("No slot template is provided, can't generate any slots."));
}

}  // namespace
}  // namespace hud_test

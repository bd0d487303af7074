/*
 * Opens the item wheel with simulated key, touch and pad input, and checks which slot it
 * highlights and what it does to time, the camera and the player. The fixture builds a panel with
 * a slot per direction over a container named Holster, with items in two of its places. Input is
 * set for a span of time and the engine is then stepped for that span, so the wheel meets it frame
 * by frame. Whether the wheel is open is read from the root's ItemWheel activity, and letting go
 * both closes it and selects the highlighted slot.
 */
#include "UiTestSupport.h"
#include "framework/ui/Panel.h"
#include "framework/ui/UI_ItemWheel.h"
#include "framework/ui/UI_WheelSlot.h"
#include "platform/input/ControlNames.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace hud_test {
namespace {

using Varnholt::Items::Item;

// Straight up gives 360 and not 0, left gives 90 and right 270. The diagonals are not unit
// vectors, so the length of the direction must not matter.
TEST(ItemWheelAngle, CountsCounterclockwiseFromUp) {
    const struct {
        Vector2 direction;
        float angle;
    } cases[] = {{{0, 1}, 360}, {{-1, 0}, 90}, {{0, -1}, 180}, {{1, 0}, 270}, {{-1, 1}, 45}, {{1, 1}, 315}};
    for (const auto& c : cases)
        EXPECT_NEAR(UI_ItemWheel::WheelAngle(c.direction), c.angle, 1e-3f) << c.direction.x << ", " << c.direction.y;
}

// A wheel of four quarters over the holster: up, left, down and right.
class WheelFixture : public HudFixture {
protected:
    void SetUp() override {
        wheel = Element<UI_ItemWheel>("Wheel");
        GameObject* panelObject = Ui("Panel", &wheel->gameObject());
        group = panelObject->AddComponent<CanvasGroup>();
        Author(*panelObject->AddComponent<Panel>(), R"({"m_CanvasGroup": {"path": "Player/HUD/Wheel/Panel"}})");
        // Degrees as WheelAngle counts them, in slot order. Straight up measures 360, so the range
        // of slot 0 has to include that end.
        const char* ranges[] = {"[315, 360]", "[45, 135]", "[135, 225]", "[225, 315]"};
        for (int i = 0; i < 4; ++i) {
            GameObject* slot = Ui("Slot" + std::to_string(i), panelObject);
            ImageOn("Selection", slot);
            // Splices the slot's range and the path of its own Selection image into the JSON, so
            // the index in the path has to match the name given above.
            Author(*slot->AddComponent<UI_WheelSlot>(),
                   std::string(R"({"m_AngleCoverage": )") + ranges[i] + R"(, "m_SelectionGraphic": {"path": "Player/HUD/Wheel/Panel/Slot)" +
                       std::to_string(i) + R"(/Selection"}})");
        }
        Ui("Name", panelObject)->AddComponent<Text>();
        Ui("Description", panelObject)->AddComponent<Text>();
        Ui("Separator", panelObject);
        Author(*wheel, R"({"m_HolsterContainerName": "Holster", "m_Panel": {"path": "Player/HUD/Wheel/Panel"},
            "m_ItemNameText": {"path": "Player/HUD/Wheel/Panel/Name"},
            "m_DescriptionText": {"path": "Player/HUD/Wheel/Panel/Description"},
            "m_TileSeparator": {"path": "Player/HUD/Wheel/Panel/Separator"},
            "m_SlowDownTime": true, "m_SlowDownTimeMultiplier": 0.35, "m_Sensitivity": 30})");
        camera = engine.CreateObject("Camera")->AddComponent<Camera>();
        ItemContainer& holster = Container("Holster");
        // Wheel slots and holster places share their index: the knife is up and the pistol is
        // right, while left and down stay empty.
        holster[0].SetItem(Item::Create("knife", 1), false);
        holster[3].SetItem(Item::Create("pistol", 1), false);
        Attach();
    }
    // Holds the wheel key for `seconds` of frames, steering with `look` (screen x right, y up).
    void HoldWheel(float seconds, Vector2 look = Vector2(0)) {
        input.HoldKey(KeyCode::Q, seconds);
        // Without a look direction the mouse axes are left alone, so the wheel opens but is not
        // steered.
        if (look != Vector2(0)) {
            input.SetAxis(controls::kMouseX, look.x, seconds);
            input.SetAxis(controls::kMouseY, look.y, seconds);
        }
        engine.StepSeconds(seconds, kDt);
    }
    // Sends no input. The key hold has run out by now, and these frames let the wheel notice the
    // release and close.
    void LetGo() { engine.StepSeconds(0.1f, kDt); }
    // Reads the label the wheel writes, found by its path below the wheel object.
    std::string Name() { return wheel->gameObject().Find("Panel/Name")->GetComponent<Text>()->text; }

    UI_ItemWheel* wheel = nullptr;
    CanvasGroup* group = nullptr;
    Camera* camera = nullptr;
};

// Right is 270, inside 225 to 315, so slot 3 and its pistol are shown. Down is 180, inside 135 to
// 225, which is slot 2.
TEST_F(WheelFixture, TheLookInputHighlightsTheSlotAtItsAngleAndClosingSelectsIt) {
    HoldWheel(0.5f, {1, 0});
    EXPECT_TRUE(root->ItemWheel.Active());
    EXPECT_TRUE(player->ViewLocked.Get());
    EXPECT_EQ(wheel->HighlightedSlot(), 3) << "right is 270";
    EXPECT_EQ(Name(), "pistol");
    HoldWheel(0.5f, {0, 1});
    EXPECT_EQ(wheel->HighlightedSlot(), 0) << "up is 360";
    HoldWheel(0.5f, {0, -1});
    EXPECT_EQ(wheel->HighlightedSlot(), 2);
    EXPECT_EQ(Name(), "Unarmed") << "an empty slot";
    LetGo();
    EXPECT_FALSE(root->ItemWheel.Active());
    EXPECT_FALSE(player->ViewLocked.Get());
    // The selection is made on closing and also works for an empty place: slot 2 holds no item.
    EXPECT_EQ(Container("Holster").SelectedSlot.Get(), 2);
}

TEST_F(WheelFixture, SlowsTimeAndBlursTheViewWhileOpen) {
    HoldWheel(0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.35f);
    EXPECT_TRUE(camera->blur);
    LetGo();
    // With the 0.1 s of LetGo this makes 0.2 s for the time scale and the blur to return to
    // normal.
    engine.StepSeconds(0.1f, kDt);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(camera->blur);
}

TEST_F(WheelFixture, TheRigsItemsButtonAndThePadsBackButtonHoldItOpenToo) {
    engine.Step(kDt);  // the rig is laid out on the screen
    const auto& buttons = input.rig().layout().buttons;
    // The size stands for "not found", as no button can have that index. The assertion then stops
    // the test before the index is used.
    size_t items = buttons.size();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].label == "ITEMS") items = i;
    ASSERT_LT(items, buttons.size());
    const Vector2 at = input.rig().ButtonCenter(items);
    input.TouchDown(1, at);
    engine.StepSeconds(0.2f, kDt);
    EXPECT_TRUE(root->ItemWheel.Active()) << "held by touch";
    input.TouchUp(1, at);
    // Long enough for the wheel to close and for its 0.25 s cooldown to pass, so the pad press
    // below is not refused.
    engine.StepSeconds(0.5f, kDt);
    EXPECT_FALSE(root->ItemWheel.Active());
    input.PadButton(0, SDL_CONTROLLER_BUTTON_BACK, true);
    engine.StepSeconds(0.2f, kDt);
    EXPECT_TRUE(root->ItemWheel.Active()) << "held on the pad";
    input.PadButton(0, SDL_CONTROLLER_BUTTON_BACK, false);
    engine.StepSeconds(0.5f, kDt);
    EXPECT_FALSE(root->ItemWheel.Active());
}

TEST_F(WheelFixture, RefusesToReopenWithinTheCooldownAndWhileAimingOrHealing) {
    HoldWheel(0.3f);
    LetGo();
    // LetGo took 0.1 s and this press lasts 0.1 s, so even its last frame comes within 0.25 s of
    // closing.
    input.HoldKey(KeyCode::Q, 0.1f);
    engine.StepSeconds(0.1f, kDt);
    EXPECT_FALSE(root->ItemWheel.Active()) << "within 0.25 s of closing";
    // Lets the cooldown run out, so that the refusals below can only come from aiming and healing.
    // The last hold confirms that the wheel opens once both have ended.
    engine.StepSeconds(0.3f, kDt);
    player->Aim.ForceStart();
    HoldWheel(0.2f);
    EXPECT_FALSE(root->ItemWheel.Active());
    player->Aim.ForceStop();
    player->Healing.ForceStart();
    HoldWheel(0.2f);
    EXPECT_FALSE(root->ItemWheel.Active());
    player->Healing.ForceStop();
    HoldWheel(0.2f);
    EXPECT_TRUE(root->ItemWheel.Active());
}

}  // namespace
}  // namespace hud_test

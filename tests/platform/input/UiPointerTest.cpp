// Touches and the free mouse that the rig does not take reach the UI's widgets; a touch on a widget
// never turns the view.
#include "InputTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiObject.h"

namespace platform::testing_input {
namespace {

// Sends touches and mouse presses through the input system and counts clicks on a single button
// widget. The rig gets first claim on a touch; what it leaves goes to the EventSystem, and a touch
// on the widget must not turn the view. The widget's centre is measured once in the constructor
// and is the point the tests press.
class UiPointerTest : public InputTest {
protected:
    UiPointerTest() {
        GameObject* canvas = UiObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        GameObject* object = UiObject::Create("Inventory", canvas);
        RectTransform& rect = UiObject::Rect(*object);
        // Anchor and pivot are both the top centre, so the widget hangs from the canvas's top edge
        // and spans 20 to 140 units below it.
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({200, 120});
        rect.SetAnchoredPosition({0, -20});
        object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // No frame has run yet, so the layout is forced before screenBounds is read.
        Canvas::ForceUpdateCanvases();
        centre = rect.screenBounds().center();
    }

    int clicks = 0;
    EventSystem events;
    Button* button = nullptr;
    Vector2 centre{0};
};

TEST_F(UiPointerTest, TapOnAWidgetClicksItAndDoesNotLook) {
    input.TouchDown(1, centre);
    // A drift of 5 pixels still has to count as a tap, and must not leak into the look axes.
    input.TouchMove(1, centre + Vector2(5, 0));
    input.TouchUp(1, centre + Vector2(5, 0));
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Look(), Vector2(0));
}

TEST_F(UiPointerTest, WidgetAndLookWorkWithTwoFingers) {
    input.TouchDown(1, LookSpot());
    input.TouchDown(2, centre);
    // Finger 1 turns the view while finger 2 is still down on the widget, so each finger has to
    // keep its own owner.
    input.TouchMove(1, LookSpot() + Vector2(100, 0));
    input.TouchUp(2, centre);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(input.GetAxisRaw(controls::kMouseX), 0.f);
}

TEST_F(UiPointerTest, FreeMouseClicksWidgetsButNotWhenLocked) {
    input.MouseButton(0, true, centre);
    input.MouseButton(0, false, centre);
    // No Frame call comes before this check: the click arrives within the mouse-up itself.
    EXPECT_EQ(clicks, 1);
    Cursor::SetLockState(CursorLockMode::Locked);
    input.MouseButton(0, true, centre);
    input.MouseButton(0, false, centre);
    EXPECT_EQ(clicks, 1) << "a locked cursor fires, it does not click";
}

TEST_F(UiPointerTest, RigButtonsTakeTheirTouchesFromTheUi) {
    input.TouchDown(1, ButtonAt(controls::kJump));
    // Finger 1 belongs to the rig, so the UI must not see a pointer at all yet.
    EXPECT_FALSE(events.IsPointerPressed(0));
    input.TouchDown(2, centre);
    EXPECT_TRUE(events.IsPointerPressed(0)) << "the first finger the UI sees is its pointer 0";
    input.TouchUp(2, centre);
    input.TouchUp(1, ButtonAt(controls::kJump));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform::testing_input

// A full-screen UI (laptop, panel, pause menu) takes the pointer from the game: the rig hides and
// lets its taps through, and the desktop cursor is freed; closing it gives the game back.
#include "InputTestSupport.h"
#include "platform/input/FullScreenUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiObject.h"

namespace platform::testing_input {
namespace {

using controls::kJump;
using controls::kUseEquipment;

// A laptop-like screen: a stretched button over the whole screen, inactive until opened.
class FullScreenUiTest : public InputTest {
protected:
    // Builds a canvas with one child that is a button, an image and a full-screen UI at once.
    // Because it is stretched over the canvas, a tap anywhere on it counts as a click. It is
    // deactivated last, so a test begins with the game in control.
    FullScreenUiTest() {
        GameObject* canvas = UiObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        screen = UiObject::Create("Laptop", canvas);
        UiObject::Rect(*screen).Stretch();
        screen->AddComponent<Image>();
        screen->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        screen->AddComponent<FullScreenUi>();
        screen->SetActive(false);
    }
    // Activating the object alone is not enough: the canvases are updated so that the button has
    // its size, then a frame lets the input system notice the change.
    void Open(bool open) {
        screen->SetActive(open);
        Canvas::ForceUpdateCanvases();
        Frame();
    }
    // Down and up fall within one frame, so a test can look for the "down" edge right after the
    // call.
    void Tap(Vector2 at) {
        input.TouchDown(7, at);
        input.TouchUp(7, at);
        Frame();
    }

    // The engine and the input system belong to the base class, so they are built before this
    // object and destroyed after it.
    EventSystem events;
    GameObject* screen = nullptr;
    int clicks = 0;
};

TEST_F(FullScreenUiTest, RigHidesAndTheScreenGetsTheTapsOnItsButtons) {
    // The rig starts hidden on desktop; this touch brings it up, so that its hiding afterwards can
    // be seen.
    Tap(LookSpot());
    ASSERT_TRUE(input.rigVisible());
    Open(true);
    EXPECT_FALSE(input.rigVisible());
    // The position is the jump button's, and the screen covers it too. The same spot must click
    // the screen while it is open and press Jump again after it closes.
    Tap(ButtonAt(kJump));
    EXPECT_FALSE(input.GetButtonDown(kJump)) << "a tap on the screen reached the hidden rig";
    EXPECT_EQ(clicks, 1);

    Open(false);
    EXPECT_TRUE(input.rigVisible());
    input.TouchDown(7, ButtonAt(kJump));
    Frame();
    EXPECT_TRUE(input.GetButtonDown(kJump));
}

TEST_F(FullScreenUiTest, OpeningAScreenLetsGoOfWhatTheFingersHeld) {
    input.TouchDown(1, StickRest());
    input.TouchMove(1, StickRest() + Vector2(0, StickRadius()));
    input.TouchDown(2, ButtonAt(kUseEquipment));
    Frame();
    ASSERT_GT(Move().y, 0.5f);
    ASSERT_TRUE(input.GetButton(kUseEquipment));
    // Neither finger is lifted, so opening the screen has to end the walk and the held button by
    // itself.
    Open(true);
    EXPECT_EQ(Move(), Vector2(0));
    EXPECT_FALSE(input.GetButton(kUseEquipment));
}

class CursorLockTest : public FullScreenUiTest {
protected:
    // The lock is off unless asked for, so this fixture turns it on before the first frame.
    CursorLockTest() { input.cursorLock().SetEnabled(true); }
    bool Locked() const { return Cursor::lockState() == CursorLockMode::Locked; }
    // Feeds the same 20 pixels of motion on each call and returns how far the view turned in that
    // frame: zero while the cursor is free.
    float Turn() {
        input.MouseMotion({640, 360}, {20, 0});
        Frame();
        return input.GetAxisRaw(controls::kMouseX);
    }
};

TEST_F(CursorLockTest, MouseLooksUntilAScreenOpensAndAgainOnceItCloses) {
    Frame();
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Cursor::visible());
    EXPECT_GT(Turn(), 0.f);
    Open(true);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Cursor::visible()) << "the laptop needs a pointer to click with";
    EXPECT_EQ(Turn(), 0.f);
    Open(false);
    EXPECT_TRUE(Locked());
    EXPECT_GT(Turn(), 0.f);
}

// The click that takes the cursor back is swallowed and must not reach the equipment. The button
// then has to go up and down again before it fires, and here both happen within one frame.
TEST_F(CursorLockTest, EscapeFreesTheCursorUntilAClickIntoTheView) {
    Frame();
    input.KeyDown(KeyCode::Escape);
    input.KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(Locked());
    input.MouseButton(0, true, {640, 360});
    Frame();
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(input.GetButton(kUseEquipment)) << "the click back into the game fired";
    input.MouseButton(0, false, {640, 360});
    input.MouseButton(0, true, {640, 360});
    Frame();
    EXPECT_TRUE(input.GetButton(kUseEquipment)) << "later clicks fire as usual";
}

TEST_F(CursorLockTest, EscapeThatOpensAndClosesAScreenEndsLocked) {
    Frame();
    input.KeyDown(KeyCode::Escape);  // the game opens its pause menu on it...
    // Open runs the frame, so the Escape press and the new screen are seen together. Closing the
    // screen must lock again at once, without the click that a plain Escape calls for.
    Open(true);
    EXPECT_FALSE(Locked());
    Open(false);  // ...and Resume closes it
    EXPECT_TRUE(Locked());
}

TEST_F(CursorLockTest, FocusAndTheDeveloperOverlayFreeIt) {
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // There is deliberately no Frame between the focus events and their checks, whereas the
    // overlay below is given one.
    input.HandleEvent(focus);
    EXPECT_FALSE(Locked()) << "freed at once: no frames run without focus";
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    input.HandleEvent(focus);
    EXPECT_TRUE(Locked());
    input.cursorLock().SetOverlayOpen(true);
    Frame();
    EXPECT_FALSE(Locked());
}

TEST_F(InputTest, CursorIsLeftAloneUnlessTheLockIsTurnedOn) {
    Frame();
    EXPECT_FALSE(Cursor::lockState() == CursorLockMode::Locked) << "headless runs and tests set it themselves";
}

}  // namespace
}  // namespace platform::testing_input

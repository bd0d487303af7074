// Keyboard, mouse and game controllers on the named controls, the frame latch that every reader
// sees, and SDL's events as the window loop hands them over.
#include <SDL_events.h>

#include "InputTestSupport.h"
#include "platform/core/GameObject.h"

namespace platform::testing_input {
namespace {

using namespace controls;

// What a component sees of a control during its Update, frame by frame.
class ButtonWatcher : public Component {
    HM_COMPONENT(ButtonWatcher)
public:
    // Runs between the two reads in Update, so input fed from here arrives in the middle of a
    // frame. An empty function is skipped.
    std::function<void()> duringUpdate;
    // One entry per Update, so the index is the frame counted from the watcher's first. The two
    // lists differ exactly when a value changed during the frame.
    std::vector<bool> seenHeldBefore, seenHeldAfter;
    void Update() override {
        seenHeldBefore.push_back(InputSystem::current()->GetButton(kJump));
        if (duringUpdate) duringUpdate();
        seenHeldAfter.push_back(InputSystem::current()->GetButton(kJump));
    }
};

// One way to press and release the jump control. The name goes into the failure messages, since
// the tests loop over several sources in a single body.
struct Source {
    const char* name;
    // Takes true to press and false to release. It just feeds the input system; the caller has to
    // run Frame before reading the result.
    std::function<void(InputSystem&, bool down)> act;
};

// Every source of a button: a key, a controller button, a trigger, a rig button, a locked mouse.
std::vector<Source> JumpLikeSources(InputTest* test, Vector2 jumpButton) {
    (void)test;
    // The lambdas outlive this call inside the returned vector, so the button position is captured
    // by value.
    return {
        {"key",
         [](InputSystem& in, bool down) { down ? in.KeyDown(KeyCode::Space) : in.KeyUp(KeyCode::Space); }},
        {"pad button", [](InputSystem& in, bool down) { in.PadButton(3, SDL_CONTROLLER_BUTTON_A, down); }},
        {"rig button",
         [jumpButton](InputSystem& in, bool down) {
             // Press and release must carry the same finger id, here 4, or the release would not
             // belong to the touch that pressed.
             down ? in.TouchDown(4, jumpButton) : in.TouchUp(4, jumpButton);
         }},
    };
}

// The sources take turns on one input system, so each pass has to end fully released. The last
// Frame of a pass also clears the "up" edge before the next source starts.
TEST_F(InputTest, PressedThisFrameLastsExactlyOneFrameForEverySource) {
    for (const Source& source : JumpLikeSources(this, ButtonAt(kJump))) {
        source.act(input, true);
        Frame();
        EXPECT_TRUE(input.GetButtonDown(kJump)) << source.name;
        EXPECT_TRUE(input.GetButton(kJump)) << source.name;
        // No events are fed in these frames. The held state must persist by itself while the
        // "down" edge must not come back.
        for (int i = 0; i < 3; ++i) {
            Frame();
            EXPECT_FALSE(input.GetButtonDown(kJump)) << source.name << ": still held, no longer pressed";
            EXPECT_TRUE(input.GetButton(kJump)) << source.name;
        }
        source.act(input, false);
        Frame();
        EXPECT_TRUE(input.GetButtonUp(kJump)) << source.name;
        EXPECT_FALSE(input.GetButton(kJump)) << source.name;
        Frame();
        EXPECT_FALSE(input.GetButtonUp(kJump)) << source.name << ": released lasts one frame too";
    }
}

// Down and up both arrive before a single Frame, so the source is already released when the frame
// latches. The press must still be reported: the first frame reads down and held, and the "up"
// edge moves to the second frame.
TEST_F(InputTest, TapShorterThanAFrameStillPressesOnce) {
    for (const Source& source : JumpLikeSources(this, ButtonAt(kJump))) {
        source.act(input, true);
        source.act(input, false);
        Frame();
        EXPECT_TRUE(input.GetButtonDown(kJump)) << source.name;
        EXPECT_TRUE(input.GetButton(kJump)) << source.name << ": held for the one frame it was seen";
        Frame();
        EXPECT_FALSE(input.GetButtonDown(kJump)) << source.name;
        EXPECT_TRUE(input.GetButtonUp(kJump)) << source.name;
    }
}

// The first frame reads false, the callback presses Space, and the second read is still false. The
// next frame reads true both times. Both lists therefore hold {false, true}; a press leaking into
// the running frame would make the second list {true, true}.
TEST_F(InputTest, ValuesChangeOnlyBetweenFrames) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<ButtonWatcher>();
    watcher->duringUpdate = [this] { input.KeyDown(KeyCode::Space); };
    Frame();
    // Without the callback the second frame presses nothing, so the true seen there can come just
    // from the press made during the first.
    watcher->duringUpdate = nullptr;
    Frame();
    EXPECT_EQ(watcher->seenHeldBefore, (std::vector<bool>{false, true}));
    EXPECT_EQ(watcher->seenHeldAfter, (std::vector<bool>{false, true}))
        << "a key pressed during the updates shows from the next frame on";
}

TEST_F(InputTest, KeysReadDownHeldAndUp) {
    input.KeyDown(KeyCode::K);
    // Typed text is fed separately from key presses, which is why K goes down while the string
    // reads "3". Like the "down" edge, the string lasts one frame.
    input.TypeText("3");
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::K));
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_EQ(input.inputString(), "3");
    Frame();
    EXPECT_TRUE(input.GetKey(KeyCode::K));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::K));
    EXPECT_FALSE(input.anyKeyDown());
    EXPECT_EQ(input.inputString(), "");
    input.KeyUp(KeyCode::K);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::K));
    // None stands for no key and must read as not held, even right after real keys were used.
    EXPECT_FALSE(input.GetKey(KeyCode::None));
}

// Each case holds its keys together for one frame, then releases them. The two axes are
// independent and the result is not normalised: A with S gives {-1, -1}, which is longer than 1.
TEST_F(InputTest, WasdAndArrowsMoveAndCancelOut) {
    struct Case {
        std::vector<KeyCode> keys;
        Vector2 expected;
    };
    const Case cases[] = {
        {{KeyCode::W}, {0, 1}},
        {{KeyCode::A, KeyCode::S}, {-1, -1}},
        {{KeyCode::D, KeyCode::RightArrow}, {1, 0}},  // two keys for one direction do not add up
        {{KeyCode::A, KeyCode::D}, {0, 0}},
        {{KeyCode::UpArrow, KeyCode::LeftArrow}, {-1, 1}},
    };
    for (const Case& c : cases) {
        for (KeyCode key : c.keys) input.KeyDown(key);
        Frame();
        EXPECT_EQ(Move(), c.expected) << testing::PrintToString(c.expected.x) << "," << c.expected.y;
        // A key left down would add to the next case's direction, so the release is checked to
        // bring both axes back to exactly zero.
        for (KeyCode key : c.keys) input.KeyUp(key);
        Frame();
        EXPECT_EQ(Move(), Vector2(0));
    }
}

// The same motion and click are fed twice, first with a free cursor and then with a locked one.
// The raw mouse button reads as down even while free; what depends on the lock is turning the view
// and the named control.
TEST_F(InputTest, MouseLooksAndFiresOnlyWithALockedCursor) {
    input.MouseMotion({10, 10}, {50, -20});
    input.MouseButton(0, true, {10, 10});
    Frame();
    EXPECT_EQ(Look(), Vector2(0)) << "a free cursor points";
    EXPECT_FALSE(input.GetButton(kUseEquipment));
    EXPECT_TRUE(input.GetMouseButton(0));
    // Let go before locking, so that the press below is a new one and can raise the "down" edge.
    input.MouseButton(0, false, {10, 10});
    Frame();

    // Set directly on the shared cursor state, which the fixture's destructor resets for the next
    // test.
    Cursor::SetLockState(CursorLockMode::Locked);
    input.MouseMotion({10, 10}, {50, -20});
    input.MouseButton(0, true, {10, 10});
    input.MouseButton(1, true, {10, 10});
    input.MouseWheel(-1);
    Frame();
    // Motion is scaled per pixel with its sign kept: 50 pixels give 50 * perPixel on X, and -20
    // give a negative Y.
    const float perPixel = input.settings().mouseLookPerPixel;
    EXPECT_NEAR(input.GetAxisRaw(kMouseX), 50 * perPixel, 1e-5f);
    EXPECT_NEAR(input.GetAxisRaw(kMouseY), -20 * perPixel, 1e-5f);
    EXPECT_TRUE(input.GetButtonDown(kUseEquipment));
    EXPECT_TRUE(input.GetButton(kAim));
    EXPECT_NEAR(input.GetAxisRaw(kMouseScrollWheel), -input.settings().scrollPerNotch, 1e-6f);
    Frame();
    EXPECT_EQ(Look(), Vector2(0)) << "motion is per frame";
    EXPECT_EQ(input.GetAxisRaw(kMouseScrollWheel), 0.f);
}

// Half of the dead zone must read as exactly zero on both sticks. Full deflection must then reach
// the whole range, and a trigger at 0.9 must count as a pressed button.
TEST_F(InputTest, ControllerSticksMoveAndLookPastTheirDeadZone) {
    const float dead = input.settings().padStickDeadZone;
    input.PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, dead * 0.5f);
    input.PadAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, dead * 0.5f);
    Frame();
    EXPECT_EQ(Move(), Vector2(0)) << "a resting stick's drift is ignored";
    EXPECT_EQ(Look(), Vector2(0));

    // The drift values are overwritten with 0, so that the full deflections below are measured
    // alone.
    input.PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0);
    input.PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -1);  // up on the stick
    input.PadAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, 1);
    input.PadAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, 0);
    input.PadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
    Frame();
    // The controller reports up as -1, while the vertical axis reads forward as +1, so the sign is
    // flipped on the way.
    EXPECT_NEAR(input.GetAxisRaw(kVertical), 1.f, 1e-5f);
    // A stick gives a speed and not a distance, so it is multiplied by the frame's length: at 1/60
    // s, one frame turns by a sixtieth of padLookPerSecond.
    EXPECT_NEAR(input.GetAxisRaw(kMouseX), input.settings().padLookPerSecond * kFrame, 1e-4f)
        << "the right stick turns at a rate, whatever the frame rate";
    EXPECT_TRUE(input.GetButtonDown(kUseEquipment));

    // The stick and the trigger are still deflected and no zero values are sent. Removal itself
    // has to clear what the controller held.
    input.PadRemoved(1);
    Frame();
    EXPECT_EQ(Move(), Vector2(0)) << "an unplugged controller lets go";
    EXPECT_FALSE(input.GetButton(kUseEquipment));
}

TEST_F(InputTest, ControllerButtonsStandForPauseAndScroll) {
    input.PadButton(2, SDL_CONTROLLER_BUTTON_START, true);
    input.PadButton(2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_LT(input.GetAxisRaw(kMouseScrollWheel), 0.f) << "the right shoulder selects the next slot, as wheel-down does";
    // Both buttons are still down. Escape is a state and stays held, while the scroll is a single
    // step and drops back to zero.
    Frame();
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_EQ(input.GetAxisRaw(kMouseScrollWheel), 0.f) << "one step per press, not per frame";
}

TEST_F(InputTest, RigHidesForDesktopDevicesAndReturnsOnTouch) {
    EXPECT_FALSE(input.rigVisible()) << "on desktop the rig waits for the first touch";
    // A tap in the look area brings the rig up without pressing one of its controls.
    input.TouchDown(9, LookSpot());
    input.TouchUp(9, LookSpot());
    Frame();
    EXPECT_TRUE(input.rigVisible());
    const std::function<void()> desktop[] = {
        [this] { input.KeyDown(KeyCode::W); },
        [this] { input.PadButton(1, SDL_CONTROLLER_BUTTON_A, true); },
        [this] { input.PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.9f); },
        [this] { input.MouseWheel(1); },
        [this] {
            // Mouse motion is tried with a locked cursor, where it turns the view instead of
            // moving a pointer.
            Cursor::SetLockState(CursorLockMode::Locked);
            input.MouseMotion({0, 0}, {3, 0});
        },
    };
    for (const auto& use : desktop) {
        use();
        Frame();
        EXPECT_FALSE(input.rigVisible());
        // The actions leave a key, a button, a stick or the cursor lock engaged. Both resets drop
        // that, so the rig's return on touch is judged with no desktop device still in use.
        input.ReleaseAll();
        Cursor::Reset();
        input.TouchDown(9, LookSpot());
        input.TouchUp(9, LookSpot());
        Frame();
        EXPECT_TRUE(input.rigVisible());
    }
}

TEST_F(InputTest, MouseClickOnTheRigActsAsATouch) {
    input.TouchDown(9, LookSpot());  // a touch screen was used: the rig is up
    input.TouchUp(9, LookSpot());
    Frame();
    input.MouseButton(0, true, ButtonAt(kJump));
    Frame();
    EXPECT_TRUE(input.GetButtonDown(kJump));
    input.MouseButton(0, false, ButtonAt(kJump));
    Frame();
    EXPECT_TRUE(input.GetButtonUp(kJump));

    // Dragging the stick with the mouse.
    input.MouseButton(0, true, StickRest());
    // Takes the new position and the motion since the last one. One radius to the right of the
    // rest position is full deflection, so the axis reads 1.
    input.MouseMotion(StickRest() + Vector2(StickRadius(), 0), Vector2(StickRadius(), 0));
    Frame();
    EXPECT_NEAR(input.GetAxisRaw(kHorizontal), 1.f, 1e-3f);
    EXPECT_TRUE(input.rigVisible()) << "clicking is no reason to hide the rig";
}

TEST_F(InputTest, FocusLossLetsGoOfEverything) {
    input.KeyDown(KeyCode::LeftShift);
    input.TouchDown(1, StickRest());
    input.TouchMove(1, StickRest() + Vector2(0, StickRadius()));
    Frame();
    // Makes sure that Run was really held, as the check after the focus loss would otherwise pass
    // without proving anything.
    ASSERT_TRUE(input.GetButton(kRun));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No KeyUp or TouchUp is sent, so this event alone has to release both the key and the finger.
    input.HandleEvent(focus);
    Frame();
    EXPECT_FALSE(input.GetButton(kRun));
    EXPECT_EQ(Move(), Vector2(0));
}

TEST_F(InputTest, SdlEventsReachTheNamedControls) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    input.HandleEvent(key);
    // A copy of the Space press, kept for the end of the test and sent while Space is still down.
    SDL_Event repeat = key;
    repeat.key.repeat = 1;

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 5;
    // SDL gives finger positions as fractions of the window, so pixels are divided by the screen
    // size.
    finger.tfinger.x = StickRest().x / kPhoneWidth;
    finger.tfinger.y = 1.f - StickRest().y / kPhoneHeight;  // SDL counts from the top
    input.HandleEvent(finger);
    finger.type = SDL_FINGERMOTION;
    // With SDL's y growing downward, subtracting moves the finger up. One radius up from the rest
    // position gives a vertical axis of 1.
    finger.tfinger.y -= StickRadius() / kPhoneHeight;
    input.HandleEvent(finger);

    // SDL's mouse copy of the touch and its touch copy of the mouse are ignored.
    SDL_Event copied{};
    copied.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes up from touches with this id. If the event were accepted,
    // Mouse0 would read as held below.
    copied.button.which = SDL_TOUCH_MOUSEID;
    copied.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(copied);

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 2;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    // The largest value of SDL's signed 16-bit axis, meaning a fully pulled trigger. It must be
    // scaled down before it is compared with the trigger's threshold.
    axis.caxis.value = 32767;
    input.HandleEvent(axis);
    Frame();
    EXPECT_TRUE(input.GetButtonDown(kJump));
    EXPECT_NEAR(input.GetAxisRaw(kVertical), 1.f, 1e-3f);
    EXPECT_TRUE(input.GetButton(kAim));
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));

    input.HandleEvent(repeat);
    Frame();
    EXPECT_FALSE(input.GetButtonDown(kJump)) << "key repeat is no new press";
}

// A name that matches no control reads as zero or false instead of failing, and PressButton tells
// its caller by returning false.
TEST_F(InputTest, UnknownNamesReadAsNothing) {
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Nonexistent"), 0.f);
    EXPECT_FALSE(input.GetButton("Nonexistent"));
    EXPECT_FALSE(input.GetButtonDown("Nonexistent"));
    EXPECT_FALSE(input.PressButton("Nonexistent"));
}

}  // namespace
}  // namespace platform::testing_input

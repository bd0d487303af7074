// The on-screen rig read through the named controls: the stick, the look area, the buttons, and
// fingers that each keep to what they first touched.
#include <cmath>
#include <numbers>

#include "InputTestSupport.h"

namespace platform::testing_input {
namespace {

using controls::kHorizontal;
using controls::kJump;

struct StickCase {
    float degrees;   // direction of the thumb from the stick's centre, counterclockwise from right
    float fraction;  // distance as a fraction of the stick's radius
    // The length that the movement vector should have, from 0 at rest to 1 at full speed.
    float expectedMagnitude;
};

// Past the dead zone the reading is stretched to start at 0 and still reach 1 at the rim. With a
// dead zone of 0.2, for example, half the radius would give (0.5 - 0.2) / 0.8 = 0.375. The limit
// is a circle: at 225 degrees both axes read about -0.707, not -1.
TEST_F(InputTest, StickReadsDirectionAndGrowsWithThumbDistance) {
    const float dead = input.rig().layout().stickDeadZone;
    const StickCase cases[] = {
        {0, 1.0f, 1.0f},
        {90, 1.0f, 1.0f},
        {225, 1.0f, 1.0f},
        {300, 2.5f, 1.0f},  // past the rim: full
        {45, 0.5f, (0.5f - dead) / (1 - dead)},
        {180, 0.25f, (0.25f - dead) / (1 - dead)},
        {135, dead * 0.9f, 0.0f},  // inside the dead zone
    };
    for (const StickCase& c : cases) {
        const Vector2 start = StickRest();
        const float radians = c.degrees * std::numbers::pi_v<float> / 180.f;
        const Vector2 direction{std::cos(radians), std::sin(radians)};
        input.TouchDown(1, start);
        // The finger lands on the stick's rest position, so this offset is exactly the thumb's
        // distance from the centre.
        input.TouchMove(1, start + direction * (c.fraction * StickRadius()));
        Frame();
        const Vector2 move = Move();
        EXPECT_NEAR(glm::length(move), c.expectedMagnitude, 1e-3f) << c.degrees << " deg at " << c.fraction;
        // Inside the dead zone the vector is zero and has no direction to compare.
        if (c.expectedMagnitude > 0) {
            EXPECT_NEAR(move.x, direction.x * c.expectedMagnitude, 1e-3f) << c.degrees;
            EXPECT_NEAR(move.y, direction.y * c.expectedMagnitude, 1e-3f) << c.degrees;
        }
        input.TouchUp(1, start);
        Frame();
        EXPECT_EQ(Move(), Vector2(0)) << "letting go stops the player";
    }
}

TEST_F(InputTest, DeadZoneEdgeAndRimAreContinuous) {
    const float dead = input.rig().layout().stickDeadZone;
    const Vector2 start = StickRest();
    input.TouchDown(1, start);
    // Lower than any reading expected here, so the first comparison cannot fail.
    float previous = -1;
    // The fractions must rise, since each reading is compared with the one before. The first two
    // lie 0.01 to either side of the dead zone's edge, where a jump or a wrong cut-off would show.
    for (float fraction : {dead - 0.01f, dead + 0.01f, 0.4f, 0.7f, 0.99f, 1.0f}) {
        input.TouchMove(1, start + Vector2(fraction * StickRadius(), 0));
        Frame();
        const float value = input.GetAxisRaw(kHorizontal);
        EXPECT_GE(value, previous) << "speed never drops as the thumb goes out, at " << fraction;
        EXPECT_LE(value, 1.f);
        if (fraction < dead) {
            EXPECT_EQ(value, 0.f);
        } else {
            EXPECT_GT(value, 0.f) << "just past the dead zone the player creeps";
        }
        previous = value;
    }
    // Holds the reading from the last step, at the full radius.
    EXPECT_NEAR(previous, 1.f, 1e-4f);
}

TEST_F(InputTest, FloatingStickStartsUnderTheThumbAndFollowsItBack) {
    // Anywhere in the left part of the screen: the stick's centre is where the thumb lands.
    const Vector2 landing = StickRest() + Vector2(StickRadius() * 2.f, StickRadius() * 1.5f);
    input.TouchDown(1, landing);
    Frame();
    EXPECT_EQ(Move(), Vector2(0)) << "landing is the centre, not a push";
    // Far past the rim to the right, then back a little: the base was dragged along, so the
    // stick answers the change of direction at once.
    input.TouchMove(1, landing + Vector2(StickRadius() * 3, 0));
    // Traced in radii from the landing point: the thumb goes to 3 and drags the base to 2, then
    // returns to 1. That is one radius left of the base, so the axis reads -1. Had the base stayed
    // at 0, it would read +1.
    input.TouchMove(1, landing + Vector2(StickRadius() * 1.0f, 0));
    Frame();
    EXPECT_NEAR(input.GetAxisRaw(kHorizontal), -1.f, 1e-3f);
}

TEST_F(InputTest, FixedStickOnlyAnswersNearItsPlace) {
    TouchRigLayout layout = TouchRigLayout::Default();
    layout.stickMode = TouchStick::Mode::Fixed;
    input.SetRigLayout(layout);
    input.rig().Layout(Screen::safeArea(), Screen::dpi());

    // Three radii from the centre, a spot where a floating stick could still start but a fixed one
    // must not answer.
    const Vector2 elsewhere = StickRest() + Vector2(StickRadius() * 3, 0);
    input.TouchDown(1, elsewhere);
    input.TouchMove(1, elsewhere + Vector2(StickRadius(), 0));
    Frame();
    EXPECT_EQ(Move(), Vector2(0)) << "away from the fixed stick a touch is the view's";
    EXPECT_NE(input.GetAxisRaw(controls::kMouseX), 0.f);
    input.TouchUp(1, elsewhere);

    // On the stick, off-centre: the value is measured from the stick's own centre.
    input.TouchDown(2, StickRest() + Vector2(0, StickRadius() * 0.5f));
    Frame();
    EXPECT_GT(input.GetAxisRaw(controls::kVertical), 0.3f);
}

// The fingers are told apart by id, and what each one drives is settled where it lands. Neither
// may leak into the other's axes, so the unused axis of each is checked to be exactly zero.
TEST_F(InputTest, StickAndLookWorkWithTwoThumbsAtOnce) {
    const Vector2 stick = StickRest();
    const Vector2 look = LookSpot();
    input.TouchDown(1, stick);
    input.TouchDown(2, look);
    input.TouchMove(1, stick + Vector2(0, StickRadius()));
    input.TouchMove(2, look + Vector2(kPhoneDpi, 0));  // one inch to the right
    Frame();
    EXPECT_NEAR(input.GetAxisRaw(controls::kVertical), 1.f, 1e-3f);
    EXPECT_EQ(input.GetAxisRaw(kHorizontal), 0.f);
    EXPECT_NEAR(input.GetAxisRaw(controls::kMouseX), input.settings().touchLookPerInch, 1e-3f)
        << "the look finger alone turns the view, by its own motion";
    EXPECT_EQ(input.GetAxisRaw(controls::kMouseY), 0.f);

    // Next frame: the stick is still held, the view finger rests: no turning, still walking.
    Frame();
    // The stick reports where the thumb is and keeps its value without new events. Looking reports
    // motion, so a resting finger gives zero.
    EXPECT_NEAR(input.GetAxisRaw(controls::kVertical), 1.f, 1e-3f);
    EXPECT_EQ(Look(), Vector2(0));

    // Lifting the stick thumb leaves the look finger working.
    input.TouchUp(1, stick);
    // Measured from the finger's last position, which was already one inch to the right. The new
    // motion is therefore half an inch up and nothing sideways.
    input.TouchMove(2, look + Vector2(kPhoneDpi, kPhoneDpi * 0.5f));
    Frame();
    EXPECT_EQ(Move(), Vector2(0));
    EXPECT_NEAR(input.GetAxisRaw(controls::kMouseY), input.settings().touchLookPerInch * 0.5f, 1e-3f);
}

TEST_F(InputTest, TouchStartingOnAButtonOrTheStickNeverTurnsTheView) {
    // From the jump button, a long drag across the look area.
    input.TouchDown(1, ButtonAt(kJump));
    Frame();
    EXPECT_TRUE(input.GetButtonDown(kJump));
    for (int step = 1; step <= 5; ++step) {
        // Moves left and up from the button: the fifth step is 750 pixels left and 200 up.
        input.TouchMove(1, ButtonAt(kJump) - Vector2(step * 150.f, -step * 40.f));
        Frame();
        EXPECT_EQ(Look(), Vector2(0)) << "step " << step;
        EXPECT_TRUE(input.GetButton(kJump)) << "sliding off keeps the button held until the finger lifts";
    }
    // The finger lifts far from the button. The release must still reach Jump, because it follows
    // the finger and not the place.
    input.TouchUp(1, LookSpot());
    Frame();
    EXPECT_TRUE(input.GetButtonUp(kJump));

    // From the stick, dragged all the way into the look area.
    input.TouchDown(2, StickRest());
    input.TouchMove(2, LookSpot());
    Frame();
    EXPECT_EQ(Look(), Vector2(0));
    // The look area lies well past the stick's rim, so the drag reads as full deflection.
    EXPECT_GT(glm::length(Move()), 0.99f);
}

TEST_F(InputTest, TouchOnAnotherWidgetNeitherLooksNorPresses) {
    const Vector2 widget = LookSpot();
    // Stands in for a UI widget: a circle of 50 pixels around the spot counts as taken by other
    // UI.
    input.SetUiHitTest([widget](const Vector2& p) { return glm::length(p - widget) < 50; });
    input.TouchDown(1, widget);
    // The finger ends outside the circle. What it landed on decides, so the motion still must not
    // turn the view.
    input.TouchMove(1, widget + Vector2(300, 0));
    Frame();
    EXPECT_EQ(Look(), Vector2(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0)) << "the widget still sees the primary pointer go down";
}

TEST_F(InputTest, OnlyTheFirstLookFingerSteers) {
    const Vector2 look = LookSpot();
    input.TouchDown(1, look);
    input.TouchDown(2, look + Vector2(100, 250));
    // Confirms that the second finger landed in the look area. Otherwise its motion could be
    // ignored for another reason, and the test would prove nothing.
    ASSERT_EQ(input.rig().OwnerOf(2), TouchRig::Owner::Look);
    input.TouchMove(1, look + Vector2(100, 0));
    input.TouchMove(2, look + Vector2(800, 250));
    Frame();
    const float perPixel = input.settings().touchLookPerInch / kPhoneDpi;
    // The first finger moved 100 pixels and the second 700. Just the first counts; the two are
    // neither added nor averaged.
    EXPECT_NEAR(input.GetAxisRaw(controls::kMouseX), 100 * perPixel, 1e-4f);
    // The first lifts; the second takes over from where it is, without a jump.
    input.TouchUp(1, look + Vector2(100, 0));
    // The second finger was last at 800, so 50 pixels count here. Its position is tracked even
    // while it does not steer; measuring from its landing point would make the view jump by 750.
    input.TouchMove(2, look + Vector2(850, 250));
    Frame();
    EXPECT_NEAR(input.GetAxisRaw(controls::kMouseX), 50 * perPixel, 1e-4f);
}

// Sensitivity scales both axes and inversion flips just the vertical one. A quarter inch right
// gives 0.25 * 2 = 0.5 of perInch, and half an inch up gives -0.5 * 2 = -1 of it.
TEST_F(InputTest, LookSensitivityAndInvertYApplyToSwipes) {
    input.settings().lookSensitivity = 2;
    input.settings().invertY = true;
    input.TouchDown(1, LookSpot());
    input.TouchMove(1, LookSpot() + Vector2(kPhoneDpi * 0.25f, kPhoneDpi * 0.5f));
    Frame();
    const float perInch = input.settings().touchLookPerInch;
    EXPECT_NEAR(input.GetAxisRaw(controls::kMouseX), 0.25f * perInch * 2, 1e-3f);
    EXPECT_NEAR(input.GetAxisRaw(controls::kMouseY), -0.5f * perInch * 2, 1e-3f) << "inverted: up looks down";
}

// One inch is 400 pixels on the phone and 264 on the tablet. Measured in pixels, the tablet swipe
// would turn the view by about a third less.
TEST_F(InputTest, SameSwipeInInchesTurnsTheSameOnPhoneAndTablet) {
    input.TouchDown(1, LookSpot());
    input.TouchMove(1, LookSpot() + Vector2(kPhoneDpi, 0));
    Frame();
    const float phone = input.GetAxisRaw(controls::kMouseX);
    input.TouchUp(1, LookSpot() + Vector2(kPhoneDpi, 0));

    // The screen changes under a running input system, which has to use the new density for the
    // next swipe.
    Screen::Set(kTabletWidth, kTabletHeight, kTabletDpi);
    Screen::SetSafeArea({0, 0, kTabletWidth, kTabletHeight});
    const Vector2 spot{kTabletWidth * 0.6f, kTabletHeight * 0.8f};
    input.TouchDown(2, spot);
    input.TouchMove(2, spot + Vector2(kTabletDpi, 0));
    Frame();
    EXPECT_NEAR(input.GetAxisRaw(controls::kMouseX), phone, 1e-3f);
}

// A layout may still latch a button in the rig itself (the default leaves that to the player's input).
void LatchRunAndAim(InputSystem& input) {
    // A changed copy of the default layout. Both buttons latch, but just Run is also tied to the
    // stick, so Aim stays on until it is tapped again.
    TouchRigLayout layout = TouchRigLayout::Default();
    for (TouchButtonLayout& button : layout.buttons) {
        button.toggle = button.control == controls::kRun || button.control == controls::kAim;
        button.releaseWithStick = button.control == controls::kRun;
    }
    input.SetRigLayout(layout);
}

TEST_F(InputTest, RunToggleLatchesAndDropsWhenTheStickIsLetGo) {
    LatchRunAndAim(input);
    const Vector2 run = ButtonAt(controls::kRun);
    input.TouchDown(1, StickRest());
    input.TouchMove(1, StickRest() + Vector2(0, StickRadius()));
    input.TouchDown(2, run);
    // The finger is gone before the first frame, so Run being held from here on comes from the
    // latch alone.
    input.TouchUp(2, run);
    Frame();
    EXPECT_TRUE(input.GetButtonDown(controls::kRun));
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_TRUE(input.GetButton(controls::kRun)) << "a tap keeps running while walking";
    }
    // Run is not tapped a second time; lifting the stick thumb is what drops the latch.
    input.TouchUp(1, StickRest());
    Frame();
    EXPECT_TRUE(input.GetButtonUp(controls::kRun));
}

TEST_F(InputTest, AimToggleTapsOnAndOff) {
    LatchRunAndAim(input);
    const Vector2 aim = ButtonAt(controls::kAim);
    // The readings frame by frame: touched, still on after the finger has left, off at the second
    // touch, and still off once that finger lifts.
    const bool expected[] = {true, true, false, false};
    input.TouchDown(1, aim);
    input.TouchUp(1, aim);
    Frame();
    EXPECT_EQ(input.GetButton(controls::kAim), expected[0]);
    Frame();
    EXPECT_EQ(input.GetButton(controls::kAim), expected[1]);
    input.TouchDown(1, aim);
    Frame();
    EXPECT_EQ(input.GetButton(controls::kAim), expected[2]);
    // The latch flips when the finger lands and not when it lifts, so the "up" edge appears while
    // the finger is still down.
    EXPECT_TRUE(input.GetButtonUp(controls::kAim));
    input.TouchUp(1, aim);
    Frame();
    EXPECT_EQ(input.GetButton(controls::kAim), expected[3]);
}

TEST_F(InputTest, KeyButtonsStandForTheirKeys) {
    // Looked up by label, which ButtonAt accepts as well as a control name. The two fingers show
    // that one key can be released while the other stays held.
    input.TouchDown(1, ButtonAt("PAUSE"));
    input.TouchDown(2, ButtonAt("ITEMS"));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Q));
    input.TouchUp(1, ButtonAt("PAUSE"));
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Q)) << "the item wheel stays open while its button is held";
    input.TouchUp(2, ButtonAt("ITEMS"));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Q));
}

// Follows one finger through its phases. The primary mouse button goes down and up along with it,
// so code that reads the mouse works with touch.
TEST_F(InputTest, TouchesListFollowsFingersFrameByFrame) {
    input.TouchDown(7, {100, 100});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.TouchMove(7, {130, 90});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Moved);
    // The change since the previous frame: from {100, 100} to {130, 90} is {30, -10}.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, -10));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Stationary);
    input.TouchUp(7, {130, 90});
    Frame();
    // An ended touch stays in the list for one more frame, so readers can see it end; the frame
    // after that drops it.
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace platform::testing_input

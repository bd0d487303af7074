// The rig's widgets headless: built from the prefab, one per control, placed where the rig hits,
// lit while held, hidden while the keyboard plays.
#include "InputTestSupport.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Prefab.h"
#include "platform/input/TouchCircle.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObject.h"

namespace platform::testing_input {
namespace {

// Drives the touch rig's widgets without a window: each test gets a rig under a HUD canvas,
// changes its state through touches, keys or an edited layout, and reads back the widget objects
// or the input system's rig. Circle searches from rigObject, so a test has to set that pointer
// before calling it. The streaming assets path and the asset cache are process-wide, so the
// fixture sets them on construction and clears them on destruction.
class TouchControlsView : public InputTest {
protected:
    TouchControlsView() {
        Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
        AssetDatabase::Clear();
        canvas = UiObject::Create("HUD");
        canvas->AddComponent<Canvas>();
    }
    ~TouchControlsView() override {
        AssetDatabase::Clear();
        Paths::SetStreamingAssetsPath({});
    }

    // Gives null both when no such object exists and when it carries no TouchCircle; a test that
    // cannot be sure of the name has to check before dereferencing.
    TouchCircle* Circle(const char* name) {
        GameObject* object = rigObject->Find(std::string("Controls/") + name);
        return object ? object->GetComponent<TouchCircle>() : nullptr;
    }

    GameObject* canvas = nullptr;
    GameObject* rigObject = nullptr;
};

TEST_F(TouchControlsView, PrefabBuildsOneWidgetPerControlWhereTheRigHits) {
    const auto prefab = AssetDatabase::Load<Prefab>("prefabs/input/TouchControls");
    ASSERT_TRUE(prefab);
    rigObject = prefab->Instantiate(canvas);
    ASSERT_TRUE(rigObject);
    auto* controls = rigObject->GetComponent<TouchControls>();
    ASSERT_TRUE(controls);
    input.TouchDown(1, LookSpot());  // the rig shows once a touch is seen
    input.TouchUp(1, LookSpot());
    Frame();

    TouchRig& rig = input.rig();
    // The loop below pairs widgets and hit circles by the rig's index, so the counts have to agree
    // first.
    ASSERT_EQ(rig.buttonCount(), controls->layout.buttons.size());
    for (size_t i = 0; i < rig.buttonCount(); ++i) {
        const std::string& label = rig.layout().buttons[i].label;
        TouchCircle* circle = Circle(label.c_str());
        ASSERT_TRUE(circle) << label;
        EXPECT_FALSE(circle->raycastTarget) << "the rig, not the UI, decides what a finger hit";
        const UiRect bounds = circle->rectTransform().screenBounds();
        EXPECT_NEAR(bounds.center().x, rig.ButtonCenter(i).x, 0.5f) << label;
        EXPECT_NEAR(bounds.center().y, rig.ButtonCenter(i).y, 0.5f) << label;
        // The widget's width is a diameter, hence twice the hit radius.
        EXPECT_NEAR(bounds.width, rig.ButtonRadius(i) * 2, 0.5f) << label;
        EXPECT_EQ(circle->label, label);
    }
    EXPECT_TRUE(Circle("StickBase"));
    EXPECT_TRUE(Circle("StickKnob"));
}

TEST_F(TouchControlsView, HeldButtonsLightAndTheRigHidesForTheKeyboard) {
    auto* controls = TouchControls::Create(*canvas);
    rigObject = &controls->gameObject();
    // The finger stays down through Frame, so the colours are read while JUMP is held and FIRE
    // serves as the unlit control.
    input.TouchDown(1, ButtonAt(controls::kJump));
    Frame();
    EXPECT_EQ(Circle("JUMP")->color, controls->pressedColor);
    EXPECT_EQ(Circle("FIRE")->color, controls->buttonColor);

    input.TouchUp(1, ButtonAt(controls::kJump));
    input.KeyDown(KeyCode::Space);
    Frame();
    EXPECT_FALSE(rigObject->Find("Controls")->activeSelf());
    input.KeyUp(KeyCode::Space);
    input.TouchDown(2, LookSpot());
    Frame();
    EXPECT_TRUE(rigObject->Find("Controls")->activeSelf());
}

TEST_F(TouchControlsView, AuthoredLayoutReachesTheInputSystem) {
    GameObject* object = UiObject::Create("Rig", canvas);
    // The object stays inactive while the layout is edited, so that activation hands over the
    // edited layout and not the default one.
    object->SetActive(false);
    auto* controls = object->AddComponent<TouchControls>();
    controls->layout.stickMode = TouchStick::Mode::Fixed;
    controls->layout.buttons.resize(1);
    object->SetActive(true);
    EXPECT_EQ(input.rig().layout().stickMode, TouchStick::Mode::Fixed);
    EXPECT_EQ(input.rig().buttonCount(), 1u);
}

}  // namespace
}  // namespace platform::testing_input

// The player's own placing of the touch controls: moves and sizes kept in the preference store,
// read again after a restart, and reset to the authored layout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchRigCustomLayout.h"
#include "platform/input/TouchRigEditor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiObject.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Checks that a player's moves and sizes survive in the preference store and reach the rig and its
// editor. Each test changes the store through TouchRigCustomLayout or the editor, often reloads
// Preferences to stand for a restart, then compares the layout returned by Applied, or the one in
// the live rig, with the authored one. The store lives in a temporary folder named after the
// process id, so test processes running side by side do not share it. The persistent path has to
// be set before Preferences is reloaded, both on the way in and on the way out.
class TouchRigCustom : public ::testing::Test {
protected:
    TouchRigCustom() {
        folder = fs::temp_directory_path() / ("hm-rig-" + std::to_string(getpid()));
        fs::create_directories(folder);
        Paths::SetPersistentDataPath(folder);
        Preferences::Reload();
    }
    ~TouchRigCustom() override {
        Paths::SetPersistentDataPath({});
        Preferences::Reload();
        fs::remove_all(folder);
    }
    // Returns a reference into the layout passed in, so that layout has to outlive the result. An
    // unknown id marks the test failed and falls back to the first button, which keeps the
    // reference valid but needs a layout with at least one button.
    const TouchButtonLayout& Button(const TouchRigLayout& layout, const std::string& id) {
        for (const TouchButtonLayout& button : layout.buttons)
            if (TouchRigCustomLayout::IdOf(button) == id) return button;
        ADD_FAILURE() << "no control " << id;
        return layout.buttons.front();
    }

    fs::path folder;
    // Expected values are computed from this default layout, so changing the default placing does
    // not break the tests.
    const TouchRigLayout authored = TouchRigLayout::Default();
};

TEST_F(TouchRigCustom, MovesAndSizesAreKeptAcrossARestartAndOnlyForTheControlsTouched) {
    TouchRigCustomLayout::Move(authored, "Jump", Vector2(-10, 5.5f));
    TouchRigCustomLayout::Move(authored, "Jump", Vector2(2, 0));
    TouchRigCustomLayout::Resize("Jump", 1.5f);
    // The stick is not in the button list; it is addressed by its own id and checked through
    // stickOffsetMm and stickRadiusMm.
    TouchRigCustomLayout::Move(authored, TouchRigCustomLayout::kStick, Vector2(4, -3));
    TouchRigCustomLayout::Resize(TouchRigCustomLayout::kStick, 0.8f);
    Preferences::Reload();  // the game starts again

    const TouchRigLayout layout = TouchRigCustomLayout::Applied(authored);
    const TouchButtonLayout& jump = Button(layout, "Jump");
    // The x moves were -10 and +2, so the stored shift is -8 mm; the y moves were 5.5 and 0.
    EXPECT_NEAR(jump.offsetMm.x, Button(authored, "Jump").offsetMm.x - 8, 0.01f) << "two moves add up";
    EXPECT_NEAR(jump.offsetMm.y, Button(authored, "Jump").offsetMm.y + 5.5f, 0.01f);
    EXPECT_NEAR(jump.radiusMm, Button(authored, "Jump").radiusMm * 1.5f, 0.01f);
    EXPECT_NEAR(layout.stickOffsetMm.x, authored.stickOffsetMm.x + 4, 0.01f);
    EXPECT_NEAR(layout.stickRadiusMm, authored.stickRadiusMm * 0.8f, 0.01f);
    EXPECT_EQ(Button(layout, "Escape").offsetMm, Button(authored, "Escape").offsetMm) << "a key's button, untouched";
    EXPECT_TRUE(TouchRigCustomLayout::IsCustomised(authored));
}

TEST_F(TouchRigCustom, ResetGivesBackTheAuthoredLayout) {
    TouchRigCustomLayout::Move(authored, "Aim", Vector2(3, 3));
    TouchRigCustomLayout::Resize("Aim", 1.2f);
    TouchRigCustomLayout::Reset(authored);
    // Reading the store again shows that the reset was saved and did not just change values in
    // memory.
    Preferences::Reload();
    const TouchRigLayout layout = TouchRigCustomLayout::Applied(authored);
    EXPECT_EQ(Button(layout, "Aim").offsetMm, Button(authored, "Aim").offsetMm);
    EXPECT_EQ(Button(layout, "Aim").radiusMm, Button(authored, "Aim").radiusMm);
    EXPECT_FALSE(TouchRigCustomLayout::IsCustomised(authored));
}

TEST_F(TouchRigCustom, SizesStayWithinBoundsWhateverIsAskedOrStored) {
    // Both requests lie outside the allowed range: 10 has to end at kMaxScale and 0 at kMinScale,
    // so a control can neither vanish nor fill the screen.
    TouchRigCustomLayout::Resize("Jump", 10);
    TouchRigCustomLayout::Resize("Crouch", 0);
    // Writing the key directly goes round Resize, so the limit has to hold when the layout is
    // read, not only when a size is set.
    Preferences::SetInt("TouchRig.Prone.size", 100000);  // a hand-edited store
    const TouchRigLayout layout = TouchRigCustomLayout::Applied(authored);
    for (const char* id : {"Jump", "Prone"})
        EXPECT_NEAR(Button(layout, id).radiusMm, Button(authored, id).radiusMm * TouchRigCustomLayout::kMaxScale, 0.01f)
            << id;
    EXPECT_NEAR(Button(layout, "Crouch").radiusMm,
                Button(authored, "Crouch").radiusMm * TouchRigCustomLayout::kMinScale, 0.01f);
    TouchRigCustomLayout::Move(authored, "NoSuchControl", Vector2(1, 1));
    EXPECT_FALSE(Preferences::HasKey("TouchRig.NoSuchControl.x")) << "only controls of the layout are kept";
}

TEST_F(TouchRigCustom, TheOnScreenRigStartsWithThePlayersLayout) {
    // The move is stored before the component exists, so the rig can only have it by reading the
    // store at start.
    TouchRigCustomLayout::Move(authored, "Jump", Vector2(-20, 0));
    Engine engine;
    InputSystem input(engine);
    auto* controls = GameObject::Create("Rig")->AddComponent<TouchControls>();
    EXPECT_EQ(Button(input.rig().layout(), "Jump").offsetMm, Button(authored, "Jump").offsetMm + Vector2(-20, 0));
    // Reset works on the store; ApplyPlayerLayout then brings the running rig into line with it,
    // with no need to create the component again.
    TouchRigCustomLayout::Reset(controls->authoredLayout());
    controls->ApplyPlayerLayout();
    EXPECT_EQ(Button(input.rig().layout(), "Jump").offsetMm, Button(authored, "Jump").offsetMm);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(TouchRigCustom, TheEditorMovesTheControlDraggedAndResizesTheOnePicked) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* area = UiObject::Create("Area", canvas);
    UiObject::Rect(*area).Stretch();
    auto* editor = area->AddComponent<TouchRigEditor>();
    // One step runs before the editor is asked where its controls are.
    engine.Step(0.02f);

    const Vector2 jump = editor->CentreOf("Jump");
    PointerEventData press;
    press.position = jump + Vector2(2, 1);  // a finger lands off-centre on it
    editor->OnPointerDown(press);
    EXPECT_EQ(editor->selected(), "Jump");
    PointerEventData drag = press;
    // Only delta changes while position keeps the press point, so the expected shift of -120 comes
    // from delta. The finger landed 2 right of the centre, and that gap must not be added to the
    // move.
    drag.delta = Vector2(-120, 40);
    editor->OnDrag(drag);
    editor->OnEndDrag(drag);
    EXPECT_NEAR(editor->CentreOf("Jump").x, jump.x - 120, 0.5f);
    editor->Bigger();
    const float radius = editor->RadiusOf("Jump");

    Preferences::Reload();  // kept
    const TouchRigLayout layout = TouchRigCustomLayout::Applied(authored);
    // One call to Bigger scales the radius by 1.1.
    EXPECT_NEAR(Button(layout, "Jump").radiusMm, Button(authored, "Jump").radiusMm * 1.1f, 0.01f);
    // The drag was in screen units while offsets are in millimetres, so this checks only the
    // direction and that the shift exceeds 1 mm.
    EXPECT_LT(Button(layout, "Jump").offsetMm.x, Button(authored, "Jump").offsetMm.x - 1);
    EXPECT_GT(radius, 0);

    PointerEventData nowhere;
    nowhere.position = Vector2(640, 600);  // clear of every control
    editor->OnPointerDown(nowhere);
    EXPECT_EQ(editor->selected(), "");
    editor->Bigger();  // nothing picked: nothing changes
    editor->ResetLayout();
    // The centre is back without another engine step, so ResetLayout refreshes the editor itself
    // as well as the store.
    EXPECT_NEAR(editor->CentreOf("Jump").x, jump.x, 0.01f);
    EXPECT_FALSE(TouchRigCustomLayout::IsCustomised(authored));
}

}  // namespace
}  // namespace platform

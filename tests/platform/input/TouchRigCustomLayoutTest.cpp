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

namespace platform {
namespace {

namespace fs = std::filesystem;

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
    const TouchButtonLayout& Button(const TouchRigLayout& layout, const std::string& id) {
        for (const TouchButtonLayout& button : layout.buttons)
            if (TouchRigCustomLayout::IdOf(button) == id) return button;
        ADD_FAILURE() << "no control " << id;
        return layout.buttons.front();
    }

    fs::path folder;
    const TouchRigLayout authored = TouchRigLayout::Default();
};

TEST_F(TouchRigCustom, MovesAndSizesAreKeptAcrossARestartAndOnlyForTheControlsTouched) {
    TouchRigCustomLayout::Move(authored, "Jump", Vector2(-10, 5.5f));
    TouchRigCustomLayout::Move(authored, "Jump", Vector2(2, 0));
    TouchRigCustomLayout::Resize("Jump", 1.5f);
    TouchRigCustomLayout::Move(authored, TouchRigCustomLayout::kStick, Vector2(4, -3));
    TouchRigCustomLayout::Resize(TouchRigCustomLayout::kStick, 0.8f);
    Preferences::Reload();  // the game starts again

    const TouchRigLayout layout = TouchRigCustomLayout::Applied(authored);
    const TouchButtonLayout& jump = Button(layout, "Jump");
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
    Preferences::Reload();
    const TouchRigLayout layout = TouchRigCustomLayout::Applied(authored);
    EXPECT_EQ(Button(layout, "Aim").offsetMm, Button(authored, "Aim").offsetMm);
    EXPECT_EQ(Button(layout, "Aim").radiusMm, Button(authored, "Aim").radiusMm);
    EXPECT_FALSE(TouchRigCustomLayout::IsCustomised(authored));
}

TEST_F(TouchRigCustom, SizesStayWithinBoundsWhateverIsAskedOrStored) {
    TouchRigCustomLayout::Resize("Jump", 10);
    TouchRigCustomLayout::Resize("Crouch", 0);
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
    TouchRigCustomLayout::Move(authored, "Jump", Vector2(-20, 0));
    Engine engine;
    InputSystem input(engine);
    auto* controls = GameObject::Create("Rig")->AddComponent<TouchControls>();
    EXPECT_EQ(Button(input.rig().layout(), "Jump").offsetMm, Button(authored, "Jump").offsetMm + Vector2(-20, 0));
    TouchRigCustomLayout::Reset(controls->authoredLayout());
    controls->ApplyPlayerLayout();
    EXPECT_EQ(Button(input.rig().layout(), "Jump").offsetMm, Button(authored, "Jump").offsetMm);
}

}  // namespace
}  // namespace platform

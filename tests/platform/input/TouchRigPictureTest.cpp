// The rig drawn over a scene in a real (offscreen) window at phone and tablet sizes. Set
// HM_INPUT_SCREENSHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/ControlNames.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/render/DemoScene.h"
#include "platform/render/GameWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObject.h"
#include "platform/ui/UiOverlay.h"

namespace platform {
namespace {

// Renders the touch rig over a demo scene in a hidden window and judges it by the colour of single
// pixels. RigPicture owns the engine, input, window and overlay for one screen size; Frames draws
// and copies the picture, and At samples that copy, so Frames has to come before At. The test
// holds the stick and the fire button and expects warm colours there, then presses a key and
// expects the fire button to be gone.
struct Rgb {
    int r, g, b;
};

struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
};

// Window creation may fail, which leaves window null and the reason in error; callers have to
// check window before using Frames, At or Keep.
class RigPicture {
public:
    explicit RigPicture(const ScreenCase& screen) : screen_(screen) {
        Screen::Set(screen.width, screen.height, screen.dpi);
        Screen::SetSafeArea({0, 0, screen.width, screen.height});
        WindowSettings settings;
        settings.width = screen.width;
        settings.height = screen.height;
        settings.hidden = true;
        settings.vsync = false;
        settings.resizable = false;
        window = GameWindow::Open(engine, settings, error);
        if (!window) return;
        // The drawable may differ in size from the window asked for, so Screen is set again from
        // the real pixel size before the UI is built.
        Screen::Set(window->window().drawableWidth(), window->window().drawableHeight(), screen.dpi);
        ui = std::make_unique<UiOverlay>(window->renderSystem());
        DemoScene::BuildFixture();
        GameObject* canvas = UiObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        TouchControls::Create(*canvas);
    }
    ~RigPicture() {
        // The overlay was made from the window's render system, so it goes before the window.
        ui.reset();
        window.reset();
    }

    // Pixels are read back once, after the last frame, so At sees only the final picture.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window->PumpEvents();
            window->Frame(1.f / 60);
        }
        window->ReadPixels(pixels);
    }
    Rgb At(Vector2 p) const {
        const int w = window->window().drawableWidth();
        const int x = std::clamp(static_cast<int>(p.x), 0, w - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, window->window().drawableHeight() - 1);
        // Rows are stored one after another at 4 bytes a pixel: at width 2340, point (10, 2)
        // starts at byte (2 * 2340 + 10) * 4 = 18760. The clamping above keeps points off the
        // picture within the buffer.
        const uint8_t* px = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return {px[0], px[1], px[2]};
    }
    // An unknown control gives 0, the same as the first button, so callers have to pass a control
    // that the layout holds.
    size_t Index(std::string_view control) {
        TouchRig& rig = input.rig();
        for (size_t i = 0; i < rig.buttonCount(); ++i)
            if (rig.layout().buttons[i].control == control) return i;
        return 0;
    }
    // Does nothing unless the environment variable is set, so ordinary runs write no files.
    void Keep(const std::string& suffix) {
        const char* folder = std::getenv("HM_INPUT_SCREENSHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        const std::string path = std::string(folder) + "/touch_rig_" + screen_.name + suffix + ".png";
        std::string writeError;
        EXPECT_TRUE(window->SaveScreenshot(path, writeError)) << writeError;
    }

    ScreenCase screen_;
    std::string error;
    Engine engine;
    // Constructed from engine, so it has to be declared after it.
    InputSystem input{engine};
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<UiOverlay> ui;
    std::vector<uint8_t> pixels;
};

// Red has to be above 120 and more than 60 above blue: (200, 150, 90) counts as warm, while a pale
// (200, 200, 180) does not.
bool Warm(const Rgb& c) {
    return c.r > c.b + 60 && c.r > 120;
}

TEST(TouchRigPicture, RigDrawsOverTheSceneOnPhoneAndTabletAndHidesForTheKeyboard) {
    // The final 0 keeps a video driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
    AssetDatabase::Clear();
    const ScreenCase screens[] = {{"phone", 2340, 1080, 400}, {"tablet", 2048, 1536, 264}};
    for (const ScreenCase& screen : screens) {
        RigPicture picture(screen);
        if (!picture.window) GTEST_SKIP() << "no GL context: " << picture.error;
        TouchRig& rig = picture.input.rig();
        // The touches below are placed from the rig's own centres before a frame has run, so it is
        // laid out here first.
        rig.Layout(Screen::safeArea(), Screen::dpi());
        const size_t fire = picture.Index(controls::kUseEquipment);
        const size_t jump = picture.Index(controls::kJump);
        // Left thumb walking forward-right, right thumb on fire.
        const Vector2 rest = rig.stick().restCenter;
        picture.input.TouchDown(1, rest);
        // The offset (0.45, 0.6) has length 0.75, so the knob stays inside the stick's radius.
        picture.input.TouchMove(1, rest + Vector2(0.45f, 0.6f) * rig.stick().radius);
        picture.input.TouchDown(2, rig.ButtonCenter(fire));
        picture.Frames(3);
        picture.Keep("");

        // The sample sits 0.6 of a radius from the centre, off the middle yet still inside the
        // circle.
        const Vector2 inFire = rig.ButtonCenter(fire) - Vector2(0, rig.ButtonRadius(fire) * 0.6f);
        const Vector2 inJump = rig.ButtonCenter(jump) - Vector2(0, rig.ButtonRadius(jump) * 0.6f);
        EXPECT_TRUE(Warm(picture.At(inFire))) << screen.name << ": the held fire button is lit";
        EXPECT_FALSE(Warm(picture.At(inJump))) << screen.name << ": jump at rest is not";
        const Rgb knob = picture.At(rig.stick().knob());
        EXPECT_TRUE(Warm(knob)) << screen.name << ": the knob sits under the thumb";

        // Both fingers are lifted before the key goes down, so no held touch competes with the
        // keyboard.
        picture.input.TouchUp(1, rest);
        picture.input.TouchUp(2, rig.ButtonCenter(fire));
        picture.input.KeyDown(KeyCode::W);
        picture.Frames(2);
        picture.Keep("_keyboard");
        const Rgb hiddenFire = picture.At(inFire);
        EXPECT_FALSE(Warm(hiddenFire)) << screen.name << ": the rig hides while the keyboard plays";
    }
    AssetDatabase::Clear();
    // Screen is process-wide, so it is given a plain size again for the tests that follow.
    Screen::Set(1280, 720, 160);
    Screen::SetSafeArea({0, 0, 1280, 720});
}

}  // namespace
}  // namespace platform

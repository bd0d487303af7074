// The fixture screen drawn by the real renderer in a hidden offscreen window (EGL + llvmpipe), read
// back and checked at a few pixels. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiOverlay.h"

namespace platform::testing {
namespace {

struct Rgb {
    int r, g, b;
};

class UiScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
        AssetDatabase::Clear();
        WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        window = GameWindow::Open(ui.engine, settings, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        overlay = std::make_unique<UiOverlay>(window->renderSystem());
    }
    void TearDown() override {
        overlay.reset();
        window.reset();
        AssetDatabase::Clear();
        Screen::Set(1280, 720, 160);
    }

    GameObject* Add(const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
        return UiFixture::Child(name, ui.panel, anchor, anchor, position, size);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window->PumpEvents();
            window->Frame(1.0f / 60);
        }
        window->ReadPixels(pixels);
    }
    // Screen pixels from the bottom left, as the widgets' rectangles count them.
    Rgb At(float x, float y) const {
        const int width = window->window().drawableWidth();
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb expected, Rgb actual, int tolerance = 12) {
        return std::abs(expected.r - actual.r) <= tolerance && std::abs(expected.g - actual.g) <= tolerance &&
               std::abs(expected.b - actual.b) <= tolerance;
    }

    UiFixture ui;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<UiOverlay> overlay;
    std::vector<uint8_t> pixels;
};

#define EXPECT_PIXEL(expected, x, y)                                                                    \
    do {                                                                                                \
        const Rgb actual = At(x, y);                                                                    \
        EXPECT_TRUE(Near(expected, actual))                                                             \
            << "at (" << (x) << ", " << (y) << "): " << actual.r << " " << actual.g << " " << actual.b; \
    } while (false)

TEST_F(UiScreenshot, DrawsTheFixtureScreenWithSpritesAndARawImageUpright) {
    // A video frame: red bottom rows, blue top rows (rows run bottom-up, as GL reads them).
    auto frame = std::make_shared<Texture>(4, 4, Color{1, 0, 0, 1});
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>(row * 4 + x) * 4];
            p[0] = row < 2 ? 255 : 0;
            p[1] = 0;
            p[2] = row < 2 ? 0 : 255;
        }
    }
    frame->SetPixels(4, 4, rgba.data());
    frame->filter = Texture::Filter::Nearest;
    auto* video = Add("Video", {1, 0}, {-120, 80}, {200, 120})->AddComponent<RawImage>();
    video->SetTexture(frame);
    auto* arrow = Add("Arrow", {0, 0}, {68, 68}, {96, 96})->AddComponent<Image>();
    arrow->sprite = Asset<Sprite>("ui/arrow_up.png");
    auto* rounded = Add("Rounded", {0, 0}, {280, 80}, {200, 120})->AddComponent<Image>();
    rounded->sprite = Asset<Sprite>("ui/panel_rounded.sprite.json");
    rounded->type = Image::Type::Sliced;
    rounded->color = {0.2f, 0.6f, 1, 1};

    Frames(2);
    const char* keep = std::getenv("HM_KEEP_UI_SCREENSHOT");
    const std::string path =
        keep ? keep : (std::filesystem::temp_directory_path() / "hm_ui_fixture.png").string();
    std::string error;
    ASSERT_TRUE(window->SaveScreenshot(path, error)) << error;

    const Rgb panel{23, 23, 28};  // 0.1, 0.1, 0.12 at 0.9 over black
    EXPECT_PIXEL(panel, 800, 150);
    EXPECT_PIXEL((Rgb{0, 0, 0}), 20, 20);          // outside the panel
    EXPECT_PIXEL((Rgb{51, 51, 64}), 100, 620);     // first mail entry
    EXPECT_PIXEL((Rgb{77, 128, 77}), 920, 610);    // first grid cell
    EXPECT_PIXEL((Rgb{255, 186, 0}), 460, 75);     // slider fill at 0.25
    EXPECT_PIXEL((Rgb{51, 51, 51}), 700, 75);      // slider track beyond it
    EXPECT_PIXEL((Rgb{0, 255, 255}), 670, 440);    // the ring's quarter, top right
    EXPECT_PIXEL(panel, 610, 380);                 // and not bottom left
    EXPECT_PIXEL((Rgb{0, 0, 255}), 1020, 210);     // video frame, top
    EXPECT_PIXEL((Rgb{255, 0, 0}), 1020, 150);     // and bottom
    EXPECT_PIXEL((Rgb{255, 255, 255}), 125, 118);  // the arrow's base, bottom left
    EXPECT_PIXEL((Rgb{255, 255, 255}), 156, 180);  // below its tip, top middle
    EXPECT_PIXEL(panel, 115, 195);                 // beside the tip
    EXPECT_PIXEL((Rgb{51, 153, 255}), 420, 180);   // sliced panel, middle
    EXPECT_PIXEL(panel, 321, 121);                 // its rounded corner is cut off
    EXPECT_PIXEL((Rgb{51, 153, 255}), 420, 122);   // its straight edge is not

    int highlight = 0;  // the yellow "0/3" of the rich-text line
    for (float x = 590; x < 640; x += 1) {
        for (float y = 290; y < 320; y += 1) highlight += Near({255, 187, 0}, At(x, y), 30) ? 1 : 0;
    }
    EXPECT_GT(highlight, 20);
}

}  // namespace
}  // namespace platform::testing

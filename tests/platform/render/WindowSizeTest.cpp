// The window's size: what was asked for, and in fullscreen the display's real size. Where the
// video driver has no display (offscreen), fullscreen keeps the size asked for rather than a
// made-up display's 1024x768.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/Screen.h"
#include "platform/render/Window.h"

namespace platform {
namespace {

struct SizeCase {
    int width, height;
    bool fullscreen;
};

class WindowSize : public ::testing::TestWithParam<SizeCase> {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
    void TearDown() override { Screen::Set(1280, 720, 160); }
};

TEST_P(WindowSize, DrawsAtTheSizeItWasGiven) {
    const SizeCase size = GetParam();
    WindowSettings settings;
    settings.width = size.width;
    settings.height = size.height;
    settings.fullscreen = size.fullscreen;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    auto window = Window::Open(settings, error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    int expectedWidth = size.width, expectedHeight = size.height;
    SDL_DisplayMode mode;
    const bool realDisplay = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0;
    if (size.fullscreen && realDisplay && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        expectedWidth = mode.w;
        expectedHeight = mode.h;
    }
    EXPECT_EQ(window->drawableWidth(), expectedWidth);
    EXPECT_EQ(window->drawableHeight(), expectedHeight);
    EXPECT_EQ(Screen::width(), expectedWidth);
    EXPECT_EQ(Screen::height(), expectedHeight);

    // Toggling (F11) and back ends at the windowed size again.
    window->SetFullscreen(!size.fullscreen);
    window->SetFullscreen(size.fullscreen);
    EXPECT_EQ(window->drawableWidth(), expectedWidth);
    EXPECT_EQ(window->drawableHeight(), expectedHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSize,
                         ::testing::Values(SizeCase{2340, 1080, false}, SizeCase{800, 450, false},
                                           SizeCase{1280, 720, true}));

}  // namespace
}  // namespace platform

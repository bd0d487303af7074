// The game window takes display changes while it runs: from DisplaySettings::Apply (the settings
// panel's way) and from F11, both kept as the player's settings; once it closes, nothing reaches it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderTestSupport.h"

using platform::DisplaySettings;
using platform::Preferences;

namespace {

// Gives each test an empty preferences folder of its own, so the player's real settings are
// neither read nor changed.
class LiveDisplay : public render_test::WindowFixture {
protected:
    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("hm-display-" + std::to_string(getpid()));

    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform::Paths::SetPersistentDataPath(data.string());
        // Reloading after the path change drops values already in memory, and it comes before the
        // window is opened, so the window starts from empty preferences.
        Preferences::Reload();
        WindowFixture::SetUp();
    }
    void TearDown() override {
        // The window closes first, while its folder still exists. The path is then reset and the
        // preferences reloaded, so later tests see none of these values.
        WindowFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        platform::Paths::SetPersistentDataPath({});
        Preferences::Reload();
    }
    void PressF11() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        // The event names the window it is meant for, as a real key press would.
        event.key.windowID = SDL_GetWindowID(window->window().sdl());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_F11;
        event.key.keysym.scancode = SDL_SCANCODE_F11;
        ASSERT_GT(SDL_PushEvent(&event), 0) << SDL_GetError();
        Frames(1);
    }
};

TEST_F(LiveDisplay, ChangesReachTheOpenWindowAndF11IsKept) {
    EXPECT_EQ(DisplaySettings::Current(), window->display()) << "the window answers while it is open";
    DisplaySettings::Apply({.fullscreen = false, .vsync = true, .frameCap = 30});
    EXPECT_EQ(window->frameCap(), 30);
    EXPECT_TRUE(window->display().vsync);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Preferences::GetInt("FrameCap", -1), 30);
    EXPECT_EQ(Preferences::GetInt("VSync", -1), 1) << "the fixture's window started without";
    EXPECT_FALSE(Preferences::HasKey("Fullscreen")) << "unchanged, so not written";

    PressF11();
    EXPECT_TRUE(window->display().fullscreen);
    EXPECT_EQ(Preferences::GetInt("Fullscreen", -1), 1);
    EXPECT_EQ(window->frameCap(), 30) << "F11 changes only fullscreen";
    PressF11();
    EXPECT_FALSE(window->display().fullscreen);
    EXPECT_EQ(Preferences::GetInt("Fullscreen", -1), 0);

    window.reset();
    // With the window gone, Apply still has to store all three values, including the fullscreen
    // and vsync choices that differ from before.
    DisplaySettings::Apply({.fullscreen = true, .vsync = false, .frameCap = 60});
    EXPECT_EQ(DisplaySettings::Current(), DisplaySettings::Stored()) << "no window: the stored choices";
    EXPECT_EQ(DisplaySettings::Stored(), (DisplaySettings{.fullscreen = true, .vsync = false, .frameCap = 60}));
}

}  // namespace

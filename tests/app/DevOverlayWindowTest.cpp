// The developer overlay in a real (offscreen) window: opened by its key, a command typed into its
// input line, the output in its scroll-back, its panels in the picture, and the game kept from
// what the overlay takes. Set HM_DEV_SCREENSHOTS to a folder to keep the pictures.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DevOverlay.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DemoScene.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"

using namespace platform;

namespace {

class DevOverlayWindowTest : public render_test::WindowFixture {
protected:
    void Push(SDL_Event event) {
        event.key.windowID = SDL_GetWindowID(window->window().sdl());
        ASSERT_GT(SDL_PushEvent(&event), 0) << SDL_GetError();
    }
    void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        Push(event);
    }
    void Tap(SDL_Keycode key, SDL_Scancode scancode) {
        PushKey(SDL_KEYDOWN, key, scancode);
        Frames(1);
        PushKey(SDL_KEYUP, key, scancode);
        Frames(1);
    }
    void Type(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
        Push(event);
    }
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window->window().sdl());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        ASSERT_GT(SDL_PushEvent(&event), 0) << SDL_GetError();
    }
    // Pixels of the region (from the bottom left) that differ clearly between two pictures, 0 to 1.
    double Changed(const std::vector<uint8_t>& before, int x0, int y0, int x1, int y1) const {
        const int width = window->window().drawableWidth();
        int changed = 0, total = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++total) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                int difference = 0;
                for (int c = 0; c < 3; ++c) difference += std::abs(before[i + c] - pixels[i + c]);
                if (difference > 30) ++changed;
            }
        }
        return total ? static_cast<double>(changed) / total : 0;
    }
    void Keep(const char* name) {
        const char* folder = std::getenv("HM_DEV_SCREENSHOTS");
        if (!folder) return;
        std::string error;
        const std::string path = (std::filesystem::path(folder) / name).string();
        EXPECT_TRUE(Screenshot::WritePng(path, window->window().drawableWidth(),
                                         window->window().drawableHeight(), pixels, error))
            << error;
    }

    SceneManager scenes{engine};
    InputSystem input{engine};
};

TEST_F(DevOverlayWindowTest, OpensOnItsKeyRunsATypedCommandAndKeepsTheGameOutOfIt) {
    app::DevOverlay overlay(engine, scenes, window->renderSystem());
    DemoScene::BuildFixture();
    Frames(3);
    const std::vector<uint8_t> hidden = pixels;
    Keep("dev-hidden.png");

    // The backquote opens it; its character must not land in the input line.
    PushKey(SDL_KEYDOWN, '`', SDL_SCANCODE_GRAVE);
    Type("`");
    Frames(1);
    PushKey(SDL_KEYUP, '`', SDL_SCANCODE_GRAVE);
    Frames(3);
    ASSERT_TRUE(overlay.visible());

    Type("echo ");
    Type("\"typed in\"");
    Frames(2);
    EXPECT_EQ(input.inputString(), "") << "typing into the overlay is not the game's";
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frames(1);
    EXPECT_FALSE(input.GetKey(KeyCode::Return));
    PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frames(3);

    const std::vector<app::DevLog::Line> lines = overlay.console().log().lines();
    const auto has = [&lines](app::DevLog::Kind kind, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const app::DevLog::Line& l) { return l.kind == kind && l.text == text; });
    };
    EXPECT_TRUE(has(app::DevLog::Kind::Command, "> echo \"typed in\""));
    EXPECT_TRUE(has(app::DevLog::Kind::Output, "\"typed in\""));
    Keep("dev-shown.png");

    // The console sits bottom left (rows count from the bottom), the inspector on the right.
    EXPECT_GT(Changed(hidden, 20, 20, 340, 160), 0.3) << "the console panel is drawn";
    EXPECT_GT(Changed(hidden, 400, 20, 620, 300), 0.3) << "the inspector panel is drawn";

    // A click on a panel is the overlay's; one beside the panels is the game's.
    PushMouse(SDL_MOUSEBUTTONDOWN, 150, 300);
    Frames(1);
    EXPECT_FALSE(input.GetMouseButton(0));
    PushMouse(SDL_MOUSEBUTTONUP, 150, 300);
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 120);
    Frames(1);
    EXPECT_TRUE(input.GetMouseButton(0));
    PushMouse(SDL_MOUSEBUTTONUP, 300, 120);

    // The selected object's components and fields fill the lower part of the inspector.
    const std::vector<uint8_t> unselected = pixels;
    overlay.inspector().Select(engine.activeScene().FindRoot("Sun"));
    Frames(2);
    EXPECT_GT(Changed(unselected, 400, 20, 620, 150), 0.05);
    Keep("dev-inspector.png");

    Tap(SDLK_F1, SDL_SCANCODE_F1);
    EXPECT_FALSE(overlay.visible());
    Frames(2);
    EXPECT_LT(Changed(hidden, 0, 0, 640, 360), 0.01) << "hidden, the picture is the game's alone";
}

}  // namespace

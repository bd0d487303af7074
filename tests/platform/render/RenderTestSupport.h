/*
 * Runs engine frames in a hidden 640x360 window and reads the picture back, so that tests can
 * compare colours. SetUp opens the window on the fixture's own engine, Frames advances it and
 * fills the pixel buffer, and At looks up one point in that buffer. Frames must therefore run
 * before At.
 */
#pragma once
// A hidden offscreen window (EGL + llvmpipe, no display needed) for tests that look at pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/GameWindow.h"

namespace render_test {

struct Pixel {
    int r, g, b;
    int brightness() const { return r + g + b; }
};

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keeps an explicit choice (x11 under xvfb-run)
        platform::Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
        platform::AssetDatabase::Clear();
        platform::WindowSettings settings;
        settings.width = 640;
        settings.height = 360;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        window = platform::GameWindow::Open(engine, settings, error);
        // The skip leaves only this SetUp. A derived SetUp carries on afterwards and must check
        // the window before using it.
        if (!window) GTEST_SKIP() << "no GL context: " << error;
    }
    void TearDown() override {
        window.reset();
        platform::AssetDatabase::Clear();
        platform::Screen::Set(1280, 720, 160);
    }

    // Runs frames and keeps the last picture.
    void Frames(int count, float dt = 1.f / 60) {
        for (int i = 0; i < count; ++i) {
            window->PumpEvents();
            window->Frame(dt);
        }
        // Read once after the loop, so the pictures of earlier frames are not kept.
        window->ReadPixels(pixels);
    }
    Pixel At(float x, float y) const {
        const int w = window->window().drawableWidth();
        // Points outside the picture clamp to its edge, so x = 700 reads column 639.
        const int px = std::clamp(static_cast<int>(x), 0, w - 1);
        const int py = std::clamp(static_cast<int>(y), 0, window->window().drawableHeight() - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(py) * w + px) * 4];
        return {p[0], p[1], p[2]};
    }

    platform::Engine engine;
    std::unique_ptr<platform::GameWindow> window;
    std::vector<uint8_t> pixels;
};

}  // namespace render_test

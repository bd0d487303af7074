#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

struct WindowSettings {
    std::string title = "Hollowmere";
    int width = 1280;  // pixels, before any high-density scaling; the size out of fullscreen
    int height = 720;
    bool fullscreen = false;  // the display's whole size (the size above where there is no display)
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  // tests and screenshot runs need no visible window
    float dpi = 0;        // the screen's density to lay out for; 0: what the display reports
};

// An SDL window with an OpenGL ES 3.0 context, on desktop as on Android. Keeps Screen's size and
// density in step with the drawable area.
class Window {
public:
    // nullptr when no GL ES 3.0 context can be made; `error` then lists the video driver, each
    // configuration tried and why it failed.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    // Re-reads the drawable size (after a resize) and passes it to Screen.
    void UpdateScreen();
    // Fullscreen takes the display's size; back in a window, the size it had before.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void SetVsync(bool vsync);
    void Swap();
    // The default framebuffer as RGBA rows, bottom row first.
    void ReadPixels(std::vector<uint8_t>& rgba) const;
    const std::string& description() const { return description_; }  // driver, GL version, renderer

private:
    Window() = default;
    // The size of the display the window is on, or false where the video driver has no real one
    // (offscreen, whose made-up display is 1024x768).
    bool DisplaySize(int& width, int& height) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    bool fullscreen_ = false;
    float dpi_ = 0;  // 0: ask the display
    std::string description_;
};

}  // namespace platform

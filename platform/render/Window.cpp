/*
 * Opens an SDL window with an OpenGL ES 3.0 context, moves it in and out of fullscreen, presents
 * frames and reads them back. Open starts SDL video, tries several depth and stencil sizes until a
 * context is made, then makes it current before the calls that need one. UpdateScreen stores the
 * drawable size that ReadPixels uses and passes it to Screen, so it has to run after each size
 * change.
 */
#include "platform/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Screen.h"

namespace platform {

namespace {

struct ContextAttempt {
    const char* label;
    int depth;
    int stencil;
};

bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Writes width and height only on success, so callers can load them with a fallback size first. A
// negative display index, which SDL returns on failure, is read as the first display.
bool DesktopSize(int display, int& width, int& height) {
    SDL_DisplayMode mode;
    if (!HasRealDisplay() || SDL_GetDesktopDisplayMode(std::max(display, 0), &mode) != 0) return false;
    if (mode.w <= 0 || mode.h <= 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        error = std::string("SDL video could not start (SDL_VIDEODRIVER=") +
                (requested ? requested : "unset") + "): " + SDL_GetError() +
                ". With no display, run with SDL_VIDEODRIVER=offscreen or under xvfb-run.";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Made at the display's size, so that the window is that big even where no window manager
    // carries out the fullscreen request (SDL then reports a size the window does not have).
    int width = settings.width, height = settings.height;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // On success this overwrites the windowed size with the desktop size; otherwise the window is
    // made at the settings' size without the fullscreen flag.
    if (settings.fullscreen && DesktopSize(0, width, height)) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        x = y = 0;
    }
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const ContextAttempt attempts[] = {{"OpenGL ES 3.0, 24-bit depth, 8-bit stencil", 24, 8},
                                       {"OpenGL ES 3.0, 16-bit depth, 8-bit stencil", 16, 8},
                                       {"OpenGL ES 3.0, 16-bit depth, no stencil", 16, 0}};
    std::string tried;
    for (const ContextAttempt& attempt : attempts) {
        // SDL picks the pixel format when it creates the window, so the attributes have to be set
        // first and each attempt needs a new window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attempt.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attempt.stencil);
        window->window_ = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
        if (!window->window_) {
            tried += std::string("\n  ") + attempt.label + ": no window: " + SDL_GetError();
            continue;
        }
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_) break;
        tried += std::string("\n  ") + attempt.label + ": no context: " + SDL_GetError();
        SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    if (!window->context_) {
        error =
            std::string("no OpenGL ES 3.0 context on video driver '") + (driver ? driver : "none") +
            "'. Tried:" + tried +
            "\nThe 'dummy' driver has no GL; use SDL_VIDEODRIVER=offscreen (EGL) or a display (xvfb-run).";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The swap interval and glGetString calls below act on the current context.
    SDL_GL_MakeCurrent(window->window_, window->context_);
    window->fullscreen_ = settings.fullscreen;
    window->dpi_ = settings.dpi;
    // The size to return to when a window opened in fullscreen leaves it.
    window->windowedWidth_ = settings.width;
    window->windowedHeight_ = settings.height;
    window->SetVsync(settings.vsync);
    window->description_ = std::string(driver ? driver : "?") + ", " +
                           reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->UpdateScreen();
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateScreen() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0) SDL_GetWindowSize(window_, &width_, &height_);
    // A positive dpi from the settings wins; otherwise the display's diagonal density is asked
    // for, and 0 is passed on when that fails.
    float dpi = dpi_;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (dpi <= 0 && (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0)) dpi = 0;
    Screen::Set(width_, height_, dpi);  // 0 keeps the default density
}

bool Window::DisplaySize(int& width, int& height) const {
    return DesktopSize(SDL_GetWindowDisplayIndex(window_), width, height);
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    int width = windowedWidth_, height = windowedHeight_;
    if (fullscreen) {
        if (!DisplaySize(width, height)) {
            fullscreen_ = true;  // no display to fill: the window stays as it is
            return;
        }
        // Saved before the resize below, which would otherwise replace the user's window size with
        // the display's.
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    // The size by hand too, for a display without a window manager (see Open). SDL only records a
    // size given to a fullscreen window, so it is set while the window is not fullscreen.
    if (fullscreen) {
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, 0, 0);
    }
    // fullscreen_ follows only a change that SDL accepted. If leaving fails it stays true, and the
    // windowed size below is not applied.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
    if (!fullscreen_) {
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    UpdateScreen();
}

void Window::SetVsync(bool vsync) {
    // Adaptive sync first where the driver has it, plain sync otherwise.
    if (vsync && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

// Reads the back buffer, so call it before Swap, after which its contents are undefined. The
// default framebuffer is left bound. Width and height come from the last UpdateScreen: 1280 by 720
// gives 3,686,400 bytes.
void Window::ReadPixels(std::vector<uint8_t>& rgba) const {
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Packs rows without padding, whatever alignment was set before, to match the buffer's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace platform

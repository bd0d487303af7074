/*
 * Ties one SDL window, its GL renderer and the 2D layer to an engine and runs them as a frame
 * loop. Open builds them in the order of their needs and registers the window for display changes;
 * the destructor takes them down in reverse. PumpEvents turns SDL events into pause, resize, quit
 * and fullscreen changes, Frame steps the engine and draws the 2D pass over its picture, and
 * Present shows the result.
 */
#include "platform/render/GameWindow.h"

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/AppPause.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/WindowEvents.h"

namespace platform {

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, const WindowSettings& settings,
                                             std::string& error) {
    // Returning early destroys this half-built object, so the destructor has to cope with a null
    // render_ and with a window that was not yet registered as the display target.
    std::unique_ptr<GameWindow> game(new GameWindow());
    game->engine_ = &engine;
    game->window_ = Window::Open(settings, error);
    if (!game->window_) return nullptr;
    // The renderer makes GL calls as it starts, so the window and its context must exist by now.
    auto backend = GlRenderer::Create(error);
    if (!backend) {
        error = "the renderer could not start on " + game->window_->description() + ": " + error;
        return nullptr;
    }
    game->render_ = engine.GetSystem<RenderSystem>();
    if (!game->render_) {
        game->ownRender_ = std::make_unique<RenderSystem>();
        game->render_ = game->ownRender_.get();
        engine.AddSystem(*game->render_);
    }
    game->render_->AttachBackend(std::move(backend));
    game->imgui_ = std::make_unique<ImGuiLayer>(*game->window_);
    game->vsync_ = settings.vsync;
    DisplaySettings::SetTarget(game.get());
    AppPause::Set(false, "window opened");
    Log::Info("Window {}x{} on {}", game->window_->drawableWidth(), game->window_->drawableHeight(),
              game->window_->description());
    return game;
}

GameWindow::~GameWindow() {
    // Unregistered first, so that no display change reaches a window that is being taken apart.
    DisplaySettings::ClearTarget(this);
    imgui_.reset();
    if (render_) render_->DetachBackend();  // GL objects go while the context still exists
    // The engine holds a reference to the system added in Open, so it is removed before ownRender_
    // frees it. The exists() test covers an engine that went first.
    if (ownRender_ && Engine::exists()) engine_->RemoveSystem(*ownRender_);
}

bool GameWindow::paused() const {
    return AppPause::paused();
}

bool GameWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        imgui_->ProcessEvent(event);
        WindowEvents::Dispatch(event);
        switch (event.type) {
            case SDL_QUIT:
                open_ = false;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                AppPause::Set(true, "app in the background");
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                AppPause::Set(false, "app in the foreground");
                break;
            case SDL_KEYDOWN:
                // Holding the key down sends repeats, which would flip the mode back and forth.
                // Apply comes back to ApplyDisplay through the registered target and also stores
                // the choice.
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                    DisplaySettings toggled = display();
                    toggled.fullscreen = !toggled.fullscreen;
                    DisplaySettings::Apply(toggled);
                }
                break;
            default:
                break;
        }
    }
    return open_;
}

DisplaySettings GameWindow::display() const {
    return {.fullscreen = window_->fullscreen(), .vsync = vsync_, .frameCap = frameCap_};
}

void GameWindow::ApplyDisplay(const DisplaySettings& settings) {
    // The swap setting is touched just when it changes; fullscreen is passed on regardless, and
    // display() reads it back from the window rather than from a copy.
    if (settings.vsync != vsync_) {
        window_->SetVsync(settings.vsync);
        vsync_ = settings.vsync;
    }
    SetFrameCap(settings.frameCap);
    window_->SetFullscreen(settings.fullscreen);
}

void GameWindow::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            window_->UpdateScreen();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            AppPause::Set(true, "window lost focus");
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            AppPause::Set(true, "window minimised");
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            AppPause::Set(false, "window has focus");
            break;
        case SDL_WINDOWEVENT_RESTORED:
            AppPause::Set(false, "window restored");
            break;
        default:
            break;
    }
}

void GameWindow::Frame(float deltaSeconds) {
    // The step ends with the 3D picture, so the overlays have to follow it to lie on top.
    engine_->Step(deltaSeconds);
    imgui_->BeginFrame();
    render_->DrawOverlays();
    imgui_->EndFrame();
}

void GameWindow::Present() {
    window_->Swap();
}

void GameWindow::ReadPixels(std::vector<uint8_t>& rgba) const {
    window_->ReadPixels(rgba);
}

bool GameWindow::SaveScreenshot(const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    window_->ReadPixels(rgba);
    return Screenshot::WritePng(path, window_->drawableWidth(), window_->drawableHeight(), rgba, error);
}

}  // namespace platform

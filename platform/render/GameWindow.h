#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DisplaySettings.h"
#include "platform/render/DisplayTarget.h"
#include "platform/render/Window.h"

union SDL_Event;

namespace platform {

class Engine;
class ImGuiLayer;
class RenderSystem;

// The window side of a run: the SDL window and GL context, the renderer attached to the engine's
// RenderSystem (one is added when the engine has none), the 2D pass, and the one event pump.
// Frames: PumpEvents, then Frame(dt) while not paused, then Present. While open it takes the
// display changes of DisplaySettings::Apply.
class GameWindow final : public DisplayTarget {
public:
    static std::unique_ptr<GameWindow> Open(Engine& engine, const WindowSettings& settings,
                                            std::string& error);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles every waiting event: raw events to WindowEvents and ImGui, resizes to Screen, focus
    // and background changes to AppPause, F11 to fullscreen (kept as the player's setting). False
    // once the window is closed.
    bool PumpEvents();
    bool paused() const;
    // One engine frame (the 3D picture is drawn at its end), then the 2D pass.
    void Frame(float deltaSeconds);
    void Present();
    // The picture of the frame just drawn (before Present).
    bool SaveScreenshot(const std::string& path, std::string& error);
    void ReadPixels(std::vector<uint8_t>& rgba) const;

    // Frames per second the loop holds to: 30, 60, or 0 for no cap.
    int frameCap() const { return frameCap_; }
    void SetFrameCap(int framesPerSecond) { frameCap_ = DisplaySettings::ValidFrameCap(framesPerSecond); }
    DisplaySettings display() const override;
    void ApplyDisplay(const DisplaySettings& settings) override;

    Window& window() { return *window_; }
    RenderSystem& renderSystem() { return *render_; }

private:
    GameWindow() = default;
    void HandleWindowEvent(const SDL_Event& event);

    Engine* engine_ = nullptr;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderSystem> ownRender_;  // when the engine had no RenderSystem
    RenderSystem* render_ = nullptr;
    std::unique_ptr<ImGuiLayer> imgui_;
    bool open_ = true;
    bool vsync_ = true;
    int frameCap_ = 60;
};

}  // namespace platform

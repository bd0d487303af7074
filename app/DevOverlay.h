#pragma once
// The developer overlay over the game window: a console (the headless console's commands, their
// output and the engine's log), an inspector of the loaded scenes with live editing of authored
// fields, and a line of frame statistics. F1 or the key left of 1 (backquote) shows and hides it;
// hidden, it costs one key check per window event and nothing per frame.
//
// While it is shown the cursor is freed, and what the overlay takes (typing into its fields, the
// pointer over its windows) does not reach the game through the input system.
#include <array>

#include "app/DevConsole.h"
#include "app/DevImGuiWidgets.h"
#include "app/DevInspector.h"
#include "platform/input/Cursor.h"
#include "platform/render/Overlay.h"

union SDL_Event;

namespace platform {
class Engine;
class InputSystem;
class RenderSystem;
class SceneManager;
}  // namespace platform

namespace app {

class DevOverlay final : public platform::Overlay {
public:
    // Joins `renderer`'s 2D pass, the window's events and the engine's input system (if any). The
    // ImGui context is the window's; none is needed until the overlay is first drawn.
    // `frameSeconds`: the length of a frame of the console's `frames` and `wait`.
    DevOverlay(platform::Engine& engine, platform::SceneManager& scenes, platform::RenderSystem& renderer,
               float frameSeconds = 1.f / 60.f);
    ~DevOverlay() override;
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool visible() const { return visible_; }
    void SetVisible(bool visible);
    void Toggle() { SetVisible(!visible_); }

    // A raw window event: the toggle keys; and the commands typed in the last frame run here,
    // between frames, when the event the overlay posted for them comes round.
    void HandleEvent(const SDL_Event& event);
    // Whether the game must not see `event` (the input system asks).
    bool Captures(const SDL_Event& event) const;
    static bool IsToggleKey(const SDL_Event& event);

    void DrawOverlay() override;

    DevConsole& console() { return console_; }
    DevInspector& inspector() { return inspector_; }

private:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(float px, float py) const {
            return px >= x && py >= y && px < x + width && py < y + height;
        }
    };
    enum Window { kStats, kConsole, kInspector, kWindowCount };

    void ApplyScale();
    void DrawStats();
    void DrawConsole();
    void DrawInspector();
    void KeepRect(Window window);
    void UpdateCapture();
    bool OverWindows(float x, float y) const;
    void RequestRun();
    void FreeCursor();
    void RestoreCursor();
    void StopTextInput();

    platform::Engine& engine_;
    platform::RenderSystem& renderer_;
    platform::InputSystem* input_ = nullptr;
    DevConsole console_;
    DevInspector inspector_;
    DevImGuiWidgets widgets_;
    int listener_ = -1;

    bool visible_ = false;
    bool justOpened_ = false;
    bool runRequested_ = false;
    // What ImGui asked for at the start of the last drawn frame, and where its windows were.
    bool wantKeyboard_ = false;
    bool wantMouse_ = false;
    std::array<Rect, kWindowCount> windows_{};
    float displayWidth_ = 0, displayHeight_ = 0;
    float styleScale_ = 0;
    bool startedTextInput_ = false;
    bool restoreCursorShapes_ = false;  // ImGui was told to leave the cursor alone before we opened

    bool cursorFreed_ = false;
    platform::CursorLockMode savedLock_ = platform::CursorLockMode::None;
    bool savedCursorVisible_ = true;
};

}  // namespace app

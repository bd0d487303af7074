/*
 * Draws the developer panels over the game and decides which input events the game does not get.
 * DrawOverlay records ImGui's input wishes and the windows' rectangles, and Captures judges later
 * events by them. Typed commands do not run during drawing: RequestRun posts an SDL event and
 * HandleEvent runs them when it arrives. The cursor and text input that the overlay takes over are
 * tracked by flags, so hiding or destroying it gives back only what it took.
 */
#include "app/DevOverlay.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowEvents.h"

namespace app {

using namespace platform;

namespace {

constexpr float kMargin = 6.f;
// ImGui's style sizes are made for its 13-pixel built-in font.
constexpr float kImGuiBaseText = 13.f;

// The SDL event type that wakes the overlay between frames to run typed commands.
uint32_t RunEventType() {
    // SDL hands out a new number on each call, so the first one is kept for both posting and
    // recognising the event.
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

// Text of the overlay in pixels: readable on a desktop monitor, larger on dense phone screens.
float TextPixels() {
    // A density of 160 gives 15 pixels, 96 would give 9 and is raised to 14, and 480 would give 45
    // and is held at 40.
    return std::clamp(15.f * Screen::dpi() / 160.f, 14.f, 40.f);
}

}  // namespace

DevOverlay::DevOverlay(Engine& engine, SceneManager& scenes, RenderSystem& renderer, float frameSeconds)
    : engine_(engine), renderer_(renderer), console_(engine, scenes, frameSeconds), inspector_(engine) {
    renderer_.AddOverlay(*this);
    // This callback and the capture test below hold a pointer to the overlay, so the destructor
    // has to withdraw both.
    listener_ = WindowEvents::AddListener([this](const SDL_Event& event) { HandleEvent(event); });
    input_ = engine_.GetSystem<InputSystem>();
    if (input_) input_->SetCaptureTest([this](const SDL_Event& event) { return Captures(event); });
}

DevOverlay::~DevOverlay() {
    // The engine or its input system may be gone by now. The stored pointer is only compared until
    // the engine confirms that it still has the same system.
    if (input_ && Engine::exists() && engine_.GetSystem<InputSystem>() == input_) input_->SetCaptureTest({});
    WindowEvents::RemoveListener(listener_);
    renderer_.RemoveOverlay(*this);
    RestoreCursor();
    StopTextInput();
}

// ---- Showing, hiding, events ---------------------------------------------------------------------

void DevOverlay::SetVisible(bool visible) {
    // Showing twice must not reach FreeCursor again: it would save the freed cursor as the state
    // to restore.
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        justOpened_ = true;
        FreeCursor();
        return;
    }
    // Forgotten on hiding, so that events between the next opening and its first drawn frame are
    // not judged by old windows.
    wantKeyboard_ = false;
    wantMouse_ = false;
    windows_.fill(Rect{});
    // Puts the flag back only if DrawOverlay had removed it, and only while there is still an
    // ImGui context.
    if (restoreCursorShapes_ && ImGui::GetCurrentContext())
        ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    restoreCursorShapes_ = false;
    RestoreCursor();
    StopTextInput();
}

bool DevOverlay::IsToggleKey(const SDL_Event& event) {
    // Repeats are ignored, or holding the key would flip the overlay on and off.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    // The backquote by position: the key left of 1 carries other symbols on other layouts.
    return event.key.keysym.sym == SDLK_F1 || event.key.keysym.scancode == SDL_SCANCODE_GRAVE;
}

void DevOverlay::HandleEvent(const SDL_Event& event) {
    if (event.type == RunEventType()) {
        // Cleared before the commands run, so the next frame can ask again if some are still
        // pending.
        runRequested_ = false;
        console_.RunPending();
        return;
    }
    if (IsToggleKey(event)) Toggle();
}

bool DevOverlay::Captures(const SDL_Event& event) const {
    // Kept from the game even while the overlay is hidden, since this press is the one that opens
    // it.
    if (IsToggleKey(event)) return true;
    if (!visible_) return false;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            return wantKeyboard_;
        case SDL_MOUSEMOTION:
            return wantMouse_ ||
                   OverWindows(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            return wantMouse_ ||
                   OverWindows(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        case SDL_MOUSEWHEEL:
            return wantMouse_;
        case SDL_FINGERDOWN:
            // A touch's position is known only now; ImGui's wish is from before it.
            return OverWindows(event.tfinger.x * displayWidth_, event.tfinger.y * displayHeight_);
        default:
            // Key and button releases also end up here and reach the game, so something held down
            // when the overlay opened does not stay pressed there.
            return false;
    }
}

bool DevOverlay::OverWindows(float x, float y) const {
    return std::any_of(windows_.begin(), windows_.end(), [x, y](const Rect& r) { return r.Contains(x, y); });
}

void DevOverlay::RequestRun() {
    // At most one wake-up event is under way at a time.
    if (runRequested_ || !console_.hasPending() || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event{};
    event.type = RunEventType();
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // failure. In the last two cases the flag stays false and the next frame tries again.
    runRequested_ = SDL_PushEvent(&event) > 0;
}

void DevOverlay::FreeCursor() {
    if (input_) input_->cursorLock().SetOverlayOpen(true);
    // Both values are read before either is changed, so the game's own settings are what gets
    // saved.
    savedLock_ = Cursor::lockState();
    savedCursorVisible_ = Cursor::visible();
    cursorFreed_ = true;
    if (savedLock_ != CursorLockMode::None) Cursor::SetLockState(CursorLockMode::None);
    if (!savedCursorVisible_) Cursor::SetVisible(true);
}

void DevOverlay::RestoreCursor() {
    // Hiding and destruction both come here; the flag lets only the first call after FreeCursor
    // act.
    if (!cursorFreed_) return;
    cursorFreed_ = false;
    if (input_ && Engine::exists() && engine_.GetSystem<InputSystem>() == input_)
        input_->cursorLock().SetOverlayOpen(false);
    // The game may have set the cursor itself meanwhile; then its choice stands.
    if (Cursor::lockState() != CursorLockMode::None || !Cursor::visible()) return;
    if (savedLock_ != CursorLockMode::None) Cursor::SetLockState(savedLock_);
    if (!savedCursorVisible_) Cursor::SetVisible(false);
}

void DevOverlay::StopTextInput() {
    // Text input that was already on before the overlay wanted it is left running.
    if (!startedTextInput_) return;
    startedTextInput_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// ---- Drawing -------------------------------------------------------------------------------------

void DevOverlay::DrawOverlay() {
    if (!visible_) return;
    ImGuiIO& io = ImGui::GetIO();
    // Kept for Captures, because SDL gives finger positions as fractions of the window: 0.5 on a
    // width of 800 is 400.
    displayWidth_ = io.DisplaySize.x;
    displayHeight_ = io.DisplaySize.y;
    // A backquote that opened the overlay must not land in its input line.
    if (justOpened_) io.ClearInputCharacters();
    // Captured from ImGui's NewFrame, which saw the windows of the previous frame: this is what the
    // events up to the next frame are judged by.
    wantKeyboard_ = io.WantCaptureKeyboard;
    wantMouse_ = io.WantCaptureMouse;
    // Resize and text cursors over the panels, while they are shown.
    if (io.ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange) {
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
        restoreCursorShapes_ = true;
    }

    ApplyScale();
    const float previousScale = io.FontGlobalScale;
    ImFont* font = FontAtlas::Shared().regular();
    // The atlas font has a fixed size, so the scale makes up the difference: 16-pixel text from a
    // 32-pixel font needs 0.5. The previous scale is put back after the panels.
    io.FontGlobalScale = font ? TextPixels() / font->FontSize : 1.f;
    if (font) ImGui::PushFont(font);
    DrawStats();
    DrawConsole();
    DrawInspector();
    if (font) ImGui::PopFont();
    io.FontGlobalScale = previousScale;
    // Cleared only after the console has used it to take the focus.
    justOpened_ = false;
    UpdateCapture();
    // Comes after the console is drawn, so a command entered in this frame is already pending.
    RequestRun();
}

void DevOverlay::ApplyScale() {
    const float scale = TextPixels() / kImGuiBaseText;
    if (scale == styleScale_) return;
    styleScale_ = scale;
    ImGuiStyle& style = ImGui::GetStyle();
    // Starts from a fresh style because ScaleAllSizes multiplies the sizes it finds: applying 2
    // and later 3 to the same style would give 6.
    style = ImGuiStyle();
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(scale);
    style.Colors[ImGuiCol_WindowBg].w = 0.88f;
}

void DevOverlay::KeepRect(Window window) {
    // These calls describe the current window, so KeepRect belongs between its Begin and End.
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    windows_[window] = Rect{position.x, position.y, size.x, size.y};
}

void DevOverlay::DrawStats() {
    const RenderStats& stats = renderer_.stats();
    ImGui::SetNextWindowPos(ImVec2(kMargin, kMargin), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("##devstats", nullptr, flags)) {
        char line[160];
        const float ms = stats.frameMilliseconds;
        std::snprintf(line, sizeof line, "%.2f ms (%.0f fps)   %d draw calls   %lld triangles   %d renderers",
                      ms, ms > 0 ? 1000.f / ms : 0.f, stats.drawCalls, stats.triangles,
                      stats.visibleRenderers);
        ImGui::TextUnformatted(line);
        char detail[320];
        stats.DescribeObjects(detail, sizeof detail);
        ImGui::TextUnformatted(detail);
        stats.DescribePasses(detail, sizeof detail);
        ImGui::TextUnformatted(detail);
        KeepRect(kStats);
    }
    ImGui::End();
}

void DevOverlay::DrawConsole() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float top = display.y * 0.5f;
    // Position and size apply only the first time, so a window that was moved or resized stays as
    // it was left.
    ImGui::SetNextWindowPos(ImVec2(kMargin, top), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.58f - kMargin, display.y - top - kMargin),
                             ImGuiCond_FirstUseEver);
    if (justOpened_) ImGui::SetNextWindowFocus();
    if (ImGui::Begin("Console##dev", nullptr, ImGuiWindowFlags_NoSavedSettings)) {
        console_.Draw(justOpened_);
        KeepRect(kConsole);
    } else {
        // A collapsed console leaves an empty rectangle, so the area it used to cover no longer
        // takes events.
        windows_[kConsole] = Rect{};
    }
    ImGui::End();
}

void DevOverlay::DrawInspector() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float left = display.x * 0.6f;
    const float top = kMargin + ImGui::GetFrameHeightWithSpacing() + kMargin;
    ImGui::SetNextWindowPos(ImVec2(left, top), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(display.x - left - kMargin, display.y - top - kMargin),
                             ImGuiCond_FirstUseEver);
    // Appearing with the console, it must not take the focus the console's input line asked for.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    if (ImGui::Begin("Inspector##dev", nullptr, flags)) {
        // The tree gets three tenths of the height but at least four rows: 180 of 600 pixels. The
        // rest goes to a second child window, so the details scroll separately.
        inspector_.DrawTree(std::max(ImGui::GetContentRegionAvail().y * 0.3f, ImGui::GetFrameHeight() * 4));
        if (ImGui::BeginChild("selected", ImVec2(0, 0), false)) inspector_.DrawSelected(widgets_);
        ImGui::EndChild();
        KeepRect(kInspector);
    } else {
        windows_[kInspector] = Rect{};
    }
    ImGui::End();
}

void DevOverlay::UpdateCapture() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Desktop SDL types text all along; a phone shows its keyboard only while asked to.
    const bool wantText = ImGui::GetIO().WantTextInput;
    // Only input that was off is started and marked as ours. Where SDL already has it on, the mark
    // stays false and StopTextInput leaves it alone.
    if (wantText && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
        startedTextInput_ = true;
    } else if (!wantText) {
        StopTextInput();
    }
}

}  // namespace app

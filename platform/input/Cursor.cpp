/*
 * Remembers the wanted lock mode and visibility in one shared state and pushes them to SDL through
 * Apply, which the setters and Reset call after storing. Without SDL video the stored values still
 * change but nothing is sent. The custom image takes a separate path: SetCursor builds an SDL
 * cursor, which the state holds until the next call replaces it.
 */
#include "platform/input/Cursor.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

namespace {
struct CursorState {
    CursorLockMode lock = CursorLockMode::None;
    bool visible = true;
    SDL_Cursor* custom = nullptr;
};
CursorState& State() {
    static CursorState state;
    return state;
}
bool HasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

CursorLockMode Cursor::lockState() {
    return State().lock;
}

void Cursor::SetLockState(CursorLockMode mode) {
    State().lock = mode;
    Apply();
}

bool Cursor::visible() {
    return State().visible;
}

void Cursor::SetVisible(bool visible) {
    State().visible = visible;
    Apply();
}

void Cursor::SetCursor(const std::shared_ptr<Texture>& image, Vector2 hotSpot) {
    if (!HasVideo()) return;
    CursorState& state = State();
    SDL_Cursor* previous = state.custom;
    state.custom = nullptr;
    if (image && image->width() > 0 && image->height() > 0) {
        const int width = image->width();
        const int height = image->height();
        // Texture rows run bottom-up; SDL surfaces top-down.
        std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
        const size_t stride = static_cast<size_t>(width) * 4;
        // Flips the rows: with height 4, y = 0 copies source row 3 and y = 3 copies row 0.
        for (int y = 0; y < height; ++y)
            std::copy_n(image->pixels().data() + (height - 1 - y) * stride, stride, rows.data() + y * stride);
        // The surface borrows the pixels in rows instead of copying them, so rows has to outlive
        // it.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            rows.data(), width, height, 32, static_cast<int>(stride), SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            state.custom =
                SDL_CreateColorCursor(surface, static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y));
            SDL_FreeSurface(surface);
        }
    }
    // Switches to the new cursor before freeing the old one, which may still be showing. An empty
    // image or a failed creation falls back to the system default.
    SDL_SetCursor(state.custom ? state.custom : SDL_GetDefaultCursor());
    if (previous) SDL_FreeCursor(previous);
}

void Cursor::Reset() {
    State().lock = CursorLockMode::None;
    State().visible = true;
    Apply();
}

void Cursor::Apply() {
    if (!HasVideo()) return;
    const CursorState& state = State();
    const bool locked = state.lock == CursorLockMode::Locked;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (SDL_Window* window = SDL_GetKeyboardFocus())
        SDL_SetWindowGrab(window, state.lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // Locked hides the pointer without touching the stored visible flag, so unlocking shows it
    // again if that flag is still true.
    SDL_ShowCursor(state.visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform

#pragma once
#include <cstdint>
#include <memory>

union SDL_Event;

namespace platform {

class Window;

// Dear ImGui on the window: its context (on the shared CPU-built font atlas), the SDL and
// GLES 3 backends, and one ImGui frame per rendered frame for the 2D pass.
class ImGuiLayer {
public:
    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void ProcessEvent(const SDL_Event& event);
    void BeginFrame();
    // Draws the frame's lists over whatever is in the default framebuffer.
    void EndFrame();

private:
    std::uint32_t fontGeneration_ = 0;
};

}  // namespace platform

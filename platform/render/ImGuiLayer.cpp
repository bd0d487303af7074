#include "platform/render/ImGuiLayer.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/render/FontAtlas.h"
#include "platform/render/Window.h"

namespace platform {

ImGuiLayer::ImGuiLayer(Window& window) {
    FontAtlas& fonts = FontAtlas::Shared();
    ImGui::CreateContext(fonts.atlas());
    fontGeneration_ = fonts.generation();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    // The game owns the cursor (hidden and locked while looking around); the developer overlay
    // lifts this while it is shown.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 300 es");
}

ImGuiLayer::~ImGuiLayer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::BeginFrame() {
    if (FontAtlas::Shared().generation() != fontGeneration_) {
        // The atlas was baked again at another size: its texture must be uploaded anew.
        fontGeneration_ = FontAtlas::Shared().generation();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace platform

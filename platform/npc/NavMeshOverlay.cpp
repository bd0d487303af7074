#include "platform/npc/NavMeshOverlay.h"

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {
constexpr ImU32 kEdgeColour = IM_COL32(40, 220, 255, 150);
constexpr float kLift = 0.05f;  // metres above the mesh, so the lines are not lost in the floor
}  // namespace

NavMeshOverlay::NavMeshOverlay(RenderSystem& renderer) : renderer_(renderer) {
    renderer_.AddOverlay(*this);
}

NavMeshOverlay::~NavMeshOverlay() {
    // The console keeps the overlay until hidden, which may be after the window has closed.
    if (Engine::exists() && Engine::current().GetSystem<RenderSystem>() == &renderer_) renderer_.RemoveOverlay(*this);
}

void NavMeshOverlay::DrawOverlay() {
    NavMeshSurface* surface = NavMeshSurface::Active();
    const Camera* camera = Camera::main();
    if (!surface || !surface->built() || !camera) return;
    const std::vector<Vector3>& edges = surface->mesh().debugEdges();
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    const float height = ImGui::GetIO().DisplaySize.y;
    for (size_t i = 0; i + 1 < edges.size(); i += 2) {
        const Vector3 a = camera->WorldToScreenPoint(edges[i] + Vector3(0, kLift, 0));
        const Vector3 b = camera->WorldToScreenPoint(edges[i + 1] + Vector3(0, kLift, 0));
        if (a.z <= 0.05f || b.z <= 0.05f) continue;  // behind the camera
        draw.AddLine({a.x, height - a.y}, {b.x, height - b.y}, kEdgeColour, 1.5f);
    }
}

}  // namespace platform

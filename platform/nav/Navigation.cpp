/*
 * Passes gameplay queries on to the mesh of the active NavMeshSurface. A query may itself start
 * the build or carry it out, because mesh() asks the surface to be ready first.
 */
#include "platform/nav/Navigation.h"

#include "platform/core/Log.h"
#include "platform/nav/NavMeshSurface.h"

namespace platform {

NavMesh* Navigation::mesh() {
    NavMeshSurface* surface = NavMeshSurface::Active();
    if (!surface) {
        static bool told = false;
        if (!told) Log::Warning("Navigation: the scene has no NavMeshSurface, so no path can be found");
        told = true;
        return nullptr;
    }
    surface->Ready();
    // A finished mesh without polygons is still returned; only a build under way gives null.
    return surface->building() ? nullptr : &surface->mesh();
}

bool Navigation::CalculatePath(const Vector3& start, const Vector3& end, NavMeshPath& path) {
    // Cleared first, so without a mesh the caller is left with no stale corners.
    path.Clear();
    NavMesh* navMesh = mesh();
    return navMesh && navMesh->CalculatePath(start, end, path);
}

bool Navigation::SamplePosition(const Vector3& point, float maxDistance, Vector3& nearest) {
    NavMesh* navMesh = mesh();
    return navMesh && navMesh->SamplePosition(point, maxDistance, nearest);
}

void Navigation::MarkDirty(const Bounds& area) {
    // Before the first build there is nothing to redo: the build will see the change.
    if (NavMeshSurface* surface = NavMeshSurface::Active()) surface->MarkDirty(area);
}

}  // namespace platform

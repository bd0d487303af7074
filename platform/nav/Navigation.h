#pragma once
// Path queries on the loaded scene's navigation mesh, as gameplay code calls them. Without a
// NavMeshSurface in the scene every query finds nothing (and the log says so, once); while its
// mesh is still being built over the first frames a query finds no path yet (an invalid path).
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/Bounds.h"

namespace platform {

class NavMesh;

class Navigation {
public:
    // The mesh of the active surface, built if it was not yet; nullptr without a surface or while
    // its build is spread over frames and not done.
    static NavMesh* mesh();
    static bool CalculatePath(const Vector3& start, const Vector3& end, NavMeshPath& path);
    static bool SamplePosition(const Vector3& point, float maxDistance, Vector3& nearest);
    // Something in `area` changed what can be walked: its tiles are rebuilt at the end of the frame.
    static void MarkDirty(const Bounds& area);
};

}  // namespace platform

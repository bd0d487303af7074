/*
 * Draws a line along the navigation path from this object to `destination`. Update adds up frame
 * time and calls Draw when the interval is reached. Draw drops both ends to the ground, then hands
 * the path's corners to the line renderer or, if they are close enough, calls Stop. Stop empties
 * the line and keeps the destination it stopped for, which Update compares with the current one to
 * see when to draw again.
 */
#include "game/career/NavmeshPathDraw.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"

namespace {
const bool registered = platform::TypeRegistry::Add<NavmeshPathDraw>()
                            .Method("Draw", &NavmeshPathDraw::Draw)
                            .Method("Stop", &NavmeshPathDraw::Stop)
                            .done();
}  // namespace

void NavmeshPathDraw::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "destination", destination, platform::FieldKind::RunTime);
    platform::Field(v, "recalculatePath", recalculatePath);
    platform::Field(v, "recalculationTime", recalculationTime);
    platform::Field(v, "groundLayers", groundLayers);
    platform::Field(v, "offsetHeight", offsetHeight);
    platform::Field(v, "arrivalDistance", arrivalDistance);
    platform::Field(v, "lr", lr, platform::FieldKind::RunTime);
    platform::Field(v, "time", time, platform::FieldKind::RunTime);
    platform::Field(v, "stopped", stopped, platform::FieldKind::RunTime);
}

void NavmeshPathDraw::Awake() {
    lr = GetComponent<platform::LineRenderer>();
    if (!lr) {
        platform::Log::Warning("NavmeshPathDraw on '" + gameObject().Path() +
                               "' has no LineRenderer; one is added so the line can be seen");
        lr = gameObject().AddComponent<platform::LineRenderer>();
    }
    // The corners are world positions; read as local ones, they would shift with this object.
    lr->useWorldSpace = true;
    if (lr->material.path().empty()) lr->material.SetPath(kMaterial);
}

void NavmeshPathDraw::Update() {
    if (!recalculatePath) return;
    if (stopped) {
        // Pointed somewhere new after arriving: the way there at once.
        if (destination != stoppedFor_) Draw();
        return;
    }
    time += platform::Time::deltaTime();
    if (time < recalculationTime) return;
    time = 0;
    Draw();
}

void NavmeshPathDraw::Draw() {
    // Returns before anything changes, so a line already drawn stays as it is.
    if (destination == platform::Vector3(0)) return;
    stopped = false;
    const platform::Vector3 to = Grounded(destination);
    const platform::Vector3 from = Grounded(transform().position());
    // With the limit at 1.5, ground points (0, 0, 0) and (1, 0, 1) are 1.41 apart and the line
    // goes out.
    if (arrivalDistance > 0 && glm::distance(from, to) <= arrivalDistance) {
        Stop();
        return;
    }
    platform::Navigation::CalculatePath(from, to, path);
    for (platform::Vector3& corner : path.corners) corner.y += offsetHeight;
    if (lr) lr->SetPositions(path.corners);
}

void NavmeshPathDraw::Stop() {
    stopped = true;
    stoppedFor_ = destination;
    if (lr) lr->SetPositionCount(0);
}

// The height comes from the object hit, not from the point struck: (3, 5, 2) above a floor with
// its origin at y 0 gives (3, 0, 2), even if the surface there is at 0.2. With nothing below, the
// point comes back unchanged.
platform::Vector3 NavmeshPathDraw::Grounded(const platform::Vector3& point) const {
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(point, platform::Vector3(0, -1, 0), hit, platform::Physics::kInfinity,
                                    groundLayers))
        return point;
    return {point.x, hit.transform->position().y, point.z};
}

#include "platform/nav/NavMeshSurface.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<NavMeshSurface>().Method("Build", &NavMeshSurface::Rebuild).done();

std::vector<NavMeshSurface*>& Surfaces() {
    static std::vector<NavMeshSurface*> surfaces;
    return surfaces;
}
}  // namespace

void NavMeshSurface::Reflect(FieldVisitor& v) {
    Field(v, "rootName", rootName);
    Field(v, "settings", settings);
}

NavMeshSurface* NavMeshSurface::Active() {
    return Surfaces().empty() ? nullptr : Surfaces().front();
}

void NavMeshSurface::OnEnable() {
    Surfaces().push_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(Surfaces(), this);
}

void NavMeshSurface::Start() {
    EnsureBuilt();
}

bool NavMeshSurface::EnsureBuilt() {
    if (!built_) Build();
    return !mesh_.empty();
}

void NavMeshSurface::CollectGeometry() {
    geometry_.Clear();
    const GameObject* root = nullptr;
    if (!rootName.empty()) {
        root = ObjectPath::Find(rootName);
        if (!root) Log::Warning("Navigation mesh: no object '{}' to build from on '{}'", rootName, gameObject().name());
    }
    if (root || rootName.empty()) NavGeometry::Collect(root, settings.layerMask, geometry_);
}

bool NavMeshSurface::Build() {
    built_ = true;
    ++generation_;
    dirty_.clear();
    crowd_.reset();  // its agents refer to the old mesh's polygons
    CollectGeometry();
    if (!mesh_.Build(geometry_, settings)) {
        Log::Warning("Navigation mesh: nothing walkable in the scene of '{}'; agents will not move", gameObject().name());
        return false;
    }
    Log::Info("Navigation mesh: {} polygons in {} tiles from {} triangles", mesh_.polygonCount(), mesh_.tileCount(),
              geometry_.triangleCount());
    return true;
}

NavCrowd& NavMeshSurface::crowd() {
    if (!crowd_) crowd_ = std::make_unique<NavCrowd>(mesh_);
    return *crowd_;
}

void NavMeshSurface::MarkDirty(const Bounds& area) {
    if (built_) dirty_.push_back(area);
}

void NavMeshSurface::RebuildDirtyTiles() {
    if (dirty_.empty()) return;
    Vector3 low = dirty_.front().min(), high = dirty_.front().max();
    for (const Bounds& area : dirty_) {
        low = glm::min(low, area.min());
        high = glm::max(high, area.max());
    }
    dirty_.clear();
    CollectGeometry();
    mesh_.RebuildTiles(Bounds{(low + high) * 0.5f, (high - low) * 0.5f}, geometry_);
}

void NavMeshSurface::LateUpdate() {
    RebuildDirtyTiles();
    if (crowd_) crowd_->Update(Time::deltaTime());
}

}  // namespace platform

#include "platform/nav/NavMeshSurface.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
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
    Ready();  // at once, or begun here and spread over the first frames
}

// A window's loads are stepped so that it keeps drawing; the build that follows a load is too.
bool NavMeshSurface::SpreadBuilds() {
    const SceneManager* scenes = SceneManager::current();
    return scenes && scenes->steppedLoads();
}

bool NavMeshSurface::EnsureBuilt() {
    if (!built_) return Build();
    if (mesh_.building()) {
        mesh_.BuildSome(geometry_, std::numeric_limits<double>::infinity());
        ReportBuild();
    }
    return !mesh_.empty();
}

bool NavMeshSurface::Ready() {
    if (!SpreadBuilds()) return EnsureBuilt();
    if (!built_) {
        StartBuild();
        if (!mesh_.building()) ReportBuild();  // nothing to build from
    }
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
    StartBuild();
    if (mesh_.building()) mesh_.BuildSome(geometry_, std::numeric_limits<double>::infinity());
    return ReportBuild();
}

void NavMeshSurface::StartBuild() {
    built_ = true;
    ++generation_;
    dirty_.clear();
    crowd_.reset();  // its agents refer to the old mesh's polygons
    CollectGeometry();
    mesh_.BeginBuild(geometry_, settings);
}

bool NavMeshSurface::ReportBuild() {
    if (mesh_.empty()) {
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
    // Before the first build there is nothing to redo: the build will see the change.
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
    if (mesh_.building()) {
        // Changes meanwhile wait in dirty_: the tiles already built did not see them.
        if (mesh_.BuildSome(geometry_, kFrameBudgetSeconds)) ReportBuild();
        return;
    }
    RebuildDirtyTiles();
    if (crowd_) crowd_->Update(Time::deltaTime());
}

}  // namespace platform

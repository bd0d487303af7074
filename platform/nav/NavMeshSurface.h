#pragma once
// The navigation mesh of a scene. Built from the static colliders of all loaded scenes, or of the
// objects under `rootName`, before the first frame (or on the first query, whichever comes first),
// and kept up to date tile by tile as doors and placed ladders report changes (Navigation::MarkDirty,
// NavObstacle). It also runs the crowd that steers the agents on it, once per frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

namespace platform {

class NavMeshSurface : public Component {
    HM_COMPONENT(NavMeshSurface)

public:
    std::string rootName;  // path of the scene object whose colliders count; empty: every scene
    NavMeshSettings settings;

    void Reflect(FieldVisitor& v) override;

    // The surface of the loaded scenes (the first enabled one), or nullptr.
    static NavMeshSurface* Active();

    // Builds now if it has not been built; true when there is something to walk on.
    bool EnsureBuilt();
    // Rebuilds everything from the scene as it is now.
    bool Build();
    void Rebuild() { Build(); }  // for the console and authored events
    bool built() const { return built_; }
    NavMesh& mesh() { return mesh_; }
    // Created on first use, after the mesh is built.
    NavCrowd& crowd();
    // Counts the builds: a new build brings a new crowd, which agents must join again.
    int generation() const { return generation_; }

    // Rebuilds the tiles over `area` at the end of this frame.
    void MarkDirty(const Bounds& area);
    // Rebuilds the marked tiles now; the frame does it anyway.
    void RebuildDirtyTiles();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void CollectGeometry();

    NavMesh mesh_;
    NavGeometry geometry_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Bounds> dirty_;
    bool built_ = false;
    int generation_ = 0;
};

}  // namespace platform

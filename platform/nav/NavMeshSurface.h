#pragma once
// The navigation mesh of a scene. Built from the static colliders of all loaded scenes, or of the
// objects under `rootName`, before the first frame (or on the first query, whichever comes first),
// and kept up to date tile by tile as doors and placed ladders report changes (Navigation::MarkDirty,
// NavObstacle). It also runs the crowd that steers the agents on it, once per frame.
// Where scene loads are stepped (a window that must keep drawing), the build is spread over the
// first frames instead, a few milliseconds each: until it is done queries find no path yet and
// agents wait.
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

    // Builds now if it has not been built (or finishes a build under way); true when there is
    // something to walk on.
    bool EnsureBuilt();
    // Whether the mesh can be asked now. With builds spread over frames, starts one if none was
    // and is false until it is done; otherwise the same as EnsureBuilt.
    bool Ready();
    bool building() const { return mesh_.building(); }
    // Rebuilds everything from the scene as it is now, at once.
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

    // How long a frame may spend on a spread build.
    static constexpr double kFrameBudgetSeconds = 0.008;

private:
    void CollectGeometry();
    void StartBuild();
    bool ReportBuild();
    static bool SpreadBuilds();

    NavMesh mesh_;
    NavGeometry geometry_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Bounds> dirty_;
    bool built_ = false;
    int generation_ = 0;
};

}  // namespace platform

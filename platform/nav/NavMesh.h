#pragma once
// A tiled navigation mesh: Recast voxelises the scene's static colliders tile by tile and Detour
// answers path queries on the result. Tiles can be rebuilt alone when something changes the
// walkable area (a door swings, a ladder is placed), so a change costs a tile, not the town.
#include <memory>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/Bounds.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds every tile over the geometry's extent. False (and an empty mesh) when nothing in it
    // is walkable.
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings);
    // The same build spread over calls, so that a frame spends a few milliseconds on it: Begin
    // lays out the empty tiles (false when there is no geometry), each BuildSome adds tiles for
    // about `budgetSeconds` (at least one) and is true once the last is in. `geometry` must stay
    // as it is until then. Queries find nothing while the build is under way.
    bool BeginBuild(const NavGeometry& geometry, const NavMeshSettings& settings);
    bool BuildSome(const NavGeometry& geometry, double budgetSeconds);
    bool building() const { return building_; }
    // The share of the tiles built, 0 to 1 (1 when no build is under way).
    float buildProgress() const;
    // Rebuilds the tiles that overlap `area` from `geometry` (the scene as it is now); returns how
    // many were rebuilt. Tiles outside the extent of the first build are not grown.
    int RebuildTiles(const Bounds& area, const NavGeometry& geometry);

    // Nothing to walk on: no polygons, or a build under way.
    bool empty() const { return polygonCount_ == 0 || building_; }
    int polygonCount() const { return polygonCount_; }
    int tileCount() const;
    const NavMeshSettings& settings() const { return settings_; }

    // A path from `start` to `end`, both taken to the nearest point of the mesh within a couple of
    // metres. True for a complete or partial path.
    bool CalculatePath(const Vector3& start, const Vector3& end, NavMeshPath& path) const;
    // The point of the mesh nearest to `point`, no further than `maxDistance` from it.
    bool SamplePosition(const Vector3& point, float maxDistance, Vector3& nearest) const;

    // The polygons' edges as pairs of points, for the debug drawing; refreshed on every build.
    const std::vector<Vector3>& debugEdges() const { return debugEdges_; }

    dtNavMesh* detourMesh() const { return mesh_.get(); }

private:
    struct TileGrid;
    bool InitDetour(const Bounds& extent);
    bool BuildTile(int tileX, int tileZ, const NavGeometry& geometry);
    void RefreshStatistics();

    NavMeshSettings settings_;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    Vector3 origin_{0};
    float tileWorldSize_ = 0;
    float minY_ = 0, maxY_ = 0;
    int tilesX_ = 0, tilesZ_ = 0;
    int polygonCount_ = 0;
    int nextTile_ = 0;  // of a build under way, row by row
    bool building_ = false;
    std::vector<Vector3> debugEdges_;
    // Reused by every query: Detour's results land here.
    mutable std::vector<unsigned int> polys_;
    mutable std::vector<float> straight_;
    // Reused by every tile build.
    std::vector<int> tileTriangles_;
    std::vector<unsigned char> tileAreas_;
};

}  // namespace platform

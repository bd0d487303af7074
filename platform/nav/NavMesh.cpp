/*
 * Bakes triangles into a tiled Detour navigation mesh and answers path and nearest-point queries
 * on it. Build runs BeginBuild and then BuildSome to the end; a caller that must not stall can use
 * those two itself with a time budget, handing in the geometry each time. InitDetour fixes the
 * tile grid and height range, and BuildTile fills one cell of it, for the first bake and for
 * RebuildTiles alike. RefreshStatistics must follow any change of tiles. CalculatePath writes to
 * buffers shared by all calls, so one mesh cannot serve several threads at once.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace platform {

namespace {

// These limits bound the work of one query. A path through more polygons than this is cut short
// and reported as partial.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxStraightCorners = 256;
constexpr int kQueryNodes = 4096;
constexpr unsigned short kWalkFlag = 1;
// How far a path's ends may lie from the mesh, horizontally and vertically (half extents).
constexpr float kEndSearch[3] = {2.f, 4.f, 2.f};

// Gives Recast's objects an owner, so each early return in BuildTile releases whatever was
// allocated so far.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast reports its failures through the context; ours go to the log.
class LogContext final : public rcContext {
public:
    LogContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        // Errors alone are passed on; Recast's progress messages and warnings are dropped.
        if (category == RC_LOG_ERROR) Log::Warning("Navigation mesh: {}", message);
    }
};

// The smallest number of bits that can number `count` things: 12 needs 4, and 1 needs 0.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

Vector3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

rcConfig TileConfig(const NavMeshSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in voxels, and each rounding goes to the cautious side. With voxels of 0.3, a
    // height of 2 becomes 7, a climb of 0.5 becomes 1 and a radius of 0.5 becomes 2, so an agent
    // is never promised a gap or step it cannot manage.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells: isolated patches below 64 cells are dropped, and regions below 400 are
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;  // voxels beyond the tile so its edges match its neighbours
    // The border lies on both sides: a tile of 64 cells with a border of 5 is rasterised as 74 by
    // 74.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

}  // namespace

NavMesh::NavMesh()
    : mesh_(nullptr, dtFreeNavMesh), query_(nullptr, dtFreeNavMeshQuery), filter_(std::make_unique<dtQueryFilter>()) {
    // Accepts a polygon with any flag set. One with no flags still fails the filter, which is how
    // BuildTile closes areas that are not walkable.
    filter_->setIncludeFlags(0xffff);
    // Sized once to the limits passed to Detour, with three floats per corner, so queries need no
    // allocation for them.
    polys_.resize(kMaxPathPolygons);
    straight_.resize(kMaxStraightCorners * 3);
}

NavMesh::~NavMesh() = default;

bool NavMesh::InitDetour(const Bounds& extent) {
    origin_ = extent.min();
    tileWorldSize_ = static_cast<float>(settings_.tileSize) * settings_.cellSize;
    // Rounded up so the last tile covers the remainder: an extent of 50 with tiles of 20 gives 3.
    // The lower bound of 1 covers an extent without width.
    tilesX_ = std::max(1, static_cast<int>(std::ceil(extent.size().x / tileWorldSize_)));
    tilesZ_ = std::max(1, static_cast<int>(std::ceil(extent.size().z / tileWorldSize_)));
    // The margin gives flat geometry some volume: a floor at y = 0 is baked between -1 and 1.
    minY_ = extent.min().y - 1;
    maxY_ = extent.max().y + 1;
    // Detour's 32-bit polygon references share 22 bits between the tile and the polygon index.
    const int tileBits = std::min(BitsFor(tilesX_ * tilesZ_), 14);
    dtNavMeshParams params{};
    params.orig[0] = origin_.x;
    params.orig[1] = origin_.y;
    params.orig[2] = origin_.z;
    params.tileWidth = params.tileHeight = tileWorldSize_;
    // With 5 x 4 tiles, 5 bits give 32 tile slots and the other 17 allow 131072 polygons per tile.
    // The cap of 14 leaves at least 8 bits for polygons.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh_.reset(dtAllocNavMesh());
    query_.reset(dtAllocNavMeshQuery());
    if (!mesh_ || dtStatusFailed(mesh_->init(&params)) || !query_ ||
        dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        Log::Error("Navigation mesh: Detour could not be set up for {} x {} tiles", tilesX_, tilesZ_);
        // The query points into the mesh, so the two are dropped together, and a null pointer
        // tells the other methods that there is nothing to use.
        mesh_.reset();
        query_.reset();
        return false;
    }
    return true;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
    if (!BeginBuild(geometry, settings)) return false;
    // With no time limit the first call bakes all tiles and returns true, so the loop body has
    // nothing to do.
    while (!BuildSome(geometry, std::numeric_limits<double>::infinity())) {
    }
    return !empty();
}

bool NavMesh::BeginBuild(const NavGeometry& geometry, const NavMeshSettings& settings) {
    settings_ = settings;
    mesh_.reset();
    query_.reset();
    polygonCount_ = 0;
    nextTile_ = 0;
    // Stays false if the geometry is empty or Detour fails, and BuildSome then reports at once
    // that no work is left.
    building_ = false;
    debugEdges_.clear();
    if (geometry.empty() || !InitDetour(geometry.bounds())) return false;
    building_ = true;
    return true;
}

bool NavMesh::BuildSome(const NavGeometry& geometry, double budgetSeconds) {
    if (!building_) return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const int total = tilesX_ * tilesZ_;
    // At least one tile is baked per call, so even a budget of 0 makes progress. The clock is read
    // between tiles, and a call can overrun by the time of one tile.
    do {
        // Tiles go row by row: in a grid 5 wide, tile 7 is x = 2, z = 1.
        BuildTile(nextTile_ % tilesX_, nextTile_ / tilesX_, geometry);
        ++nextTile_;
    } while (nextTile_ < total && std::chrono::duration<double>(Clock::now() - start).count() < budgetSeconds);
    if (nextTile_ < total) return false;
    building_ = false;
    RefreshStatistics();
    return true;
}

float NavMesh::buildProgress() const {
    const int total = tilesX_ * tilesZ_;
    // Reads 1 whenever no build is under way, also before the first one or after one that could
    // not start.
    return building_ && total > 0 ? static_cast<float>(nextTile_) / static_cast<float>(total) : 1.f;
}

// Bakes anew the tiles near `area` within the grid of the last full build, whose origin, size and
// height range stay fixed. `geometry` must hold everything that touches those tiles, not just what
// changed, because each tile is emptied first. Returns how many tiles ended up with polygons.
int NavMesh::RebuildTiles(const Bounds& area, const NavGeometry& geometry) {
    if (!mesh_ || building_) return 0;  // the build under way reads the scene as it is
    const auto tileOf = [this](float v, float o, int count) {
        // Clamping puts positions outside the grid on its edge tiles, so the indices are always
        // valid.
        return std::clamp(static_cast<int>(std::floor((v - o) / tileWorldSize_)), 0, count - 1);
    };
    // The tile borders reach into the neighbours by the agent's radius: rebuild those too.
    const float reach = settings_.agentRadius + 3 * settings_.cellSize;
    // With tiles of 20 from origin 0 and a reach of 1.5, an area from 38 to 39 widens to 36.5 to
    // 40.5 and so touches tiles 1 and 2.
    const int x0 = tileOf(area.min().x - reach, origin_.x, tilesX_), x1 = tileOf(area.max().x + reach, origin_.x, tilesX_);
    const int z0 = tileOf(area.min().z - reach, origin_.z, tilesZ_), z1 = tileOf(area.max().z + reach, origin_.z, tilesZ_);
    int rebuilt = 0;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) rebuilt += BuildTile(x, z, geometry) ? 1 : 0;
    RefreshStatistics();
    return rebuilt;
}

// One tile, as Recast's tiled pipeline has it: rasterise the triangles that touch the tile and its
// border, filter what an agent cannot stand on, carve regions, trace contours, make polygons.
// Returns false when the tile ends up empty (its old contents are removed all the same).
bool NavMesh::BuildTile(int tileX, int tileZ, const NavGeometry& geometry) {
    // Detour refuses a tile where one already stands, so the old one goes first. An empty place
    // gives a null reference, which removes nothing.
    mesh_->removeTile(mesh_->getTileRefAt(tileX, tileZ, 0), nullptr, nullptr);

    rcConfig cfg = TileConfig(settings_);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The box is widened by the border so that walls just outside the tile still push back the
    // walkable area inside it.
    cfg.bmin[0] = origin_.x + static_cast<float>(tileX) * tileWorldSize_ - border;
    cfg.bmin[1] = minY_;
    cfg.bmin[2] = origin_.z + static_cast<float>(tileZ) * tileWorldSize_ - border;
    cfg.bmax[0] = origin_.x + static_cast<float>(tileX + 1) * tileWorldSize_ + border;
    cfg.bmax[1] = maxY_;
    cfg.bmax[2] = origin_.z + static_cast<float>(tileZ + 1) * tileWorldSize_ + border;

    tileTriangles_.clear();
    const float* v = geometry.vertices.data();
    for (size_t t = 0; t < geometry.triangles.size(); t += 3) {
        const int* tri = &geometry.triangles[t];
        float lowX = v[tri[0] * 3], highX = lowX, lowZ = v[tri[0] * 3 + 2], highZ = lowZ;
        for (int k = 1; k < 3; ++k) {
            lowX = std::min(lowX, v[tri[k] * 3]);
            highX = std::max(highX, v[tri[k] * 3]);
            lowZ = std::min(lowZ, v[tri[k] * 3 + 2]);
            highZ = std::max(highZ, v[tri[k] * 3 + 2]);
        }
        // Compares the triangle's bounding box in plan, so height plays no part. A triangle that
        // spans several tiles is taken into each of them.
        if (highX < cfg.bmin[0] || lowX > cfg.bmax[0] || highZ < cfg.bmin[2] || lowZ > cfg.bmax[2]) continue;
        tileTriangles_.insert(tileTriangles_.end(), tri, tri + 3);
    }
    if (tileTriangles_.empty()) return false;
    const int nverts = static_cast<int>(geometry.vertices.size() / 3);
    const int ntris = static_cast<int>(tileTriangles_.size() / 3);
    // Zero marks a triangle as not walkable, and the marking step below raises only those that
    // face up and are flat enough. The others are still rasterised, so they block.
    tileAreas_.assign(static_cast<size_t>(ntris), 0);

    LogContext ctx;
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, nverts, tileTriangles_.data(), ntris, tileAreas_.data());
    if (!rcRasterizeTriangles(&ctx, v, nverts, tileTriangles_.data(), tileAreas_.data(), ntris, *solid,
                              cfg.walkableClimb))
        return false;
    // The order matters: this filter makes low steps such as kerbs walkable, and the next two take
    // away ledges and places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // The later stages read the compact form, so the large heightfield is freed early to keep peak
    // memory down.
    solid.reset();
    // Pulls the walkable area back from walls by the agent's radius, so path queries can treat the
    // agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // The regions are grown from this distance field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    if (contours->nconts == 0) return false;
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return false;
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return false;
    if (polys->npolys == 0) return false;
    // Detour's filter looks at flags, not areas, so the walkable area is translated into one.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these in world units, unlike the voxel counts in `cfg`.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = tileX;
    // Detour calls the second grid axis y; here it is the row along z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from `cfg`, because the contour stage has already cut
    // off the border.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Packs everything into one block of its own, so the Recast objects may be freed on return.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;
    if (dtStatusFailed(mesh_->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
        // The mesh owns the block only once addTile succeeds; until then it must be freed here.
        dtFree(data);
        return false;
    }
    return true;
}

void NavMesh::RefreshStatistics() {
    polygonCount_ = 0;
    debugEdges_.clear();
    if (!mesh_) return;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots without a header hold no tile.
        if (!tile || !tile->header) continue;
        polygonCount_ += tile->header->polyCount;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int j = 0; j < poly.vertCount; ++j) {
                const int k = (j + 1) % poly.vertCount;
                // Each shared inner edge once; outer edges always.
                if (poly.neis[j] != 0 && poly.verts[j] > poly.verts[k]) continue;
                // Edges are stored as pairs of points, so the list is read two entries at a time.
                debugEdges_.push_back(ToVec(&tile->verts[poly.verts[j] * 3]));
                debugEdges_.push_back(ToVec(&tile->verts[poly.verts[k] * 3]));
            }
        }
    }
}

int NavMesh::tileCount() const {
    if (!mesh_) return 0;
    int count = 0;
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        // The cast selects the const overload of getTile, the one that Detour makes public.
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

bool NavMesh::CalculatePath(const Vector3& start, const Vector3& end, NavMeshPath& path) const {
    // Cleared before any check, so a failed call never leaves an older path behind.
    path.Clear();
    if (!query_ || empty()) return false;
    dtPolyRef startRef = 0, endRef = 0;
    float startPoint[3], endPoint[3];
    query_->findNearestPoly(&start.x, kEndSearch, filter_.get(), &startRef, startPoint);
    query_->findNearestPoly(&end.x, kEndSearch, filter_.get(), &endRef, endPoint);
    if (!startRef || !endRef) return false;

    int polyCount = 0;
    const dtStatus found =
        query_->findPath(startRef, endRef, startPoint, endPoint, filter_.get(), polys_.data(), &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polyCount == 0) return false;
    // When the end cannot be reached, the search returns the way to the polygon nearest to it, so
    // a different last polygon means a partial path.
    const bool partial = polys_[static_cast<size_t>(polyCount - 1)] != endRef;
    if (partial) {
        // Aim at the point of the last reachable polygon that is closest to the wanted end.
        float closest[3];
        query_->closestPointOnPoly(polys_[static_cast<size_t>(polyCount - 1)], endPoint, closest, nullptr);
        rcVcopy(endPoint, closest);
    }
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corners, with both ends included: a clear straight
    // walk gives two.
    if (dtStatusFailed(query_->findStraightPath(startPoint, endPoint, polys_.data(), polyCount, straight_.data(),
                                                nullptr, nullptr, &cornerCount, kMaxStraightCorners)))
        return false;
    path.corners.resize(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners[static_cast<size_t>(i)] = ToVec(&straight_[static_cast<size_t>(i) * 3]);
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return cornerCount > 0;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3& nearest) const {
    if (!query_ || empty() || maxDistance <= 0) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float found[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, filter_.get(), &ref, found)) || !ref) return false;
    // The search covers a box, whose corners lie farther away than `maxDistance`. With a distance
    // of 1, a hit offset by 0.8 in x and z is inside the box but 1.13 away, and is refused.
    if (glm::distance(ToVec(found), point) > maxDistance) return false;
    nearest = ToVec(found);
    return true;
}

}  // namespace platform

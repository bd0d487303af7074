#pragma once
#include "platform/data/FieldVisitor.h"

namespace platform {

// How the walkable area is cut out of the scene's colliders. Metres and degrees; the agent sizes
// are those of the largest agent that must fit (doors, corridors).
struct NavMeshSettings {
    float cellSize = 0.2f;       // horizontal voxel size
    float cellHeight = 0.1f;     // vertical voxel size
    float agentHeight = 1.8f;    // clearance needed above the floor
    float agentRadius = 0.35f;   // the walkable area keeps this far from walls
    float agentMaxClimb = 0.35f; // tallest step walked up
    float agentMaxSlope = 45;    // steepest walkable floor
    int tileSize = 64;           // cells per tile side: the unit a door's rebuild redoes
    int layerMask = -1;          // layers whose colliders count

    void Reflect(FieldVisitor& v) {
        Field(v, "cellSize", cellSize);
        Field(v, "cellHeight", cellHeight);
        Field(v, "agentHeight", agentHeight);
        Field(v, "agentRadius", agentRadius);
        Field(v, "agentMaxClimb", agentMaxClimb);
        Field(v, "agentMaxSlope", agentMaxSlope);
        Field(v, "tileSize", tileSize);
        Field(v, "layerMask", layerMask);
    }
};

}  // namespace platform

#pragma once
// A small house built by the builders from its plan, for the builder tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneReader.h"

namespace housebuild {

// A one-room house 8 m x 4 m, turned a quarter round in the world as the houses on the lanes are:
// a door and a window in its front (local -z), a stair up to a half loft, and the navigation mesh
// built by the scene from whatever the builders made.
inline constexpr const char* kHouse = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSurface"}]},
  {"name": "Ground", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
  {"name": "House", "rotation": [0, 90, 0], "children": [
    {"name": "Walls", "components": [{"type": "WallBuilder", "fields": {
      "baseHeight": 0.15, "height": 2.6, "thickness": 0.2,
      "outside": "material/house/brick", "inside": "material/house/plaster_white", "glass": "material/house/glass",
      "trim": "material/house/trim_white",
      "walls": [
        {"from": [-4, -2], "to": [4, -2], "openings": [
          {"at": 1.5, "width": 1.2, "height": 2.1},
          {"at": 4.5, "width": 1.2, "height": 1.2, "sill": 0.9}]},
        {"from": [4, -2], "to": [4, 2]},
        {"from": [4, 2], "to": [-4, 2]},
        {"from": [-4, 2], "to": [-4, -2]}]}}]},
    {"name": "Floors", "components": [{"type": "FloorBuilder", "fields": {
      "floor": "material/house/wood_floor", "ceiling": "material/house/plaster_ceiling",
      "slabs": [{"min": [-4, -2], "max": [4, 2], "top": 0.15, "thickness": 0.15},
                {"min": [2.6, -2], "max": [4, 2], "top": 2.95, "thickness": 0.2}]}}]},
    {"name": "Stair", "components": [{"type": "StairBuilder", "fields": {
      "foot": [-3.0, 0.15, 1.25], "direction": [1, 0], "width": 1.2, "rise": 2.8, "steps": 14, "going": 0.4, "wallSide": -1,
      "tread": "material/house/wood_floor", "side": "material/house/plaster_white"}}]},
    {"name": "Roof", "components": [{"type": "RoofBuilder", "fields": {
      "min": [-4.1, -2.1], "max": [4.1, 2.1], "eaves": 2.95, "rise": 1.6,
      "roof": "material/house/roof_red", "gable": "material/house/brick"}}]}
  ]}
]})";

// Reads `text` as a scene and runs its first frame (the navigation mesh is built then).
inline void Load(platform::Engine& engine, const std::string& text) {
    platform::Json document;
    std::string error;
    ASSERT_TRUE(platform::JsonFile::Parse(text, "House.json", document, error)) << error;
    platform::Scene& scene = engine.CreateScene("Houses");
    engine.SetActiveScene(scene);
    std::vector<platform::GameObject*> roots;
    ASSERT_TRUE(platform::SceneReader::Read(document, "House.json", scene, roots, error)) << error;
    for (platform::GameObject* root : roots) engine.Release(*root);
    engine.StepFrames(1, 1.f / 60);
}

// The house's frame to the world's: the house is turned +90 degrees about y.
inline platform::Vector3 World(float x, float y, float z) { return {z, y, -x}; }

}  // namespace housebuild

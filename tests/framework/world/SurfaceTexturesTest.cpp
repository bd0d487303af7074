// The texture a hit on a renderer shows: the first material's for simple shapes, the material of
// the hit triangle's sub-mesh for concave meshes. (Render headers only: they cannot meet the
// physics' in one file.)
#include <gtest/gtest.h>

#include "framework/world/SurfaceTextures.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsMesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace platform;
using Varnholt::Surfaces::SurfaceTextures;

class SubMeshTextures : public ::testing::Test {
protected:
    void SetUp() override {
        // Two quads side by side, one sub-mesh each, drawn in planks and in tiles.
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {2, 0, 0}, {2, 0, 1}};
        mesh->indices = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
        mesh->subMeshes = {{0, 6}, {6, 6}};
        mesh->Apply();
        shape.vertices = mesh->positions;
        shape.indices = mesh->indices;

        object = engine.CreateObject("Floor");
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        for (const auto& texture : {planks, tiles}) {
            auto material = Material::Create(Color{1, 1, 1, 1});
            material->texture = texture;
            materials.push_back(material);
        }
        renderer->SetSharedMaterials(materials);
    }

    Engine engine;
    GameObject* object = nullptr;
    PhysicsMesh shape;
    std::shared_ptr<Texture> planks = std::make_shared<Texture>(2, 2, Color{0.5f, 0.3f, 0.1f, 1});
    std::shared_ptr<Texture> tiles = std::make_shared<Texture>(2, 2, Color{0.9f, 0.9f, 0.9f, 1});
    std::vector<std::shared_ptr<Material>> materials;
};

TEST_F(SubMeshTextures, ConcaveHitShowsItsTrianglesSubMesh) {
    EXPECT_EQ(SurfaceTextures::OfRenderer(*object, &shape, 1), planks.get());
    EXPECT_EQ(SurfaceTextures::OfRenderer(*object, &shape, 3), tiles.get());
    EXPECT_EQ(SurfaceTextures::OfRenderer(*object, &shape, 4), nullptr) << "no such triangle";

    // A collider mesh wound differently from the drawn one matches no sub-mesh.
    std::swap(shape.indices[10], shape.indices[11]);
    EXPECT_EQ(SurfaceTextures::OfRenderer(*object, &shape, 3), nullptr);
}

TEST_F(SubMeshTextures, SimpleShapeShowsTheFirstMaterial) {
    EXPECT_EQ(SurfaceTextures::OfRenderer(*object, nullptr, -1), planks.get());
    materials[0]->texture = nullptr;
    EXPECT_EQ(SurfaceTextures::OfRenderer(*object, nullptr, -1), nullptr);
    EXPECT_EQ(SurfaceTextures::OfRenderer(*engine.CreateObject("Bare"), nullptr, -1), nullptr);
}

}  // namespace

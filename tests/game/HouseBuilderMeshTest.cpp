#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HouseBuilderScene.h"
#include "platform/data/ObjectPath.h"
#include "platform/render/MeshRenderer.h"

namespace {

using platform::GameObject;

// Without a physics world: this side only looks at what is drawn and what colliders were made.
class HouseBuilderMeshes : public ::testing::Test {
protected:
    platform::Engine engine;
    void Load(const std::string& text) { housebuild::Load(engine, text); }
    static GameObject* Find(const char* path) { return platform::ObjectPath::Find(path); }
};

TEST_F(HouseBuilderMeshes, EachPartIsOneStaticMeshWithStaticColliders) {
    Load(housebuild::kHouse);
    for (const char* path : {"House/Walls", "House/Floors", "House/Stair", "House/Roof"}) {
        GameObject* part = Find(path);
        ASSERT_NE(part, nullptr) << path;
        std::vector<platform::MeshRenderer*> renderers;
        part->GetComponentsInChildren(renderers);
        ASSERT_EQ(renderers.size(), 1u) << path << ": merged into one mesh";
        EXPECT_TRUE(renderers[0]->isStatic) << path;
        EXPECT_GT(renderers[0]->sharedMesh()->triangleCount(), 0u) << path;
        // Static: box colliders with no body on the part or above it.
        int colliders = 0;
        for (const GameObject* at = part; at; at = at->parent())
            for (const auto& component : at->components()) {
                const std::string type = component->TypeName();
                EXPECT_NE(type, "Rigidbody") << path;
                if (at == part && type == "BoxCollider") ++colliders;
            }
        EXPECT_EQ(colliders == 0, std::string(path) == "House/Roof") << path << ": only the roof has none";
    }
    // Walls: outside, inside, glass and window frames, each drawn with its own material.
    const auto* walls = Find("House/Walls")->GetComponent<platform::MeshRenderer>();
    const auto& parts = walls->sharedMesh()->subMeshes;
    ASSERT_EQ(parts.size(), 4u);
    ASSERT_EQ(walls->materials.size(), 4u);
    EXPECT_EQ(walls->materials[0].path(), "material/house/brick");
    EXPECT_EQ(walls->materials[3].path(), "material/house/trim_white");
    for (const auto& part : parts) EXPECT_GT(part.indexCount, 0u);
}

}  // namespace

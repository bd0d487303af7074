// Outline and highlight copies: made once per set of materials and swapped in and out.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/world/MaterialChanger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace platform;
using Varnholt::MaterialChanger;

// Two changers start from the same wood material. The copy with effects is found by the materials
// it was made from, so the second changer gets the first one's copy, and nothing may be written
// into the original.
TEST(MaterialChangerTest, LookedAtObjectsShareOneOutlinedCopyAndGetTheirOwnBack) {
    Engine engine;
    const std::shared_ptr<Material> wood = Material::Create(Color(0.6f, 0.4f, 0.2f, 1));
    wood->name = "wood";
    MaterialChanger* changers[2] = {};
    MeshRenderer* renderers[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The crate is held back until Release at the end of the loop, so the changer starts with
        // the renderer's material and the outline setting already in place.
        GameObject* crate = engine.CreateObject("Crate", nullptr, nullptr, true);
        renderers[i] = engine.CreateObject("Model", crate)->AddComponent<MeshRenderer>();
        renderers[i]->SetSharedMaterials({wood});
        changers[i] = crate->AddComponent<MaterialChanger>();
        JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
        ASSERT_TRUE(reader.ReadComponent(*changers[i], Json::parse(R"({"m_EnableOutline": true})")));
        engine.Release(*crate);
    }
    changers[0]->SetMaterialWithEffects();
    changers[1]->SetMaterialWithEffects();
    // Compares addresses, not contents: an equal but separate copy would fail the check below.
    Material* outlined = renderers[0]->materials[0].get();
    ASSERT_NE(outlined, wood.get());
    EXPECT_EQ(renderers[1]->materials[0].get(), outlined) << "one copy for the same materials";
    EXPECT_EQ(outlined->name, "wood_WithEffects");
    EXPECT_FLOAT_EQ(outlined->GetFloat("_ASEOutlineWidth"), 0.0065f);
    EXPECT_FLOAT_EQ(outlined->GetFloat("_LineTransparency"), 0) << "highlight is off";
    EXPECT_FLOAT_EQ(wood->GetFloat("_ASEOutlineWidth"), 0) << "the original is untouched";
    // Only the first crate is put back. The copy is shared, so restoring must swap the renderer's
    // material and leave the copy itself alone, or the second crate would lose its outline too.
    changers[0]->SetDefaultMaterial();
    EXPECT_EQ(renderers[0]->materials[0].get(), wood.get());
    EXPECT_EQ(renderers[1]->materials[0].get(), outlined);
}

}  // namespace

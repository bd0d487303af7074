// The held item's own lens: on every equip its materials take the model's field of view, and the
// equipment camera takes it too.
#include "EquipmentTestSupport.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace equipment_test {
namespace {

using EquipmentModelTest = ControllerFixture;

TEST_F(EquipmentModelTest, TheHeldModelIsDrawnWithItsOwnFieldOfViewAndTheEquipmentCameraFollows) {
    // The blade is a child of the crowbar, and the fields authored below name no m_EquipmentModel,
    // so the lens has to reach a renderer that is not referenced.
    GameObject* model = engine.CreateObject("Blade", &crowbar->gameObject());
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->SetMesh(Primitives::Box());
    renderer->SetSharedMaterial(Material::Create(Color(1, 1, 1, 1)));
    // Taken before the equip for comparison afterwards. The renderer must read 40 while this
    // material stays at 0, or other objects drawn with it would change their lens too.
    const std::shared_ptr<Material> shared = renderer->materials[0].shared();
    Author(*crowbar, R"({"m_GeneralInfo": {"CorrespondingItem": "crowbar", "EquipmentInfo": "BoxInfo",
                       "EquipmentModel": {"m_FPModelSettings": "KnifeModel"}}})");
    GameObject* cameraObject = engine.CreateObject("Equipment Camera", nullptr);
    auto* camera = cameraObject->AddComponent<Camera>();
    // References resolve by path, so the camera object has to exist before this call.
    Author(*controller, R"({"m_EquipmentHandlers": [{"path": "Player/Equipment"}],
                           "m_FPCamera": {"path": "Equipment Camera"}})");
    EXPECT_FLOAT_EQ(crowbar->EModel().GetMaterialFOV(), 0) << "not yet equipped";
    std::shared_ptr<Item> item = Holstered("crowbar", 0);
    // The draw goes through the player's request to the controller, the component that holds the
    // camera reference.
    Draw(item);
    EXPECT_FLOAT_EQ(crowbar->EModel().GetMaterialFOV(), 40);
    EXPECT_FLOAT_EQ(renderer->sharedMaterial(0).fieldOfView(), 40) << "what the renderer reads";
    EXPECT_FLOAT_EQ(shared->GetFloat("_FOV"), 0) << "the shared material is left alone";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

// The skin is an index kept as a property on the item: drawing reads it to choose the material,
// and UpdateSkin steps it and stores it back.
TEST_F(EquipmentModelTest, TheItemsSkinIsWornAndTheNextSkinIsWrittenBack) {
    GameObject* model = engine.CreateObject("Bar", &crowbar->gameObject());
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->SetMesh(Primitives::Box());
    Author(*crowbar, R"({"m_GeneralInfo": {"CorrespondingItem": "crowbar", "EquipmentInfo": "BoxInfo",
                       "EquipmentModel": {"m_FPModelSettings": "CrowbarModel", "m_EquipmentModel": {"path": "Player/Equipment/Crowbar/Bar"}}}})");
    std::shared_ptr<Item> item = Holstered("crowbar", 0);
    Draw(item);
    EquipmentModelHandler& handler = crowbar->EModel();
    EXPECT_EQ(handler.CurrentSkinIndex(), 1) << "the item's Skin ID";
    EXPECT_FLOAT_EQ(renderer->sharedMaterial(0).color.g, 0.1f) << "wears the red skin";
    // SkinPlain is not being worn yet, but it already has the lens of 35, so the later switch
    // brings no other field of view.
    EXPECT_FLOAT_EQ(AssetDatabase::Load<Material>("SkinPlain")->GetFloat("_FOV"), 35) << "every skin's lens";
    EXPECT_FLOAT_EQ(handler.GetMaterialFOV(), 35);
    // The step from index 1 passes the end of the list and lands on 0. The green channel goes from
    // 0.1 to 0.5 within the same call.
    handler.UpdateSkin();
    EXPECT_EQ(item->GetProperty("Skin ID")->Integer(), 0) << "wrapped round and written back";
    EXPECT_FLOAT_EQ(renderer->sharedMaterial(0).color.g, 0.5f);
}

}  // namespace
}  // namespace equipment_test

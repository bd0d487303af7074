/*
 * Tests the two gun parts that show a weapon's state on its model: one swaps cartridges between
 * two looks and moves the slide, the other turns a revolver's cylinder. Both fixtures build on the
 * shared effects rig, add the model's child objects in AddItems, fill in the settings in
 * AuthorParts and only then initialize the corrector. The tests then fire and reload and read the
 * resulting renderers and transforms, waiting just short of and just past the authored delays.
 */
#include <gtest/gtest.h>

#include "WeaponEffectsTestSupport.h"
#include "framework/equipment/CartridgeObject.h"
#include "framework/equipment/RevolverCyllinderCorrector.h"
#include "framework/equipment/WeaponCorrector.h"
#include "platform/data/TypeRegistry.h"

namespace equipment_test {
namespace {

// The rifle shows its five cartridges, each with a loaded and a spent look, and locks its slide
// back when empty.
class WeaponCorrectorTest : public WeaponEffectsFixture {
protected:
    // The base makes the rifle, so it has to run before anything can be hung below the gun. A
    // single cartridge object serves as the pattern, and the five chambers are the places where
    // the corrector shows one each.
    void AddItems(GameObject& handlerObject) override {
        WeaponEffectsFixture::AddItems(handlerObject);
        GameObject& gun = rifle->gameObject();
        GameObject* cartridge = engine.CreateObject("Cartridge", &gun);
        // By name: the renderer's header does not mix with the physics world's in one unit.
        engine.CreateObject("Loaded", cartridge)->AddComponent(TypeRegistry::Create("MeshRenderer"));
        engine.CreateObject("Spent", cartridge)->AddComponent(TypeRegistry::Create("MeshRenderer"));
        cartridge->AddComponent<CartridgeObject>();
        for (int i = 0; i < 5; ++i) engine.CreateObject("Chamber" + std::to_string(i), &gun);
        engine.CreateObject("Slide", &gun);
        corrector = gun.AddComponent<WeaponCorrector>();
    }
    void AuthorParts() override {
        WeaponEffectsFixture::AuthorParts();
        const std::string gun = "Player/Equipment/Rifle/";
        Author(*rifle->gameObject().transform().Find("Cartridge")->gameObject().GetComponent<CartridgeObject>(),
               R"({"m_ObjectToDisable": {"path": ")" + gun + R"(Cartridge/Loaded"},
                   "m_ObjectToEnable": {"path": ")" + gun + R"(Cartridge/Spent"}})");
        std::string chambers;
        // Builds the list of chamber paths, with a comma before each entry but the first.
        for (int i = 0; i < 5; ++i)
            chambers += std::string(i ? ", " : "") + R"({"path": ")" + gun + "Chamber" + std::to_string(i) + R"("})";
        Author(*corrector, R"({"m_CartridgeCorrector": {"Cartridge": {"path": ")" + gun + R"(Cartridge"},
            "CartridgeTransforms": [)" + chambers + R"(], "ReloadUpdateDelay": 0.5},
            "m_MovingPartsCorrector": {"MoveDelay": 0.1, "MovingParts": [
              {"MovingPartTransform": {"path": ")" + gun + R"(Slide"}, "EmptyPosition": [0, 0, -0.03]}]}})");
        corrector->Initialize(*rifle);  // as the handler does at registration, now that it is authored
    }

    // Counts the cartridges whose loaded look is on. The renderer is the last component added to
    // the Loaded object, so back() reaches it without its type being named here. An enabled one
    // adds 1, a disabled one 0.
    int Loaded() {
        int loaded = 0;
        for (CartridgeObject* cartridge : corrector->Cartridges())
            loaded += cartridge->transform().Find("Loaded")->gameObject().components().back()->enabled();
        return loaded;
    }
    Transform& Slide() { return *rifle->transform().Find("Slide"); }

    WeaponCorrector* corrector = nullptr;
};

TEST_F(WeaponCorrectorTest, ShotsSpendCartridgesAndAnEmptyGunHoldsItsSlideBackUntilTheReload) {
    DrawRifle(5, 10, FireMode::FullAuto);
    ASSERT_EQ(corrector->Cartridges().size(), 5u);
    EXPECT_EQ(Loaded(), 5);
    Press();
    EXPECT_EQ(Loaded(), 4);
    // Full auto: holding the trigger fires the other four rounds within 0.6 s.
    Hold(0.6f, kDt);
    ASSERT_EQ(Magazine(), 0);
    EXPECT_EQ(Loaded(), 0) << "every cartridge shows spent";
    // Longer than the 0.1 s MoveDelay and several frames past it, so an offset added anew in each
    // frame would have gone well beyond -0.03.
    Wait(0.2f);
    EXPECT_NEAR(Slide().localPosition().z, -0.03f, 1e-4f) << "held back by one offset, not one a frame";
    ASSERT_TRUE(player->Reload.TryStart());
    // 0.3 s is short of the 0.5 s ReloadUpdateDelay; the second wait brings it to 0.6 s.
    Wait(0.3f);
    EXPECT_EQ(Loaded(), 0) << "the reload shows its cartridges after its delay";
    Wait(0.3f);
    EXPECT_EQ(Loaded(), 5) << "ten in reserve fill all five";
    Wait(0.1f);
    EXPECT_NEAR(Slide().localPosition().z, 0, 1e-4f) << "the reload lets the slide go";
}


// The rifle as a revolver: a cylinder found by name below the gun, turned only by the corrector.
class CylinderCorrectorTest : public WeaponEffectsFixture {
protected:
    void AddItems(GameObject& handlerObject) override {
        WeaponEffectsFixture::AddItems(handlerObject);
        GameObject& gun = rifle->gameObject();
        // Two levels below the gun, so finding it by name takes a search deeper than the direct
        // children.
        cylinder = &engine.CreateObject("Cylinder", engine.CreateObject("Frame", &gun))->transform();
        cylinder->SetLocalEulerAngles(Vector3(0, 90, 0));  // an authored pose the turns start from
        corrector = gun.AddComponent<RevolverCyllinderCorrector>();
    }
    void AuthorParts() override {
        WeaponEffectsFixture::AuthorParts();
        Author(*corrector, R"({"m_CyllinderCorrector": {"RotationAxis": [0, 0, 60], "RotationDelay": 0.1,
            "RotationSpeed": 30, "ReloadResetCyllinderDelay": 0.5}})");
        corrector->Initialize(*rifle);
    }
    // Degrees the cylinder stands turned from its authored pose, about its own z.
    float Turned() const {
        // Taking the authored pose out first leaves just the turn added since; otherwise the 90
        // degrees about y would mix into the angles. With the cylinder untouched the product is
        // the identity and the result 0.
        const Quaternion turn = glm::inverse(math::Euler(Vector3(0, 90, 0))) * cylinder->localRotation();
        return math::EulerAngles(turn).z;
    }

    Transform* cylinder = nullptr;
    RevolverCyllinderCorrector* corrector = nullptr;
};

TEST_F(CylinderCorrectorTest, EachShotBringsOneChamberRoundAndTheReloadTurnsItBack) {
    DrawRifle(5, 10, FireMode::SemiAuto);
    EXPECT_NEAR(Turned(), 0, 0.01f);
    Press();
    // Half of the 0.1 s RotationDelay.
    Wait(0.05f);
    EXPECT_NEAR(Turned(), 0, 0.01f) << "within the delay";
    Wait(1);
    EXPECT_NEAR(Turned(), 60, 0.1f) << "one chamber";
    Wait(1);
    EXPECT_NEAR(Turned(), 60, 0.1f) << "and it stays there: a pose, not a turn added every frame";
    // The second shot goes on from where the first one left the cylinder: 60 + 60 = 120.
    Press();
    Wait(1);
    EXPECT_NEAR(Turned(), 120, 0.1f);
    ASSERT_TRUE(player->Reload.TryStart());
    // Past the 0.5 s ReloadResetCyllinderDelay. The turns of both shots are undone, not just the
    // last 60 degrees.
    Wait(0.6f);
    EXPECT_NEAR(Turned(), 0, 0.01f) << "back to the start while swung out";
}

}  // namespace
}  // namespace equipment_test

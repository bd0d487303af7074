/*
 * Builds the rifle, camera and pools that recoil and effects tests share, as a fixture layered
 * over the basic gun fixture. SetUp makes the pools and then runs the base set-up, while the other
 * overrides call the base version first and add their own parts after it; AddItems relies on this,
 * as the base makes the rifle. A derived fixture tunes recoil and effects through two virtual
 * functions read while the rifle is built, and reaches the finished parts through the protected
 * pointers.
 */
#pragma once
// The gun rig of the gun tests with what shots move and throw off: a camera rig the recoil turns,
// the held equipment's motion rig, the pools, and the rifle's recoil and effects parts. The effect
// templates are tiny prefabs built in code; casings and magazines carry rigid bodies.
#include <memory>

#include "GunTestSupport.h"
#include "framework/equipment/EquipmentPhysicsHandler.h"
#include "framework/equipment/ProjectileWeaponRecoil.h"
#include "framework/equipment/ProjectileWeaponVFX.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "framework/world/ObjectPool.h"
#include "framework/world/PoolingManager.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"

namespace equipment_test {

// Makes a prefab from JSON held in memory. The root has the given name and, if a body is asked
// for, a Rigidbody with no fields set, which leaves its defaults; without one the component list
// stays empty.
inline std::shared_ptr<Prefab> EffectPrefab(const std::string& name, bool body) {
    nlohmann::json root = {{"name", name}, {"components", nlohmann::json::array()}};
    if (body) root["components"].push_back({{"type", "Rigidbody"}, {"fields", nlohmann::json::object()}});
    return std::make_shared<Prefab>("prefabs/effects/" + name, "prefabs/effects/" + name + ".json", root);
}

class WeaponEffectsFixture : public GunFixture {
protected:
    void SetUp() override {
        // The pools come first, so they are in place before the base set-up builds the rig.
        pools = engine.CreateObject("Pools")->AddComponent<Varnholt::Pooling::PoolingManager>();
        GunFixture::SetUp();
    }
    EquipmentHandler* AddHandler(GameObject& object) override {
        EquipmentHandler* made = GunFixture::AddHandler(object);
        motion = object.AddComponent<EquipmentPhysicsHandler>();
        return made;
    }
    void AddItems(GameObject& handlerObject) override {
        GunFixture::AddItems(handlerObject);
        GameObject& gun = rifle->gameObject();
        // The three points have to exist before TryAutoFillObjectReferences runs at the end.
        for (const char* point : {"Muzzle", "CasingEjection", "MagazineEjection"}) engine.CreateObject(point, &gun);
        recoil = gun.AddComponent<ProjectileWeaponRecoil>();
        // Each rifle gets an info object of its own, so a change made to it in one test does not
        // carry over to another.
        recoil->SetRecoilInfo(std::make_shared<ProjectileWeaponRecoilInfo>(RecoilInfo()));
        vfx = gun.AddComponent<ProjectileWeaponVFX>();
        vfx->SetVFXInfo(std::make_shared<ProjectileWeaponVFXInfo>(VFXInfo()));
        vfx->TryAutoFillObjectReferences();
    }
    void AddParts(GameObject& root) override {
        GunFixture::AddParts(root);
        GameObject* lookRoot = engine.CreateObject("LookRoot", &root);
        view = lookRoot->AddComponent<Varnholt::PlayerCamera>();
        GameObject* cameraObject = engine.CreateObject("Camera", lookRoot);
        cameraObject->AddComponent<Camera>();
        cameraPhysics = cameraObject->AddComponent<Varnholt::CameraPhysicsHandler>();
    }
    void AuthorParts() override {
        GunFixture::AuthorParts();
        // The objects made in AddParts are named here by path, so a rename there has to be matched
        // here.
        Author(*view, R"({"m_LookRoot": {"path": "Player/LookRoot"}, "m_PlayerRoot": {"path": "Player"},
            "m_WorldCamera": {"path": "Player/LookRoot/Camera"},
            "m_CameraPhysicsHandler": {"path": "Player/LookRoot/Camera"}})");
        Author(*player, R"({"m_PlayerCamera": {"path": "Player/LookRoot"}})");
    }

    // Tuned per fixture before the rig wakes.
    virtual ProjectileWeaponRecoilInfo RecoilInfo() { return {}; }
    virtual ProjectileWeaponVFXInfo VFXInfo() { return {}; }

    // These pointers are filled during SetUp and null before it; the fixture does not delete what
    // they point to.
    Varnholt::Pooling::PoolingManager* pools = nullptr;
    Varnholt::PlayerCamera* view = nullptr;
    Varnholt::CameraPhysicsHandler* cameraPhysics = nullptr;
    EquipmentPhysicsHandler* motion = nullptr;
    ProjectileWeaponRecoil* recoil = nullptr;
    ProjectileWeaponVFX* vfx = nullptr;
};

}  // namespace equipment_test

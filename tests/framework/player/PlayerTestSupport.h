/*
 * Runs a player built in code on a real engine, physics world and input system, so that a test can
 * step it frame by frame and read its parts. A test puts down boxes, calls SpawnPlayer, then
 * AddCameraRig if it needs a view, then Wake, and steps time from there. The root is held back
 * until Wake releases it, which leaves room to write fields and references first. Plain values go
 * in through Author as JSON, references through SetRef as pointers. The fixture keeps pointers to
 * the parts, so the tests need no lookups.
 */
#pragma once
// A player on real physics for the movement, input and camera tests: an engine with its physics
// world and input system, builders for boxes, and the player's parts added in the order of the
// player prefab.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/actor/Player.h"
#include "framework/player/CameraFOVHandler.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "framework/player/PlayerInput_PC.h"
#include "framework/player/PlayerMovement.h"
#include "framework/player/RootHeightHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace player_test {

using namespace platform;
using Varnholt::Player;

// Sets authored fields from JSON, as a scene file would.
inline void Author(Component& component, const std::string& fields) {
    JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
    // ASSERT_TRUE returns from this helper only. A field that cannot be read marks the test as
    // failed, but the caller goes on with its next line.
    ASSERT_TRUE(reader.ReadComponent(component, Json::parse(fields))) << reader.error();
}

// Points the authored reference `field` of `component` at `target` (objects outside a scene file).
inline bool SetRef(Component& component, std::string_view field, Component* target) {
    // Reflect reports the component's fields to a visitor by kind and name. The empty overrides
    // pass over the other kinds, so only component references are compared with the wanted name.
    struct Setter final : FieldVisitor {
        std::string_view field;
        Component* target;
        bool found = false;
        void Visit(std::string_view, bool&) override {}
        void Visit(std::string_view, int&) override {}
        void Visit(std::string_view, float&) override {}
        void Visit(std::string_view, std::string&) override {}
        void Visit(std::string_view, Vector2&) override {}
        void Visit(std::string_view, Vector3&) override {}
        void Visit(std::string_view, Vector4&) override {}
        void Visit(std::string_view, Quaternion&) override {}
        void Visit(std::string_view, Color&) override {}
        void VisitEnum(std::string_view, int&, EnumNames) override {}
        void VisitObject(std::string_view, Ref<GameObject>&) override {}
        void VisitComponent(std::string_view name, ComponentRefAccess& access) override {
            // The result of Set becomes the result of SetRef, so false means either that no
            // reference has this name or that Set did not take the target.
            if (name == field) found = access.Set(target);
        }
        void VisitAsset(std::string_view, AssetRefBase&) override {}
        void VisitEvent(std::string_view, EventBinding&) override {}
        void VisitList(std::string_view, ListAccess&) override {}
        void VisitRecord(std::string_view, RecordAccess&) override {}
    } setter;
    setter.field = field;
    setter.target = target;
    component.Reflect(setter);
    return setter.found;
}

class PlayerFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60;

    // Reseeds the shared generator before each test, so draws from it do not depend on which tests
    // ran earlier. A derived fixture with its own SetUp has to call this one to keep that.
    void SetUp() override { Random::Shared().Seed(7); }

    // The position and the rotation (Euler angles) go on the object and the size on its collider.
    // The size is the full edge length, not half of it.
    GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size,
                    const Vector3& euler = Vector3(0)) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(centre);
        object->transform().SetEulerAngles(euler);
        object->AddComponent<BoxCollider>()->size = size;
        // Passes the new transform on to physics at once, so code that runs before the next step
        // already meets the box where it was put.
        Physics::SyncTransforms();
        return object;
    }
    // The slab is 1 thick, so its centre lies half a unit under the wanted surface: top 2 gives a
    // centre at y 1.5. It reaches 30 units from the origin along x and z.
    GameObject* Floor(float top = 0) { return Box("Floor", {0, top - 0.5f, 0}, {60, 1, 60}); }

    // The player's body: capsule, actor, input and movement, feet at `feet`. `movementFields` are
    // authored before the movement wakes.
    void SpawnPlayer(const Vector3& feet, const std::string& movementFields = "{}", bool withInput = false) {
        // The last argument holds the object back until Wake releases it. Without that the parts
        // could wake before their fields and references are written.
        root = engine.CreateObject("Player", nullptr, nullptr, true);
        root->transform().SetPosition(feet);
        controller = root->AddComponent<CharacterController>();
        controller->height = 1.8f;
        controller->radius = 0.35f;
        // Half of the 1.8 height, which puts the bottom of the capsule at the object's origin.
        // That is why the root's position can be used as the position of the feet.
        controller->center = {0, 0.9f, 0};
        controller->stepOffset = 0.3f;
        player = root->AddComponent<Player>();
        // Goes in before the movement to keep the part order. Without it inputPart stays null.
        if (withInput) inputPart = root->AddComponent<Varnholt::PlayerInput_PC>();
        movement = root->AddComponent<Varnholt::PlayerMovement>();
        Author(*movement, movementFields);
        ASSERT_TRUE(SetRef(*movement, "m_Controller", controller));
    }
    // The camera rig: view root (height), look root (pitch, PlayerCamera), camera (physics, FOV).
    void AddCameraRig(const std::string& physicsFields = "{}", const std::string& cameraFields = "{}") {
        // Needs SpawnPlayer first, because root and player are used here, and belongs before Wake
        // so that the rig wakes together with the player.
        viewRoot = engine.CreateObject("ViewRoot", root);
        viewRoot->transform().SetLocalPosition({0, 1.6f, 0});
        heightHandler = viewRoot->AddComponent<Varnholt::RootHeightHandler>();
        lookRoot = engine.CreateObject("LookRoot", viewRoot);
        playerCamera = lookRoot->AddComponent<Varnholt::PlayerCamera>();
        cameraObject = engine.CreateObject("Camera", lookRoot);
        camera = cameraObject->AddComponent<Camera>();
        physicsHandler = cameraObject->AddComponent<Varnholt::CameraPhysicsHandler>();
        fovHandler = cameraObject->AddComponent<Varnholt::CameraFOVHandler>();
        // The fields are authored once all the parts exist, and the references follow because
        // their targets are objects made in code.
        Author(*physicsHandler, physicsFields);
        Author(*playerCamera, cameraFields);
        SetRef(*playerCamera, "m_LookRoot", &lookRoot->transform());
        SetRef(*playerCamera, "m_PlayerRoot", &root->transform());
        SetRef(*playerCamera, "m_WorldCamera", camera);
        SetRef(*playerCamera, "m_CameraPhysicsHandler", physicsHandler);
        // The link in the other direction: the camera already refers to the player's root, and now
        // the player refers to its camera.
        SetRef(*player, "m_PlayerCamera", playerCamera);
    }

    // Wakes the player (and its rig) and runs one frame so that every part has started.
    void Wake() {
        // Release has to come before the step, since the step is what starts the released parts.
        // Add and author everything before calling this.
        engine.Release(*root);
        engine.Step(kDt);
    }
    void Frames(int count, float dt = kDt) { engine.StepFrames(count, dt); }
    void Seconds(float seconds, float dt = kDt) { engine.StepSeconds(seconds, dt); }
    // Steps until grounded, at most a second.
    void Settle() {
        // Gives up silently after 60 steps, so a test that needs ground under the player should
        // check isGrounded itself. The five further frames run in both cases.
        for (int i = 0; i < 60 && !controller->isGrounded(); ++i) engine.Step(kDt);
        Frames(5);
    }
    Vector3 Feet() const { return root->transform().position(); }

    // Members are built in this order and destroyed in reverse, so the physics world and the input
    // system go before the engine that input refers to.
    Engine engine;
    PhysicsWorld physics;
    InputSystem input{engine};
    // Plain pointers that the fixture never deletes. They stay null until SpawnPlayer or
    // AddCameraRig fills them, and inputPart only if input was asked for.
    GameObject* root = nullptr;
    CharacterController* controller = nullptr;
    Player* player = nullptr;
    Varnholt::PlayerInput_PC* inputPart = nullptr;
    Varnholt::PlayerMovement* movement = nullptr;
    GameObject* viewRoot = nullptr;
    GameObject* lookRoot = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    Varnholt::RootHeightHandler* heightHandler = nullptr;
    Varnholt::PlayerCamera* playerCamera = nullptr;
    Varnholt::CameraPhysicsHandler* physicsHandler = nullptr;
    Varnholt::CameraFOVHandler* fovHandler = nullptr;
};

}  // namespace player_test

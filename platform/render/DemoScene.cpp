#include "platform/render/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace platform {

namespace {

MeshRenderer* Shape(const char* name, const char* mesh, const char* material, Vector3 position, Vector3 scale,
                    Vector3 euler = Vector3(0)) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    object->transform().SetLocalEulerAngles(euler);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh.SetPath(mesh);
    renderer->materials.emplace_back(material);
    return renderer;
}

Light* AddLight(const char* name, Light::Type type, Vector3 position, Vector3 euler, Color colour,
                float intensity) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalEulerAngles(euler);
    auto* light = object->AddComponent<Light>();
    light->type = type;
    light->color = colour;
    light->intensity = intensity;
    return light;
}

Camera* AddCamera(Vector3 position, Vector3 target) {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetLocalPosition(position);
    object->transform().LookAt(target);
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 55;
    return camera;
}

}  // namespace

Camera* DemoScene::BuildFixture() {
    auto* settings = GameObject::Create("Render Settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStart = 25;
    settings->fogEnd = 120;

    AddLight("Sun", Light::Type::Directional, {0, 10, 0}, {45, 60, 0}, {1, 0.95f, 0.85f, 1}, 1.15f);
    Light* spot = AddLight("Spot Light", Light::Type::Spot, {-3.2f, 3.6f, -3.2f}, {62, 35, 0},
                           {1, 0.78f, 0.45f, 1}, 2.2f);
    spot->range = 9;
    spot->spotAngle = 50;

    Shape("Ground", "builtin/Plane", "material/fixture_ground.json", {0, 0, 4}, {4, 1, 4});
    Shape("Red Box", "builtin/Box", "material/fixture_red.json", {-2.4f, 0.6f, 1.5f}, {1.2f, 1.2f, 1.2f},
          {0, 20, 0});
    Shape("Blue Box", "builtin/Box", "material/fixture_blue.json", {2.6f, 0.9f, 3.5f}, {1.4f, 1.8f, 1.4f},
          {0, -15, 0});
    Shape("Pillar", "builtin/Cylinder", "material/fixture_stone.json", {4.5f, 1.5f, 7}, {0.8f, 1.5f, 0.8f});
    Shape("Ball", "builtin/Sphere", "material/fixture_stone.json", {-0.2f, 0.5f, 5.5f}, {1, 1, 1});
    Shape("Glass", "builtin/Quad", "material/fixture_glass.json", {1.1f, 0.8f, -0.6f}, {1.2f, 1.6f, 1},
          {0, -30, 0});
    MeshRenderer* capsule = Shape("Highlighted Capsule", "builtin/Capsule", "material/fixture_blue.json",
                                  {-4.6f, 1, 5}, {0.7f, 1, 0.7f});
    capsule->SetHighlight(true);

    GameObject* crate = Model::Spawn("models/fixture_crate.gltf");
    crate->transform().SetLocalPosition({0.4f, 0, 1.6f});
    crate->transform().SetLocalEulerAngles({0, 25, 0});
    crate->transform().SetLocalScale(Vector3(1.3f));

    auto* line = GameObject::Create("Guide Line")->AddComponent<LineRenderer>();
    line->material.SetPath("material/path_mat");
    line->SetWidth(0.18f);
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12;
        line->positions.emplace_back(-1.4f + 4.4f * t, 0.06f, -3.5f + 9 * t + std::sin(t * 3.1f) * 0.8f);
    }

    GameObject* fire = GameObject::Create("Fire");
    fire->transform().SetLocalPosition({-4.2f, 0.05f, 0.4f});
    fire->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* flames = fire->AddComponent<ParticleSystem>();
    flames->material.SetPath("material/fire.json");
    flames->startLifetime = {0.6f, 1.0f};
    flames->startSpeed = {1.2f, 2.2f};
    flames->startSize = {0.35f, 0.6f};
    flames->rateOverTime = 70;
    flames->shapeAngle = 12;
    flames->shapeRadius = 0.25f;
    flames->sizeOverLifetime = {1, 0.3f};
    flames->colorOverLifetime = {1, 0.4f, 0.2f, 0};
    flames->simulationSpace = ParticleSystem::Space::World;
    auto* smoke = GameObject::Create("Smoke", fire)->AddComponent<ParticleSystem>();
    smoke->gameObject().transform().SetLocalPosition({0, 0, 1.1f});
    smoke->material.SetPath("material/smoke.json");
    smoke->startLifetime = {1.5f, 2.5f};
    smoke->startSpeed = {0.6f, 1};
    smoke->startSize = {0.4f, 0.7f};
    smoke->rateOverTime = 12;
    smoke->sizeOverLifetime = {1, 2.5f};
    smoke->colorOverLifetime = {1, 1, 1, 0};
    smoke->simulationSpace = ParticleSystem::Space::World;

    return AddCamera({0.5f, 3.4f, -8.5f}, {0.2f, 0.6f, 2.5f});
}

Camera* DemoScene::BuildCrowd(int renderers) {
    auto* settings = GameObject::Create("Render Settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStart = 40;
    settings->fogEnd = 160;
    AddLight("Sun", Light::Type::Directional, {0, 10, 0}, {50, -30, 0}, {1, 0.95f, 0.88f, 1}, 1.1f);
    for (int i = 0; i < 4; ++i) {
        Light* lamp = AddLight("Lamp", Light::Type::Point, {-12.f + i * 8, 2.5f, 6.f + i * 5}, {0, 0, 0},
                               {1, 0.7f, 0.4f, 1}, 1.5f);
        lamp->range = 10;
    }
    Shape("Ground", "builtin/Plane", "material/fixture_ground.json", {0, 0, 40}, {12, 1, 12});
    const char* meshes[] = {"builtin/Box", "builtin/Sphere", "builtin/Cylinder",
                            "models/fixture_crate.gltf#Crate"};
    const char* materials[] = {"material/fixture_red.json", "material/fixture_blue.json",
                               "material/fixture_stone.json", "material/fixture_crate.json"};
    const int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(renderers))));
    for (int i = 0; i < renderers; ++i) {
        const int row = i / columns, column = i % columns;
        const Vector3 position(-columns * 0.9f + column * 1.8f, 0.5f, 2 + row * 1.8f);
        MeshRenderer* renderer = Shape("Crowd", meshes[i % 4], materials[(i / 4 + row) % 4], position,
                                       Vector3(0.9f), {0, static_cast<float>(i * 37 % 360), 0});
        if (i % 4 == 3) renderer->materials.clear();  // the crate keeps its model materials
    }
    return AddCamera({0, 9, -10}, {0, 0, 25});
}

}  // namespace platform

/*
 * Builds three scenes in code: a small fixture of assorted features, a crowd with a chosen number
 * of renderers, and a town of 5,000 pieces. The scene functions set up fog and lights, add their
 * objects and end by returning the tagged main camera. Small helpers create one object with one
 * component and hand it back for further tuning. TownBuilder holds the meshes, materials, random
 * sequence and piece count that the town's stages share, so adding or removing a random call
 * changes what later stages place.
 */
#include "platform/render/DemoScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Portal.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Room.h"

namespace platform {

namespace {

// Mesh and material are given as asset paths. The one material is appended to the renderer's list,
// which BuildCrowd empties again for its crates.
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

// Range and spot angle keep the component's defaults unless the caller sets them on the returned
// light.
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
    // Camera::main() looks for this tag before it compares depths.
    object->SetTag("MainCamera");
    object->transform().SetLocalPosition(position);
    // The aim depends on where the camera stands, so the position is set first.
    object->transform().LookAt(target);
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 55;
    return camera;
}

// Places town pieces: shared meshes, 40 shared materials, a deterministic scatter.
class TownBuilder {
public:
    TownBuilder() {
        box_ = Primitives::ByName("Box");
        // Props are low-poly, as a town's would be.
        cylinder_ = Primitives::Cylinder(10);
        sphere_ = Primitives::Sphere(12, 8);
        // Half the divisions of the sphere above; tree crowns use it as their distant mesh.
        coarseSphere_ = Primitives::Sphere(6, 4);
        for (int i = 0; i < 40; ++i) {
            const float hue = static_cast<float>(i) / 40;
            // The index goes once round the colour circle, with the three channels about a third
            // of a turn apart. Material 10 has hue 0.25, where red peaks: about (0.85, 0.27,
            // 0.23).
            const Color colour{0.45f + 0.4f * std::sin(hue * 6.283f), 0.45f + 0.35f * std::sin(hue * 6.283f + 2.1f),
                               0.4f + 0.35f * std::sin(hue * 6.283f + 4.2f), 1};
            auto material = Material::Create(colour);
            material->name = "Town " + std::to_string(i);
            material->smoothness = static_cast<float>(i % 5) * 0.1f;
            materials_.push_back(std::move(material));
        }
    }
    // Places one mesh, relative to the parent when there is one. The material index wraps round
    // the 40 materials, so 43 picks number 3; it must not be negative, as the cast would turn it
    // into a huge number.
    MeshRenderer* Piece(GameObject* parent, const std::shared_ptr<Mesh>& mesh, int material, Vector3 position,
                        Vector3 scale, float yaw = 0) {
        GameObject* object = GameObject::Create("Town piece", parent);
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalScale(scale);
        object->transform().SetLocalEulerAngles({0, yaw, 0});
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetSharedMaterial(materials_[static_cast<size_t>(material) % materials_.size()]);
        renderer->isStatic = true;
        // House walls, tiles and props all pass through here, so the total that ends BuildTown's
        // filling loop includes them.
        ++count_;
        return renderer;
    }
    // A house of walls with a door gap in the front (facing -x or +x, towards the street).
    void House(Vector3 corner, Vector3 size, bool facesLeft, int material) {
        // The corner is the house's lowest x and z at ground level; the pieces below are placed
        // relative to it.
        GameObject* house = GameObject::Create("House");
        house->transform().SetLocalPosition(corner);
        const float t = 0.25f, h = size.y, door = 1.4f, frontX = facesLeft ? 0 : size.x;
        // The wall left on either side of the door: a 12 m front gives (12 - 1.4) / 2 = 5.3 m
        // each.
        const float sideZ = (size.z - door) * 0.5f;
        Piece(house, box_, material, {frontX, h / 2, sideZ / 2}, {t, h, sideZ});
        Piece(house, box_, material, {frontX, h / 2, size.z - sideZ / 2}, {t, h, sideZ});
        // The lintel fills the top 0.8 m of the door gap. At height 3.2 it spans 2.4 to 3.2,
        // leaving an opening 2.4 m high, the same as the front door's portal.
        Piece(house, box_, material, {frontX, h - 0.4f, size.z / 2}, {t, 0.8f, door});
        Piece(house, box_, material, {size.x - frontX, h / 2, size.z / 2}, {t, h, size.z});
        Piece(house, box_, material + 1, {size.x / 2, h / 2, 0}, {size.x, h, t});
        Piece(house, box_, material + 1, {size.x / 2, h / 2, size.z}, {size.x, h, t});
        // The roof rests on the walls and overhangs them by 0.3 m on all four sides.
        Piece(house, box_, material + 2, {size.x / 2, h + 0.1f, size.z / 2}, {size.x + 0.6f, 0.2f, size.z + 0.6f});
        // The floor's top is at 0.1, which is why the furniture in BuildTown is raised by that
        // much.
        Piece(house, box_, material + 3, {size.x / 2, 0.05f, size.z / 2}, {size.x, 0.1f, size.z});
    }
    uint32_t Next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        // Unsigned overflow wraps, which the generator relies on. The low bits of such a sequence
        // repeat after few steps, so they are dropped before callers take a remainder.
        return seed_ >> 8;
    }
    // Works in 10,000 steps and leaves out the upper end: Random(0, 360) moves in steps of 0.036
    // and stops at 359.964.
    float Random(float low, float high) { return low + (high - low) * static_cast<float>(Next() % 10000) / 10000; }
    int count() const { return count_; }

    std::shared_ptr<Mesh> box_, cylinder_, sphere_, coarseSphere_;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    // A fixed start gives a new builder the same sequence of numbers on each run.
    uint32_t seed_ = 12345;
    int count_ = 0;
};

// Children of the returned object are placed relative to the room's centre, not to its corner or
// floor.
GameObject* AddRoom(const char* name, Vector3 centre, Vector3 size) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetLocalPosition(centre);
    object->AddComponent<Room>()->size = size;
    return object;
}

// A doorway in a wall that runs along z: the portal faces along x.
Portal* AddPortal(const char* name, Vector3 position, Vector2 size) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetLocalPosition(position);
    // The quarter turn lays the portal's width along z, so size is still given as width and
    // height.
    object->transform().SetLocalEulerAngles({0, 90, 0});
    auto* portal = object->AddComponent<Portal>();
    portal->size = size;
    return portal;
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
        // Thirteen points run from z -3.5 to about 5.5, with a bend that is widest halfway: t =
        // 0.5 gives x 0.8 and z 1 + 0.8 = 1.8. The height of 0.06 keeps the line clear of the
        // ground plane at 0.
        line->positions.emplace_back(-1.4f + 4.4f * t, 0.06f, -3.5f + 9 * t + std::sin(t * 3.1f) * 0.8f);
    }

    GameObject* fire = GameObject::Create("Fire");
    fire->transform().SetLocalPosition({-4.2f, 0.05f, 0.4f});
    // Turns the object's z axis straight up, so the particles rise.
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
    // The parent's z axis points up, so this puts the smoke 1.1 m above the flames.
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
    // Makes the grid roughly square: 1,000 renderers give 31 columns and 33 rows, the last holding
    // 8. The minimum of 1 keeps the row division valid.
    const int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(renderers))));
    for (int i = 0; i < renderers; ++i) {
        const int row = i / columns, column = i % columns;
        const Vector3 position(-columns * 0.9f + column * 1.8f, 0.5f, 2 + row * 1.8f);
        // The mesh changes with each step and the material after four; adding the row shifts the
        // material pattern from one row to the next. Yaw advances by 37 degrees, so neighbours
        // face different ways.
        MeshRenderer* renderer = Shape("Crowd", meshes[i % 4], materials[(i / 4 + row) % 4], position,
                                       Vector3(0.9f), {0, static_cast<float>(i * 37 % 360), 0});
        if (i % 4 == 3) renderer->materials.clear();  // the crate keeps its model materials
    }
    return AddCamera({0, 9, -10}, {0, 0, 25});
}

Camera* DemoScene::BuildTown() {
    auto* settings = GameObject::Create("Render Settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStart = 40;
    settings->fogEnd = 180;
    AddLight("Sun", Light::Type::Directional, {0, 10, 0}, {50, -30, 0}, {1, 0.95f, 0.88f, 1}, 1.1f);
    TownBuilder town;
    // The ground in 16 m tiles, as streets are laid: each tile is lit by the lamps near it only.
    const auto tile = Primitives::Plane(2);
    // Tile centres run from x -72 to 72 and z -12 to 132, so the ground covers x -80 to 80 and z
    // -20 to 140.
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            town.Piece(nullptr, tile, 0, {-72.f + 16.f * static_cast<float>(column), 0, -12.f + 16.f * static_cast<float>(row)},
                       {1.6f, 1, 1.6f});
    for (int i = 0; i < 8; ++i) {
        // Lamps alternate sides and stand 14 m apart along the street, from z 4 on the left to z
        // 102 on the right.
        const float side = i % 2 ? 5.f : -5.f, z = 4.f + static_cast<float>(i) * 14;
        Light* lamp = AddLight("Street Lamp", Light::Type::Point, {side, 3.6f, z}, {0, 0, 0}, {1, 0.75f, 0.45f, 1},
                               1.4f);
        lamp->range = 12;
        town.Piece(nullptr, town.cylinder_, 1, {side, 1.8f, z}, {0.15f, 1.8f, 0.15f});
        town.Piece(nullptr, town.sphere_, 2, {side, 3.7f, z}, {0.45f, 0.45f, 0.45f});
    }
    // A dozen houses, six a side, fronts to the street.
    for (int i = 0; i < 12; ++i) {
        const bool right = i % 2 == 1;
        // The integer division gives both houses of a pair the same z: 4 and 5 both stand at 46.
        // Houses are 12 m long and start 20 m apart, leaving gaps of 8 m.
        const float z = 6.f + static_cast<float>(i / 2) * 20;
        town.House({right ? 8.f : -18.f, 0, z}, {10, 3.2f, 12}, right, 4 + (i * 3) % 30);
    }
    // The first house on the right is furnished: a hall behind the front door and a back room
    // behind a shut inner door, parted by a wall at x = 13.
    const Vector3 hallCentre(10.5f, 1.6f, 12), backCentre(15.5f, 1.6f, 12);
    // These sizes follow house 1, whose corner is (8, 0, 6) and size 10 by 12: the hall covers x 8
    // to 13 and the back room 13 to 18. Moving that house means moving the rooms, inner walls and
    // portals too.
    GameObject* hall = AddRoom("Hall", hallCentre, {5, 3.2f, 12});
    GameObject* backRoom = AddRoom("Back Room", backCentre, {5, 3.2f, 12});
    // The two wall parts end at z 9.4 and start again at 10.4, and the third closes the gap above
    // 2.4 m. That leaves the 1 by 2.4 m opening which the inner door's portal fills.
    town.Piece(nullptr, town.box_, 9, {13, 1.6f, 7.7f}, {0.2f, 3.2f, 3.4f});
    town.Piece(nullptr, town.box_, 9, {13, 1.6f, 14.2f}, {0.2f, 3.2f, 7.6f});
    town.Piece(nullptr, town.box_, 9, {13, 2.8f, 9.9f}, {0.2f, 0.8f, 1});
    // Centred on the house's own door gap, z 11.3 to 12.7.
    AddPortal("Front Door", {8, 1.2f, 12}, {1.4f, 2.4f})->open = true;
    AddPortal("Inner Door", {13, 1.2f, 9.9f}, {1, 2.4f})->open = false;
    for (int i = 0; i < 120; ++i) {
        const Vector3 p(town.Random(8.5f, 17.5f), 0, town.Random(6.5f, 17.5f));
        const float size = town.Random(0.2f, 0.9f);
        const bool inHall = p.x < 12.8f;
        // Pieces are children of a room, so the world position is made relative to its centre. A
        // box of size 0.4 gets y 0.2 + 0.1 - 1.6 = -1.3, which is 0.3 in the world, with its base
        // on the floor at 0.1.
        const Vector3 local = Vector3(p.x, size / 2 + 0.1f, p.z) - (inHall ? hallCentre : backCentre);
        town.Piece(inHall ? hall : backRoom, i % 5 ? town.box_ : town.cylinder_, 20 + i % 8, local, Vector3(size),
                   town.Random(0, 360))
            ->cullDistance = 30;
    }
    // Fences along both pavements.
    for (int i = 0; i < 300; ++i) {
        // Pairs share a z, so there are 150 posts a side, 0.8 m apart, ending at z 119.2.
        const float side = i % 2 ? 6.5f : -6.5f, z = static_cast<float>(i / 2) * 0.8f;
        town.Piece(nullptr, town.box_, 3, {side, 0.5f, z}, {0.08f, 1, 0.08f})->cullDistance = 60;
    }
    // Trees behind the houses, and props over the whole town until 5,000 renderers.
    for (int i = 0; i < 120; ++i) {
        // Houses end 18 m from the middle of the street, so trees from 22 m outwards stand clear
        // of them.
        const float x = (i % 2 ? 1.f : -1.f) * town.Random(22, 40), z = town.Random(0, 130);
        town.Piece(nullptr, town.cylinder_, 5, {x, 1.5f, z}, {0.4f, 1.5f, 0.4f});
        // The trunk reaches y 3 and even the smallest crown hangs down to 2.75, so the two overlap
        // without a gap.
        MeshRenderer* crown = town.Piece(nullptr, town.sphere_, 6 + i % 3, {x, 4, z}, Vector3(town.Random(2.5f, 4)));
        crown->lodMesh = Asset<Mesh>(town.coarseSphere_);
        crown->lodDistance = 35;
    }
    // The stages above place 875 pieces, so this loop adds 4,125. Draws rejected for the road
    // place nothing and are not counted; the loop simply draws again.
    while (town.count() < 5000) {
        const int kind = static_cast<int>(town.Next() % 40);
        const Vector3 p(town.Random(-45, 45), 0, town.Random(-10, 140));
        if (std::abs(p.x) < 4.5f) continue;  // keep the road clear
        // Also sets the cull distance below, 60 + 60 * size: a 0.3 m prop goes at 78 m, a 1 m prop
        // at 120 m.
        const float size = town.Random(0.3f, 1.1f);
        // Of 40 equally likely kinds, 30 are boxes, 9 are cylinders and 1 is a sphere.
        const auto& mesh = kind < 30 ? town.box_ : kind < 39 ? town.cylinder_ : town.sphere_;
        // Small things drop out sooner: at 80 m a 30 cm box is a few pixels in the fog.
        town.Piece(nullptr, mesh, static_cast<int>(town.Next() % 40), {p.x, size / 2, p.z}, Vector3(size),
                   town.Random(0, 360))
            ->cullDistance = 60 + size * 60;
    }
    // Stands in the street at about eye height, just before the first houses, and looks down its
    // length.
    return AddCamera({0, 1.7f, -4}, {0, 1.4f, 40});
}

}  // namespace platform

// The component side of rendering, with no window and no GL context.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include "platform/data/SceneReader.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Checks rendering components and assets through their public state: geometry, materials, models,
// particles, lines, cameras and the lists of live components. Tests on the AssetsFolder fixture
// write small files to a temporary folder that stands in for the assets, then load them and look
// at the result and the captured log. Tests that create objects first make a local Engine, and
// time moves only when they call Simulate() or StepFrames(). The asset path and AssetDatabase are
// shared by the whole process, so whichever test changes them puts them back.
class AssetsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("hm_render_assets_" + std::to_string(::getpid()));
        fs::create_directories(root / "material");
        fs::create_directories(root / "models");
        Paths::SetStreamingAssetsPath(root);
        // Drops whatever earlier tests loaded, so that paths are looked up afresh in this folder.
        AssetDatabase::Clear();
    }
    void TearDown() override {
        AssetDatabase::Clear();
        Paths::SetStreamingAssetsPath({});
        fs::remove_all(root);
    }
    // The folder must already exist, because a stream does not create it; SetUp() makes only
    // material and models. The temporary stream closes the file before the call returns.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }

    fs::path root;
};

TEST(Primitives, FaceOutwardWithUvsInsideTheUnitSquare) {
    // Sizes are full extents, not half: the cylinder and capsule are 2 high. Plane has no height
    // and Quad no depth, which the facing check below uses to tell the flat shapes.
    const struct {
        const char* name;
        Vector3 size;
    } cases[] = {{"Box", {1, 1, 1}},     {"Sphere", {1, 1, 1}},  {"Cylinder", {1, 2, 1}},
                 {"Capsule", {1, 2, 1}}, {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = Primitives::ByName(c.name);
        ASSERT_TRUE(mesh);
        const Vector3 size = mesh->bounds().max - mesh->bounds().min;
        EXPECT_NEAR(glm::length(size - c.size), 0, 1e-4f);
        EXPECT_NEAR(glm::length(mesh->bounds().center()), 0, 1e-4f);
        int inward = 0;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            const Vector3 a = mesh->positions[mesh->indices[i]];
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise in a right-handed view, so its sign shows the winding, and its
            // length is zero for a triangle without area.
            const Vector3 face = glm::cross(mesh->positions[mesh->indices[i + 1]] - a,
                                            mesh->positions[mesh->indices[i + 2]] - a);
            if (glm::length(face) < 1e-7f) continue;  // the poles' slivers
            // Closed shapes: fronts point away from the centre; flat ones along their normal.
            const Vector3 centre =
                (a + mesh->positions[mesh->indices[i + 1]] + mesh->positions[mesh->indices[i + 2]]) / 3.f;
            // The closed shapes are centred on the origin, so the middle of a triangle, taken as a
            // vector, points outwards. On a flat shape that vector lies in the surface and its dot
            // product would be 0, so the stored normal is used.
            const Vector3 out = c.size.y == 0 || c.size.z == 0 ? mesh->normals[mesh->indices[i]] : centre;
            // Adds 1 for a triangle facing the wrong way; a right angle counts as wrong too.
            inward += glm::dot(face, out) <= 0;
        }
        EXPECT_EQ(inward, 0);
        for (const Vector2& uv : mesh->uvs) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1 + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1 + 1e-5f);
        }
    }
    EXPECT_EQ(Primitives::ByName("Box"), Primitives::ByName("Box")) << "built-in meshes are shared";
    EXPECT_FALSE(Primitives::ByName("Teapot"));
}

TEST_F(AssetsFolder, MaterialReadsItsFieldsAndNamesTheFileWhenBroken) {
    Write("material/good.json",
          R"({"shader": "Unlit", "mode": "Cutout", "color": [1, 0.5, 0], "cutoff": 0.3,
              "texture": "textures/none.png", "floats": {"_FOV": 45}})");
    Write("material/bad_mode.json", R"({"mode": "Glowing"})");
    Write("material/not_json.json", "{ nope");
    // The capture has to exist before the assets load, or their messages would be missed.
    LogCapture log;
    const Asset<Material> good("material/good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->shader, Material::Shader::Unlit);
    EXPECT_EQ(good->mode, Material::Mode::Cutout);
    // The file gives three numbers, and alpha is filled in as 1.
    EXPECT_EQ(good->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(good->cutoff, 0.3f);
    EXPECT_FLOAT_EQ(good->fieldOfView(), 45);
    EXPECT_EQ(good->texture, Texture::Placeholder()) << "a missing texture shows the checker";
    EXPECT_TRUE(log.Contains("textures/none.png"));

    // These three fail in different ways: a mode that doesn't exist, text that isn't JSON, and a
    // file that was never written. Each one must name its path with the .json added.
    for (const char* broken : {"material/bad_mode", "material/not_json", "material/absent"}) {
        SCOPED_TRACE(broken);
        const Asset<Material> material(broken);
        EXPECT_FALSE(material);
        EXPECT_TRUE(log.Contains(std::string(broken) + ".json"));
    }
    EXPECT_TRUE(log.Contains("\"mode\" must be one of Opaque Cutout Transparent Additive"));

    Engine engine;
    auto* renderer = GameObject::Create("r")->AddComponent<MeshRenderer>();
    renderer->materials.emplace_back("material/not_json");
    // sharedMaterial() returns a reference, so a renderer whose material failed to load needs
    // something to return: the placeholder.
    EXPECT_EQ(&renderer->sharedMaterial(), Material::Placeholder().get());
}

TEST_F(AssetsFolder, ReferencesThatLeaveTheAssetsFolderAreRefused) {
    const fs::path outside = root.parent_path() / ("hm_outside_" + std::to_string(::getpid()) + ".png");
    // A real image is put beside the assets folder. It could be read if the path were followed, so
    // getting the placeholder shows that the path was refused and not that the file was absent.
    fs::copy_file(HM_SOURCE_DIR "/assets/ui/circle.png", outside, fs::copy_options::overwrite_existing);
    const std::string climbing = "../" + outside.filename().string();
    Write("material/climbs.json", R"({"texture": ")" + climbing + R"("})");
    LogCapture log;
    const Asset<Material> material("material/climbs");
    // Only the texture is refused; the material around it still loads.
    ASSERT_TRUE(material);
    EXPECT_EQ(material->texture, Texture::Placeholder()) << "the image outside is not read";
    EXPECT_TRUE(log.Contains("climbs out of its folder"));

    // The same file is named in three ways: by climbing, by absolute path and by file URI.
    for (const std::string& reference : {climbing, outside.string(), "file://" + outside.string()}) {
        std::string error;
        EXPECT_EQ(Texture::LoadAsset(reference, error), nullptr) << reference;
        // The wording is checked here, straight after the texture call, because the next two calls
        // are given the same string.
        EXPECT_NE(error.find("is refused"), std::string::npos) << error;
        EXPECT_EQ(Material::LoadAsset(reference, error), nullptr) << reference;
        EXPECT_EQ(Model::LoadAsset(reference, error), nullptr) << reference;
    }
    // This file lies outside root, so TearDown() would not remove it.
    fs::remove(outside);
}

TEST_F(AssetsFolder, ScenesNameBuiltInMeshes) {
    fs::create_directories(root / "scenes");
    Write("scenes/Builtin.json", R"({"objects": [{"name": "Crate", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "builtin/Box"}}]}]})");
    Engine engine;
    std::vector<GameObject*> roots;
    std::string error;
    // The scene is asked for by its bare name, though it was written as scenes/Builtin.json.
    ASSERT_TRUE(SceneReader::ReadFile("Builtin", engine.activeScene(), roots, error)) << error;
    auto* renderer = roots.at(0)->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    // Comparing pointers shows that the scene got the shared built-in mesh and not an equal copy.
    EXPECT_EQ(renderer->mesh.get(), Primitives::ByName("Box").get());
}

TEST(Material, CopiesAreIndependentAndKeepNamedProperties) {
    Material original;
    original.SetFloat("_FOV", 60);
    original.SetColor("_Color", {0, 1, 0, 1});
    original.SetFloat("_LineTransparency", 1);
    Material copy = original;
    copy.SetFloat("_FOV", 30);
    EXPECT_NE(copy.id(), original.id());
    EXPECT_FLOAT_EQ(original.GetFloat("_FOV"), 60);
    EXPECT_FLOAT_EQ(copy.GetFloat("_FOV"), 30);
    EXPECT_FLOAT_EQ(copy.fieldOfView(), 30);
    EXPECT_FLOAT_EQ(copy.GetFloat("_LineTransparency"), 1);
    EXPECT_EQ(copy.GetColor("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(copy.HasProperty("_LineTransparency"));
    EXPECT_FALSE(copy.HasProperty("_Unknown"));
    // Copying and assigning treat the id differently: a copy-constructed material gets a new one,
    // while assignment replaces the contents and leaves the id alone.
    const uint32_t id = copy.id();
    copy = original;
    EXPECT_EQ(copy.id(), id) << "assignment keeps the material's identity";
}

TEST(MeshRendererMaterial, OwnCopyLeavesTheSharedMaterialAlone) {
    Engine engine;
    const auto shared = Material::Create({1, 1, 1, 1});
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first call gives this renderer its own material and later calls return the same one, so
    // the reference stays good for the edit below.
    Material& own = a->material();
    own.color = {1, 0, 0, 1};
    EXPECT_EQ(&a->material(), &own) << "made once";
    EXPECT_EQ(shared->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(&b->sharedMaterial(), shared.get());
}

TEST(FixtureModel, LoadsMeshesMaterialsAndNodesInTheEngineFrame) {
    // This test reads the real assets of the source tree and has no fixture, so it clears the
    // database and resets the path itself at the end.
    Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
    AssetDatabase::Clear();
    const Asset<Model> model("models/fixture_crate.gltf");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshes.size(), 2u);
    const Mesh& crate = *model->meshes[0];
    EXPECT_EQ(crate.name, "Crate");
    ASSERT_EQ(crate.subMeshes.size(), 2u);
    ASSERT_EQ(crate.defaultMaterials.size(), 2u);
    EXPECT_EQ(crate.defaultMaterials[0]->name, "CrateWood");
    ASSERT_TRUE(crate.defaultMaterials[0]->texture);
    EXPECT_EQ(crate.defaultMaterials[0]->texture->width(), 128);
    EXPECT_EQ(crate.defaultMaterials[1]->name, "CrateMetal");
    EXPECT_NEAR(crate.bounds().max.y, 0.94f, 1e-4f);
    for (size_t i = 0; i < crate.indices.size(); i += 3) {
        const Vector3 a = crate.positions[crate.indices[i]];
        // Mirroring one axis reverses the winding of a triangle, so the corner order must be
        // swapped as well for the face to agree with its normals.
        const Vector3 face =
            glm::cross(crate.positions[crate.indices[i + 1]] - a, crate.positions[crate.indices[i + 2]] - a);
        ASSERT_GT(glm::dot(face, crate.normals[crate.indices[i]]), 0)
            << "fronts still face out after mirroring";
    }
    ASSERT_EQ(model->nodes.size(), 2u);
    EXPECT_EQ(model->nodes[1].name, "Lid");
    EXPECT_EQ(model->nodes[1].parent, 0);
    EXPECT_NEAR(model->nodes[1].position.y, 0.95f, 1e-5f);
    // glTF's +4 degrees about y turns the other way once x is mirrored.
    EXPECT_NEAR(math::EulerAngles(model->nodes[1].rotation).y, 356, 0.01f);

    Engine engine;
    GameObject* root = model->Instantiate();
    // The path starts below the returned object, so Instantiate() puts a root of its own above the
    // model's top node.
    GameObject* lid = root->Find("Crate/Lid");
    ASSERT_TRUE(lid);
    EXPECT_EQ(lid->GetComponent<MeshRenderer>()->sharedMesh(), model->meshes[1].get());
    // Index 1 asks for the material of the second submesh, which comes from the mesh's defaults.
    EXPECT_EQ(&root->Find("Crate")->GetComponent<MeshRenderer>()->sharedMaterial(1),
              crate.defaultMaterials[1].get());
    // The part after # picks one mesh out of the model by name. It is the same object that the
    // loaded model holds, not a second import.
    const Asset<Mesh> byName("models/fixture_crate.gltf#Lid");
    EXPECT_EQ(byName.get(), model->meshes[1].get());
    AssetDatabase::Clear();
    Paths::SetStreamingAssetsPath({});
}

TEST_F(AssetsFolder, BrokenModelBecomesAMagentaBoxAndNamesTheFile) {
    Write("models/broken.gltf",
          R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes": {"POSITION": 7}}]}]})");
    LogCapture log;
    Engine engine;
    // Spawn() still returns an object when loading fails. Here the mesh asks for accessor 7 and
    // the file has no accessors.
    GameObject* object = Model::Spawn("models/broken.gltf");
    auto* renderer = object->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(&renderer->sharedMaterial(), Material::Placeholder().get());
    EXPECT_TRUE(log.Contains((root / "models/broken.gltf").string()));
}

TEST(ParticleSystem, EmitsByRateAndBurstsAndRetiresOldParticles) {
    Engine engine;
    auto* system = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // Keeps the system idle until Play(), so that the times below count from there.
    system->playOnAwake = false;
    system->rateOverTime = 10;
    system->bursts = {{0.5f, 20}};
    // Equal ends of the range give each particle a lifetime of exactly one second.
    system->startLifetime = {1, 1};
    system->duration = 2;
    system->looping = false;
    system->Play();
    system->Simulate(0.25f);
    // 0.25 s at 10 per second is 2.5 particles: two are born and the half is carried over. The
    // next half second brings the total to 7.5, hence five more.
    EXPECT_EQ(system->particleCount(), 2);  // 10 per second
    system->Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), 2 + 5 + 20);  // the burst at 0.5 s
    system->Simulate(0.5f);
    // The first two have lived their second; five more were born.
    EXPECT_EQ(system->particleCount(), 5 + 20 + 5);
    // The clock goes from 1.25 to 2.25 s, past the duration of 2. Emission has ended, but
    // particles born late are still alive.
    system->Simulate(1.0f);
    EXPECT_FALSE(system->isEmitting()) << "a one-shot cycle ends after its duration";
    system->Simulate(1.1f);
    EXPECT_EQ(system->particleCount(), 0);
    // The system counts as playing until its last particle is gone; 1.1 s is longer than any of
    // them can still live.
    EXPECT_FALSE(system->isPlaying());
}

TEST(ParticleSystem, MovesWithSpeedAndGravityAndStopsAtItsCap) {
    Engine engine;
    GameObject* object = GameObject::Create("fx");
    // Particles leave along the object's forward axis, and a pitch of -90 degrees turns that
    // straight up.
    object->transform().SetLocalEulerAngles({-90, 0, 0});  // emit upwards
    auto* system = object->AddComponent<ParticleSystem>();
    system->simulationSpace = ParticleSystem::Space::World;
    // With no angle and no radius, particles start at one point and go in one direction, so the
    // result can be worked out exactly.
    system->shapeAngle = 0;
    system->shapeRadius = 0;
    system->startSpeed = {10, 10};
    system->gravityModifier = 1;
    system->rateOverTime = 0;
    system->maxParticles = 3;
    // Two of the five are dropped because the cap is 3. With the rate at 0, nothing else is born.
    system->Emit(5);
    ASSERT_EQ(system->particleCount(), 3);
    for (int i = 0; i < 10; ++i) system->Simulate(0.1f);
    // Up at 10 m/s against 9.81 m/s² for a second (stepped): about 10 - 9.81 / 2 metres.
    EXPECT_NEAR(system->particles()[0].position.y, 10 - 9.81f * 0.55f, 0.05f);
    EXPECT_NEAR(system->particles()[0].velocity.y, 10 - 9.81f, 1e-3f);
}

TEST(LineRenderer, PointsFollowTheObjectUnlessInWorldSpace) {
    Engine engine;
    GameObject* object = GameObject::Create("line");
    object->transform().SetLocalPosition({0, 0, 5});
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    // World space is the default, so the object's offset of 5 along z is ignored until it is
    // switched off.
    EXPECT_EQ(line->WorldPosition(1), Vector3(1, 0, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPosition(1), Vector3(1, 0, 5));
    line->SetPositionCount(0);
    EXPECT_EQ(line->positionCount(), 0);
    // An index past the end gives zero instead of reading outside the list.
    EXPECT_EQ(line->GetPosition(3), Vector3(0));
}

TEST(Camera, ProjectsAndCastsRaysThroughTheSamePixels) {
    Engine engine;
    GameObject* object = GameObject::Create("cam");
    object->transform().SetLocalPosition({1, 2, 3});
    object->transform().SetLocalEulerAngles({10, 30, 0});
    auto* camera = object->AddComponent<Camera>();
    const Vector3 ahead = object->transform().position() + object->transform().forward() * 10.f;
    const Vector3 centre = camera->WorldToScreenPoint(ahead);
    // With no window the screen counts as 1280x720, so a point straight ahead lands at 640, 360.
    // The z value is the distance in front of the camera.
    EXPECT_NEAR(centre.x, 640, 0.01f);
    EXPECT_NEAR(centre.y, 360, 0.01f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    const Vector3 right = camera->WorldToScreenPoint(ahead + object->transform().right());
    EXPECT_GT(right.x, 640) << "the engine's right is the screen's right";
    const Vector3 up = camera->WorldToScreenPoint(ahead + object->transform().up());
    // Screen y grows upwards, so a point above the centre has the larger value.
    EXPECT_GT(up.y, 360);
    Vector3 origin, direction;
    camera->ScreenPointToRay({right.x, right.y}, origin, direction);
    // Takes the direction from the ray's own origin, which need not be the camera's position. The
    // limit below allows about a quarter of a degree.
    const Vector3 toPoint = glm::normalize(ahead + object->transform().right() - origin);
    EXPECT_GT(glm::dot(direction, toPoint), 0.99999f);
}

TEST(Camera, MainIsTheTaggedOneElseTheFirstDrawn) {
    Engine engine;
    auto* late = GameObject::Create("late")->AddComponent<Camera>();
    late->depth = 2;
    auto* early = GameObject::Create("early")->AddComponent<Camera>();
    early->depth = -1;
    // The lower depth wins, although the other camera was created first.
    EXPECT_EQ(Camera::main(), early);
    late->gameObject().SetTag("MainCamera");
    // The tag outranks depth, but only while the camera is enabled, as the next step shows.
    EXPECT_EQ(Camera::main(), late);
    late->SetEnabled(false);
    EXPECT_EQ(Camera::main(), early);
}

TEST(NullRenderer, RunsScenesWithoutAWindowAndKeepsLiveListsCurrent) {
    Engine engine;
    RenderSystem render;
    engine.AddSystem(render);
    GameObject* object = GameObject::Create("thing");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh.SetPath("builtin/Sphere");
    object->AddComponent<Light>();
    object->AddComponent<ParticleSystem>();
    // Thirty frames make half a second, long enough for a particle system with default settings to
    // start by itself and emit.
    engine.StepFrames(30, 1.f / 60);
    EXPECT_FALSE(render.hasBackend());
    EXPECT_EQ(render.stats().drawCalls, 0);
    EXPECT_EQ(render.TextureHandle(*Texture::White()), nullptr);
    EXPECT_EQ(MeshRenderer::all().size(), 1u);
    EXPECT_GT(object->GetComponent<ParticleSystem>()->particleCount(), 0) << "particles simulate headless";
    // Deactivating the object takes its components off the live lists at once, with no further
    // frame.
    object->SetActive(false);
    EXPECT_TRUE(MeshRenderer::all().empty());
    EXPECT_TRUE(Light::all().empty());
    // Locals are destroyed in reverse order, so render goes before engine. It must be taken out
    // first, or the engine would be left holding a system that no longer exists.
    engine.RemoveSystem(render);
}

TEST(Registry, RenderComponentsAreCreatableByName) {
    for (const char* type :
         {"Camera", "MeshRenderer", "Light", "LineRenderer", "ParticleSystem", "RenderSettings"}) {
        SCOPED_TRACE(type);
        // A component can be made from its name alone, with no engine or object around it, and
        // must report that same name back.
        const auto component = TypeRegistry::Create(type);
        ASSERT_TRUE(component);
        EXPECT_STREQ(component->TypeName(), type);
    }
}

}  // namespace

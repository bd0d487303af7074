/*
 * Draws small scenes into a real window and judges them by reading pixels back and by the
 * renderer's own counters. The first fixture looks at the ready-made demo scene; the second builds
 * its scene from single cameras and boxes with flat colours, so that the expected pixel can be
 * told in advance. Tests set the scene up, call Frames to have it drawn, and only then sample.
 * World points are turned into pixels through the camera instead of being written down, wherever
 * the scene's layout allows. Colour checks compare channels or use wide limits, because lighting
 * and filtering shift exact values.
 */
#include <SDL2/SDL.h>
#include <glm/geometric.hpp>

#include <filesystem>

#include "platform/core/LogCapture.h"
#include "platform/core/Transform.h"
#include "platform/render/AppPause.h"
#include "platform/render/Camera.h"
#include "platform/render/DemoScene.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace {

using namespace platform;
using render_test::Pixel;

class FixtureSceneTest : public render_test::WindowFixture {
protected:
    Pixel Project(const Camera& camera, const Vector3& world) const {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        // The camera's screen coordinates and At share one origin, with y counting upwards, so no
        // flip is needed.
        return At(screen.x, screen.y);
    }
    // Looks through root objects only and gives null when there is no match. Callers use the
    // result directly, so a renamed object in the demo scene would crash the test and not merely
    // fail it.
    GameObject* Find(const char* name) {
        for (const auto& root : engine.activeScene().roots())
            if (root->name() == name) return root.get();
        return nullptr;
    }
};

TEST_F(FixtureSceneTest, ShowsLitShadowedColouredGroundWithTheLine) {
    Camera* camera = DemoScene::BuildFixture();
    Frames(30);
    if (const char* keep = std::getenv("HM_KEEP_SCREENSHOT")) {
        std::string error;
        ASSERT_TRUE(window->SaveScreenshot(keep, error)) << error;
    }
    // Where the blue box's top centre throws its shadow, against open ground in the sun.
    const Transform& sun = Find("Sun")->transform();
    const Vector3 top = Find("Blue Box")->transform().position() + Vector3(0, 0.9f, 0);
    // Follows the sunbeam from the box's top down to y = 0. The ray drops -forward.y per unit, so
    // from a height of 1.6 with forward.y = -0.8 it takes 2 units. The sun must point downwards
    // for this to hold.
    const Vector3 shadowPoint = top + sun.forward() * (top.y / -sun.forward().y);
    const Pixel shadowed = Project(*camera, shadowPoint);
    // Same x on the open ground at z = 1, so the two samples differ mainly in whether the sun
    // reaches them.
    const Pixel lit = Project(*camera, {shadowPoint.x, 0, 1.0f});
    EXPECT_LT(shadowed.brightness(), lit.brightness() * 0.7)
        << "shadow " << shadowed.brightness() << " lit " << lit.brightness();
    EXPECT_GT(lit.g, lit.b) << "sunlit grass is green";

    const Pixel red = Project(*camera, Find("Red Box")->transform().position());
    EXPECT_GT(red.r, 2 * red.g);
    EXPECT_GT(red.r, 2 * red.b);

    // Positions count from zero, so this is the line's fourth point.
    const Pixel line = Project(*camera, Find("Guide Line")->GetComponent<LineRenderer>()->GetPosition(3));
    EXPECT_GT(line.b, line.r + 80) << "the guide line is cyan";
    EXPECT_GT(line.g, line.r + 60);

    // Ten rows below the top edge of the 360-row window.
    const Pixel sky = At(320, 350);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue at the top";

    // The limits are loose minimums: they catch a part that is not drawn at all, without breaking
    // when the demo scene changes a little.
    const RenderStats& stats = engine.GetSystem<RenderSystem>()->stats();
    EXPECT_GT(stats.drawCalls, 5);
    EXPECT_GT(stats.triangles, 1000);
    EXPECT_GT(stats.particles, 10);
}

TEST_F(FixtureSceneTest, WritesTheFrameAsAPng) {
    DemoScene::BuildFixture();
    Frames(2);
    const auto path = std::filesystem::temp_directory_path() / "hm_render_screenshot_test.png";
    std::string error;
    ASSERT_TRUE(window->SaveScreenshot(path.string(), error)) << error;
    std::string readError;
    // Reading the file back shows that it holds a whole picture of the window's size, not just
    // that a file was written.
    const auto image = Texture::LoadFile(path.string(), readError);
    ASSERT_TRUE(image) << readError;
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 360);
    std::filesystem::remove(path);
}

class SceneTest : public render_test::WindowFixture {
protected:
    // A mask of -1 has all bits set and so shows all layers. Cameras with a higher depth draw
    // later, over the others.
    Camera* AddCamera(Vector3 position, int mask = -1, float depth = 0) {
        GameObject* object = GameObject::Create("Camera");
        object->transform().SetLocalPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        camera->cullingMask = mask;
        camera->depth = depth;
        return camera;
    }
    MeshRenderer* AddBox(Vector3 position, std::shared_ptr<Material> material, int layer = 0,
                         float size = 1) {
        GameObject* object = GameObject::Create("Box");
        object->SetLayer(layer);
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalScale(Vector3(size));
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(Primitives::ByName("Box"));
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
    // Unlit shows the colour as given, so tests can expect near pure channel values without
    // placing a light.
    static std::shared_ptr<Material> Flat(Color colour) {
        return Material::Create(colour, Material::Shader::Unlit);
    }
};

TEST_F(SceneTest, MissingModelAndBrokenMaterialShowMagentaAndNameTheFile) {
    LogCapture log;
    AddCamera({0, 0, -5});
    GameObject* object = GameObject::Create("Broken");
    object->transform().SetLocalPosition({-1, 0, 0});
    // The path names a file that does not exist. It must come after the LogCapture is set up, so
    // that the message about it is caught.
    object->AddComponent<MeshRenderer>()->mesh.SetPath("models/no_such_model.gltf");
    MeshRenderer* box = AddBox({1, 0, 0}, nullptr);
    box->materials.clear();
    box->materials.emplace_back("material/no_such_material");
    Frames(1);
    // The checker of the placeholder: some pixels of each object are magenta.
    for (float centre : {320.f - 69, 320.f + 69}) {
        int magenta = 0;
        // The 21 samples span 41 pixels around each object. With a 60 degree lens, x = 1 on a face
        // 4.5 away lies 180 / tan(30) / 4.5, or about 69 pixels, from the middle column.
        for (float x = centre - 20; x <= centre + 20; x += 2) {
            const Pixel p = At(x, 180);
            magenta += p.r > 200 && p.g < 40 && p.b > 200;
        }
        EXPECT_GT(magenta, 3) << "around x " << centre;
    }
    EXPECT_TRUE(log.Contains("no_such_model.gltf"));
    // The material was named without an extension, and the message must show the file name that
    // was looked for.
    EXPECT_TRUE(log.Contains("no_such_material.json"));
}

TEST_F(SceneTest, EquipmentCameraDrawsItsLayerOverTheWorldWithItsOwnLens) {
    constexpr int kEquipmentLayer = 8;
    // The inverted bit hides the equipment layer from the world camera, so the held box can reach
    // the screen only through the second one.
    AddCamera({0, 0, -5}, ~(1 << kEquipmentLayer));
    Camera* equipment = AddCamera({0, 0, -5}, 1 << kEquipmentLayer, 1);
    // Clearing depth alone keeps the world's picture but forgets how near it was. Without that,
    // the wall, which spans z -1.5 to 1.5, would cover the box at z = 2.
    equipment->clearFlags = Camera::ClearFlags::Depth;
    equipment->fieldOfView = 40;
    AddBox({0, 0, 0}, Flat({0, 0, 1, 1}), 0, 3);  // a wall in front of it
    MeshRenderer* held = AddBox({0, 0, 2}, Flat({1, 0, 0, 1}), kEquipmentLayer, 0.5f);  // behind the wall
    Frames(1);
    const Pixel centre = At(320, 180);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 40);
    // Half the field of view on the material makes the held box look about twice as big.
    const auto width = [&] {
        int red = 0;
        for (int x = 0; x < 640; ++x) red += At(static_cast<float>(x), 180).r > 200;
        return red;
    };
    const int before = width();
    held->material().SetFloat("_FOV", 20);
    Frames(1);
    // Size on screen goes with 1 / tan of half the angle: tan(20) / tan(10) is about 2.06, within
    // the allowed 0.3 either way.
    EXPECT_NEAR(width(), before * 2, before * 0.3);
}

TEST_F(SceneTest, SaturationDrainsColourAndBlurSoftensEdges) {
    Camera* camera = AddCamera({0, 0, -5});
    AddBox({-1.5f, 0, 0}, Flat({1, 0, 0, 1}), 0, 2);
    AddBox({1.5f, 0, 0}, Flat({1, 1, 1, 1}), 0, 2);
    auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    Frames(1);
    // The white box's left side shows from its back edge on: black to the left, white to the right.
    const float edge = camera->WorldToScreenPoint({0.5f, 0, 1}).x;
    const float outside = edge - 3, inside = edge + 3;
    const Pixel sharpOutside = At(outside, 180), sharpInside = At(inside, 180);
    settings->saturation = -100;
    Frames(1);
    const Pixel grey = At(camera->WorldToScreenPoint({-1.5f, 0, -1}).x, 180);
    EXPECT_NEAR(grey.r, grey.g, 6);
    EXPECT_NEAR(grey.g, grey.b, 6);
    // Colour goes back to normal first, so the next picture differs from the sharp one by the blur
    // alone.
    settings->saturation = 0;
    camera->blur = true;
    Frames(1);
    const Pixel blurredOutside = At(outside, 180), blurredInside = At(inside, 180);
    // Brightness is the sum of the three channels, so white comes near 765.
    EXPECT_LT(sharpOutside.brightness(), 10);
    EXPECT_GT(sharpInside.brightness(), 740);
    EXPECT_GT(blurredOutside.brightness(), sharpOutside.brightness() + 40);
    EXPECT_LT(blurredInside.brightness(), sharpInside.brightness() - 40);
}

TEST_F(SceneTest, CameraRendersIntoATextureThatASurfaceShows) {
    auto target = std::make_shared<RenderTexture>(64, 64);
    // A hundred units aside, this camera sees only its green background. Its depth of 0 puts it
    // before the main camera at 1, so the texture is filled before the box shows it.
    Camera* mirror = AddCamera({100, 0, -5});
    mirror->targetTexture = Asset<RenderTexture>(target);
    mirror->backgroundColor = {0, 1, 0, 1};
    AddCamera({0, 0, -5}, -1, 1);
    // White leaves the texture's colours unchanged.
    auto screen = Flat({1, 1, 1, 1});
    screen->texture = target;
    AddBox({0, 0, 0}, screen, 0, 2);
    Frames(2);
    const Pixel p = At(320, 180);
    EXPECT_GT(p.g, 200);
    EXPECT_LT(p.r, 40);
}

TEST_F(SceneTest, SameMaterialAndMeshDrawInOneInstancedCall) {
    AddCamera({0, 0, -30});
    const auto material = Flat({1, 1, 1, 1});
    // A ten by ten grid centred on the view: i % 10 is the column, and the whole-number division i
    // / 10 is the row.
    for (int i = 0; i < 100; ++i) AddBox({(i % 10) - 4.5f, (i / 10) - 4.5f, 0}, material, 0, 0.5f);
    Frames(1);
    const RenderStats& stats = engine.GetSystem<RenderSystem>()->stats();
    EXPECT_EQ(stats.visibleRenderers, 100);
    EXPECT_LE(stats.drawCalls, 3);  // the boxes, and the copy to the screen
    // A box has six faces of two triangles each.
    EXPECT_EQ(stats.triangles, 100 * 12);
}

TEST_F(SceneTest, FocusLossAndReturnPauseAndTellTheGame) {
    std::vector<bool> heard;
    const int id = AppPause::AddListener([&](bool paused) { heard.push_back(paused); });
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        // The event has to carry this window's id to count as its own.
        event.window.windowID = SDL_GetWindowID(window->window().sdl());
        SDL_PushEvent(&event);
        window->PumpEvents();
        EXPECT_EQ(window->paused(), kind == SDL_WINDOWEVENT_FOCUS_LOST);
    }
    // The listener holds a reference to the local list, so it must be removed before the test
    // returns.
    AppPause::RemoveListener(id);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace

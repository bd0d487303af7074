// What a frame costs the renderer beyond the pixels: the heap, and the objects it draws or leaves out.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DemoScene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Portal.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Room.h"
#include "platform/render/Texture.h"
#include "tests/support/AllocationCounter.h"


namespace {

using namespace platform;

// Shared scene helpers for measuring the renderer. SetUp and TearDown wrap those of the window
// fixture, so the preferences in force while the window lives are the test's own.
class FrameCostTest : public render_test::WindowFixture {
public:
    // Quality choices go to preferences of the test's own.
    void SetUp() override {
        // The order matters: the directory must exist, the path must point to it and the
        // preferences must be read again before the window opens, or it would start with the
        // user's quality settings.
        std::filesystem::create_directories(dataDir_);
        Paths::SetPersistentDataPath(dataDir_);
        Preferences::Reload();
        WindowFixture::SetUp();
    }
    void TearDown() override {
        // Undone in reverse: the window closes while the test's preferences still apply, and the
        // directory goes last, once nothing points to it.
        WindowFixture::TearDown();
        Paths::SetPersistentDataPath({});
        Preferences::Reload();
        std::filesystem::remove_all(dataDir_);
    }

    // Public because BuildTwoRoomHouse, a free function, uses it too. Each shape gets a new
    // material, so shapes share one only where a test sets it.
    MeshRenderer* Shape(const char* mesh, Vector3 position) {
        GameObject* object = GameObject::Create(mesh);
        object->transform().SetLocalPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(Primitives::ByName(mesh));
        renderer->SetSharedMaterial(Material::Create({0.7f, 0.7f, 0.7f, 1}));
        return renderer;
    }

protected:
    void ExpectRedLeftBlueRight(const Camera& camera) {
        // The two points are the centres of the near faces of unit boxes at (-1, 1, 6) and (1, 1,
        // 6), so callers must place their boxes there.
        const Vector3 left = camera.WorldToScreenPoint({-1, 1, 5.5f}),
                      right = camera.WorldToScreenPoint({1, 1, 5.5f});
        const render_test::Pixel a = At(left.x, left.y), b = At(right.x, right.y);
        EXPECT_GT(a.r, 200);
        EXPECT_LT(a.b, 40);
        EXPECT_GT(b.b, 200);
        EXPECT_LT(b.r, 40);
    }
    // The process id keeps test processes running side by side out of each other's directory.
    const std::filesystem::path dataDir_ =
        std::filesystem::temp_directory_path() / ("hm-frame-cost-" + std::to_string(getpid()));
    Camera* LookAlongZ() {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetLocalPosition({0, 1, 0});
        return eye->AddComponent<Camera>();
    }
    // C++ allocations of drawing `frames` pictures of the scene as it stands (the GL driver's own
    // mallocs are not ours to count).
    long AllocationsOfDrawing(int frames) {
        const long before = AllocationCounter::Count();
        // Calls EndFrame directly, so the count covers drawing alone and the scene does not move
        // on between pictures.
        for (int i = 0; i < frames; ++i) window->renderSystem().EndFrame();
        return AllocationCounter::Count() - before;
    }
};

TEST_F(FrameCostTest, AWarmFrameAllocatesNothing) {
    DemoScene::BuildFixture();  // shadows, lines, particles, glass, an outline
    DemoScene::BuildCrowd(300);
    Frames(120);  // uploads and the fire's particles at their steady number
    // Asking for exactly zero over five frames catches even a single allocation that comes back
    // only now and then.
    EXPECT_EQ(AllocationsOfDrawing(5), 0);
}

}  // namespace

namespace {

TEST_F(FrameCostTest, DrawsStraightIntoTheWindowUnlessAPostEffectIsOn) {
    Camera* camera = DemoScene::BuildFixture();
    Frames(3);
    // With no effect on, the camera's picture needs no second copy, so the Post pass must stay
    // empty. Turning blur on in the same scene then shows that the counter does respond.
    EXPECT_EQ(window->renderSystem().stats().pass(RenderPass::Post).drawCalls, 0) << "no composite pass";
    camera->blur = true;
    Frames(3);
    EXPECT_GT(window->renderSystem().stats().pass(RenderPass::Post).drawCalls, 0);
}

TEST_F(FrameCostTest, AScaledSceneIsDrawnUpToTheWindowAndLowQualitySkipsBlur) {
    Camera* camera = DemoScene::BuildFixture();
    camera->blur = true;
    RenderQuality::SetLevel(RenderQuality::Level::Low);
    RenderQuality::SetScalePercent(75);
    Frames(3);
    const RenderStats::Pass composite = window->renderSystem().stats().pass(RenderPass::Post);
    // Scaling needs one draw to fill the window. Blur was asked for above, so a second draw would
    // mean that the low level did not switch it off.
    EXPECT_EQ(composite.drawCalls, 1) << "the scaled picture is drawn up to the window, not blurred";
    // The camera must answer in window pixels and not in those of the smaller picture, or this
    // sample would miss the box.
    const Vector3 red = camera->WorldToScreenPoint({-2.4f, 0.6f, 1.5f});
    const render_test::Pixel box = At(red.x, red.y);
    EXPECT_GT(box.r, 2 * box.g) << "the red box still shows where it stands";
}

}  // namespace

namespace {

TEST_F(FrameCostTest, LeavesOutWhatCannotBeSeenAndDrawsTheSimplerMeshFarAway) {
    LookAlongZ();
    Shape("Box", {0, 1, 8});                          // in view
    Shape("Box", {0, 1, -8});                         // behind the camera
    Shape("Box", {2, 1, 30})->cullDistance = 20;      // beyond its distance
    Shape("Box", {-2, 1, 10})->cullDistance = 20;     // within it
    MeshRenderer* far = Shape("Sphere", {0, 1, 40});  // 480 triangles near, 12 far
    far->lodMesh = Asset<Mesh>(Primitives::ByName("Box"));
    far->lodDistance = 25;
    Frames(1);
    const RenderStats& stats = window->renderSystem().stats();
    // Drawn are the first box, the one about 10 m away and the far sphere. The two left out are
    // counted separately, by reason.
    EXPECT_EQ(stats.visibleRenderers, 3);
    EXPECT_EQ(stats.frustumCulled, 1);
    EXPECT_EQ(stats.distanceCulled, 1);
    // At 40 m the sphere is past its limit of 25 and uses the 12 triangles of the box. With its
    // own mesh the total would be 24 + 480 = 504, not 36.
    EXPECT_EQ(stats.pass(RenderPass::Opaque).triangles, 3 * 12) << "the far sphere is drawn as its box";
}

}  // namespace

namespace {

// Two rooms one behind the other along z, a front door from the street into the first and a
// door between them; a box in each.
struct TwoRoomHouse {
    Portal* frontDoor;
    Portal* innerDoor;
};

// Hall covers z 8 to 12 and Parlour 12 to 16, since each room is 4 deep around its centre. The
// doors stand exactly on the faces at z = 8 and z = 12, where a portal touches the space on either
// side.
TwoRoomHouse BuildTwoRoomHouse(FrameCostTest& test) {
    const auto room = [&](const char* name, float z) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetLocalPosition({0, 1.5f, z});
        object->AddComponent<Room>()->size = {4, 3, 4};
        // Hanging the box under the room's object is what makes it part of that room for culling.
        test.Shape("Box", {0, 1, z})->transform().SetParent(&object->transform());
    };
    const auto door = [](const char* name, float z) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetLocalPosition({0, 1, z});
        return object->AddComponent<Portal>();
    };
    room("Hall", 10);
    room("Parlour", 14);
    return {door("Front Door", 8), door("Inner Door", 12)};
}

TEST_F(FrameCostTest, RoomsShowOnlyFromInsideOrThroughOpenPortals) {
    struct Case {
        const char* where;
        float cameraZ;
        bool frontOpen, innerOpen;
        int drawn, culled;
    };
    // The cases trace sight from the camera's room through open doors. From the street at z = 0 an
    // open inner door is no help while the front one is shut, so both boxes go. At z = 9 the
    // camera stands in the hall, so the hall's box shows whatever the front door does. Drawn and
    // culled always add up to the two boxes.
    const Case cases[] = {
        {"street, front door open", 0, true, false, 1, 1}, {"street, front door shut", 0, false, true, 0, 2},
        {"street, both open", 0, true, true, 2, 0},        {"hall, inner door open", 9, false, true, 2, 0},
        {"hall, inner door shut", 9, true, false, 1, 1},
    };
    Camera* camera = LookAlongZ();
    const TwoRoomHouse house = BuildTwoRoomHouse(*this);
    for (const Case& c : cases) {
        camera->transform().SetLocalPosition({0, 1.5f, c.cameraZ});
        // Both doors are set in every round, so no case depends on the one before it.
        house.frontDoor->SetOpen(c.frontOpen);
        house.innerDoor->SetOpen(c.innerOpen);
        Frames(1);
        const RenderStats& stats = window->renderSystem().stats();
        EXPECT_EQ(stats.visibleRenderers, c.drawn) << c.where;
        EXPECT_EQ(stats.roomCulled, c.culled) << c.where;
    }
}

}  // namespace

namespace {

TEST_F(FrameCostTest, TintedRenderersOfOneMaterialDrawInOneCall) {
    Camera* camera = LookAlongZ();
    // The shared material is white and unlit, so each pixel shows the renderer's tint unchanged.
    const auto shared = Material::Create({1, 1, 1, 1}, Material::Shader::Unlit);
    MeshRenderer* red = Shape("Box", {-1, 1, 6});
    MeshRenderer* blue = Shape("Box", {1, 1, 6});
    red->SetSharedMaterial(shared);
    blue->SetSharedMaterial(shared);
    red->tint = {1, 0, 0, 1};
    blue->tint = {0, 0, 1, 1};
    Frames(1);
    // One call for two colours means the tint must travel with each instance; a separate material
    // state per tint would need two calls.
    EXPECT_EQ(window->renderSystem().stats().pass(RenderPass::Opaque).drawCalls, 1);
    ExpectRedLeftBlueRight(*camera);
}

TEST_F(FrameCostTest, ObjectsOfOneMaterialDrawInOneCallWhetherALampReachesThemOrNot) {
    Camera* camera = LookAlongZ();
    const auto shared = Material::Create({0.7f, 0.7f, 0.7f, 1});
    MeshRenderer* near = Shape("Box", {-1, 1, 6});
    MeshRenderer* far = Shape("Box", {1, 1, 6});
    near->SetSharedMaterial(shared);
    far->SetSharedMaterial(shared);
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform().SetLocalPosition({-1, 1, 4.8f});
    auto* light = lamp->AddComponent<Light>();
    light->color = {1, 0, 0, 1};
    light->intensity = 3;
    // From the lamp the left box's near face is 0.7 away. The closest point of the right one is
    // (0.5, 1, 5.5), at sqrt(1.5 * 1.5 + 0.7 * 0.7) = 1.66, beyond the range of 1.2.
    light->range = 1.2f;  // reaches the left box only
    Frames(1);
    EXPECT_EQ(window->renderSystem().stats().pass(RenderPass::Opaque).drawCalls, 1);
    const Vector3 left = camera->WorldToScreenPoint({-1, 1, 5.5f}),
                  right = camera->WorldToScreenPoint({1, 1, 5.5f});
    const render_test::Pixel lit = At(left.x, left.y), plain = At(right.x, right.y);
    EXPECT_GT(lit.r, lit.g + 40) << "the lamp reddens the box it reaches";
    // The material is grey, so without the lamp red and green stay nearly equal.
    EXPECT_LT(std::abs(plain.r - plain.g), 10) << "and adds nothing to the other";
}

TEST_F(FrameCostTest, RenderersShowTheirOwnPartOfASharedAtlasInOneCall) {
    Camera* camera = LookAlongZ();
    const uint8_t halves[] = {255, 0, 0, 255, 0, 0, 255, 255};  // 2x1: red, blue
    auto atlas = std::make_shared<Texture>();
    atlas->SetPixels(2, 1, halves);
    // Nearest keeps the two texels as flat colours; smooth filtering would mix red and blue
    // between their centres.
    atlas->filter = Texture::Filter::Nearest;
    const auto shared = Material::Create({1, 1, 1, 1}, Material::Shader::Unlit);
    shared->texture = atlas;
    MeshRenderer* left = Shape("Box", {-1, 1, 6});
    MeshRenderer* right = Shape("Box", {1, 1, 6});
    left->SetSharedMaterial(shared);
    right->SetSharedMaterial(shared);
    // The first two numbers scale the texture coordinates and the last two shift them. For the
    // right box u = 0.5 becomes 0.5 * 0.5 + 0.5 = 0.75, the middle of the blue half; for the left
    // it becomes 0.25, in the red.
    left->atlasRect = {0.5f, 1, 0, 0};
    right->atlasRect = {0.5f, 1, 0.5f, 0};
    Frames(1);
    EXPECT_EQ(window->renderSystem().stats().pass(RenderPass::Opaque).drawCalls, 1);
    ExpectRedLeftBlueRight(*camera);
}

}  // namespace

namespace {

TEST_F(FrameCostTest, EachObjectIsShadedByItsNearestLightsUpToTheLimit) {
    Camera* camera = LookAlongZ();
    Shape("Box", {0, 1, 5});
    const auto lamp = [](Vector3 position, Color colour) {
        GameObject* object = GameObject::Create("Lamp");
        object->transform().SetLocalPosition(position);
        auto* light = object->AddComponent<Light>();
        light->color = colour;
        light->intensity = 3;
        light->range = 8;
    };
    // Measured to the box's centre, the red lamp is 2 away and the green one about 4. Both are
    // within the range of 8, so distance alone decides which is dropped when only one may stay.
    lamp({0, 1, 3}, {1, 0, 0, 1});     // nearest
    lamp({0, 1.5f, 1}, {0, 1, 0, 1});  // in reach, further
    const Vector3 face = camera->WorldToScreenPoint({0, 1, 4.5f});
    RenderQuality::SetLevel(RenderQuality::Level::Low);  // one light an object
    Frames(1);
    const render_test::Pixel one = At(face.x, face.y);
    RenderQuality::SetLevel(RenderQuality::Level::High);
    Frames(1);
    const render_test::Pixel both = At(face.x, face.y);
    EXPECT_GT(one.r, one.g + 60) << "the red lamp is the one kept";
    // Both samples are the same pixel of the same scene, so the added green can come only from the
    // higher light limit.
    EXPECT_GT(both.g, one.g + 40) << "the green one joins when more lights are allowed";
}

}  // namespace

namespace {

// A static wall 4 m wide and 3 m high, 6 m ahead; what lies wholly behind it is not drawn.
TEST_F(FrameCostTest, WhatHidesWhollyBehindALargeStaticBoxIsNotDrawn) {
    Camera* camera = LookAlongZ();
    // Stands on the ground from x -2 to 2, with its near face at z = 5.9. Seen from the origin its
    // shadow widens with distance: at z = 9 it reaches about 2 * 9 / 5.9 = 3.05 to each side.
    MeshRenderer* wall = Shape("Box", {0, 1.5f, 6});
    wall->transform().SetLocalScale({4, 3, 0.2f});
    wall->isStatic = true;
    struct Case {
        const char* what;
        Vector3 at;
        float size;
        bool drawn;
    };
    // The peeking box spans x 2.95 to 3.45, so part of it lies past that edge. The box of size 5
    // starts at z = 6.5, where the shadow is only 2.2 wide to each side against its 2.5. The one
    // on the near face ends at z = 5.9, touching the wall from the front. The last is in line with
    // the crate: -8 * 15 / 20 = -6.
    const Case cases[] = {
        {"behind the wall", {0, 1, 9}, 0.5f, false},
        {"behind, peeking past its edge", {3.2f, 1, 9}, 0.5f, true},
        {"in front of it", {0, 1, 4}, 0.5f, true},
        {"larger than its shadow", {0, 1, 9}, 5, true},
        {"flat against its near face", {0, 1.5f, 5.89f}, 0.02f, true},
        {"behind a small static crate", {-8, 0.3f, 20}, 0.2f, true},
    };
    MeshRenderer* crate = Shape("Box", {-6, 0.5f, 15});  // a metre a side: hides nothing
    crate->isStatic = true;
    for (const Case& c : cases) {
        MeshRenderer* shape = Shape("Box", c.at);
        shape->transform().SetLocalScale(Vector3(c.size));
        Frames(1);
        const RenderStats& stats = window->renderSystem().stats();
        EXPECT_EQ(stats.occluded, c.drawn ? 0 : 1) << c.what;
        // Wall and crate are drawn in every case, which makes two; the tested shape is the third
        // if it is not hidden.
        EXPECT_EQ(stats.visibleRenderers, c.drawn ? 3 : 2) << c.what;
        // Shapes of earlier cases would add to the counters of the next ones.
        engine.DestroyImmediate(&shape->gameObject());
    }

    // A wall that moves, one seen through, and one the camera stands in hide nothing.
    Shape("Box", {0, 1, 9})->transform().SetLocalScale(Vector3(0.5f));
    wall->isStatic = false;
    Frames(1);
    EXPECT_EQ(window->renderSystem().stats().occluded, 0) << "moving";
    wall->isStatic = true;
    const auto glass = Material::Create({0.6f, 0.8f, 1, 0.3f});
    glass->mode = Material::Mode::Transparent;
    wall->SetSharedMaterial(glass);
    Frames(1);
    EXPECT_EQ(window->renderSystem().stats().occluded, 0) << "see-through";
    // Opaque again, so in the next check the camera's place is the only reason left for hiding
    // nothing.
    wall->SetSharedMaterial(Material::Create({0.7f, 0.7f, 0.7f, 1}));
    camera->transform().SetLocalPosition({0, 1.5f, 6});
    Frames(1);
    EXPECT_EQ(window->renderSystem().stats().occluded, 0) << "camera inside";
    // Back to the starting state as a control: it shows that the zeros above came from each
    // change, and that the wall still hides the box once all of them are undone.
    camera->transform().SetLocalPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(window->renderSystem().stats().occluded, 1) << "back where it hides the box";

    // Inside a room the camera does not see into, the wall is not drawn and hides nothing.
    GameObject* room = GameObject::Create("Shed");
    room->transform().SetLocalPosition({0, 1.5f, 6});
    // The room spans z 5.5 to 6.5 around the wall and has no portal, so a camera at z = 0 cannot
    // see in. The one renderer culled with it is the wall; the box at z = 9 stands outside and
    // must now be drawn.
    room->AddComponent<Room>()->size = {5, 3, 1};
    wall->transform().SetParent(&room->transform());
    Frames(1);
    EXPECT_EQ(window->renderSystem().stats().roomCulled, 1);
    EXPECT_EQ(window->renderSystem().stats().occluded, 0) << "in an unseen room";
}

}  // namespace

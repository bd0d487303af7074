// The sun's shadow map: static casters cached, moving ones added each frame, back faces culled.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

using namespace platform;
using render_test::Pixel;

class ShadowMapTest : public render_test::WindowFixture {
protected:
    // With no window the scene is not built, and sun and camera stay null.
    void SetUp() override {
        WindowFixture::SetUp();
        if (!window) return;
        GameObject* sunObject = GameObject::Create("Sun");
        sunObject->transform().SetLocalEulerAngles({45, 60, 0});
        sun = sunObject->AddComponent<Light>();
        sun->type = Light::Type::Directional;
        Piece("Ground", "Plane", {0, 0, 0}, {3, 1, 3}, true);
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetLocalPosition({0, 12, -6});
        eye->transform().LookAt({0, 0, 1});
        camera = eye->AddComponent<Camera>();
    }
    // Builds one light grey piece of the scene. isStatic decides which path the caster takes:
    // static ones belong to the cached map, the others are drawn over it. The renderer is returned
    // so that a test can move it or change its mesh later.
    MeshRenderer* Piece(const char* name, const char* mesh, Vector3 position, Vector3 scale, bool isStatic) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalScale(scale);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(Primitives::ByName(mesh));
        renderer->SetSharedMaterial(Material::Create({0.8f, 0.8f, 0.8f, 1}));
        renderer->isStatic = isStatic;
        return renderer;
    }
    // Draws a frame in order to ask, so each call also uses up the change before it. That is why a
    // second call with nothing changed in between expects false.
    bool Refreshed() {
        Frames(1);
        return window->renderSystem().stats().shadowMapRefreshed;
    }
    // The ground where the point `above` throws its shadow.
    Pixel ShadowOf(const Vector3& above) {
        const Vector3 down = sun->transform().forward();
        // Follows the sunlight from the point down to y = 0. With the sun pitched 45 degrees,
        // down.y is about -0.71, so a point 1.5 high travels about 2.12 units and lands 1.5 units
        // to the side. The sun must point downwards: a level one would divide by zero.
        const Vector3 ground = above + down * (above.y / -down.y);
        const Vector3 screen = camera->WorldToScreenPoint(ground);
        return At(screen.x, screen.y);
    }
    // The brightness reference for the shadow checks. Tests must keep their casters' shadows off
    // this spot, or the ratios lose their meaning.
    Pixel OpenGround() {
        const Vector3 screen = camera->WorldToScreenPoint({-6, 0, -4});
        return At(screen.x, screen.y);
    }

    Light* sun = nullptr;
    Camera* camera = nullptr;
};

// One scene goes through a chain of changes, so the order of the steps matters: each expectation
// depends on the cache left by the frame before it.
TEST_F(ShadowMapTest, StaticMapIsRedrawnOnlyWhenTheLightOrItsRangeMoves) {
    Piece("Wall", "Box", {0, 1, 2}, {2, 2, 0.3f}, true);
    MeshRenderer* crate = Piece("Crate", "Box", {3, 0.5f, 0}, Vector3(1), false);
    EXPECT_TRUE(Refreshed()) << "first frame";
    EXPECT_FALSE(Refreshed()) << "nothing moved";
    crate->transform().SetLocalPosition({3.5f, 0.5f, 0.5f});
    EXPECT_FALSE(Refreshed()) << "a moving caster goes over the cached map";
    sun->transform().SetLocalEulerAngles({50, 70, 0});
    EXPECT_TRUE(Refreshed()) << "the sun turned";
    EXPECT_FALSE(Refreshed());
    camera->transform().SetLocalPosition({0, 12, 30});
    EXPECT_TRUE(Refreshed()) << "the camera walked out of the map's cell";
    MeshRenderer* shed = Piece("Shed", "Box", {-3, 1, 3}, Vector3(1.5f), true);
    EXPECT_TRUE(Refreshed()) << "a static caster appeared";
    EXPECT_FALSE(Refreshed());
    shed->transform().SetLocalPosition({-3.5f, 1, 3});
    EXPECT_TRUE(Refreshed()) << "a static caster moved";
    EXPECT_FALSE(Refreshed());
    // Writing an equal position must not count as a move, otherwise code that sets the same
    // transform each frame would defeat the cache.
    shed->transform().SetLocalPosition({-3.5f, 1, 3});
    EXPECT_FALSE(Refreshed()) << "set where it already was";
    shed->SetMesh(Primitives::ByName("Sphere"));
    EXPECT_TRUE(Refreshed()) << "its mesh changed";
    // A caster that leaves needs a redraw too, or its shadow would stay in the cached map.
    shed->gameObject().SetActive(false);
    EXPECT_TRUE(Refreshed()) << "a static caster went";
}

TEST_F(ShadowMapTest, AStaticCasterThatMovesTakesItsShadowAlong) {
    MeshRenderer* post = Piece("Post", "Box", {-2, 1, 0}, {0.6f, 2, 0.6f}, true);
    Frames(2);
    const int lit = OpenGround().brightness();
    // Checks that the shadow exists before the move, so that its absence later means something.
    // The sampled spot lies 1.5 units from the post's centre, well clear of its 0.3 half width, so
    // it shows ground and not the post.
    ASSERT_LT(ShadowOf({-2, 1.5f, 0}).brightness(), lit * 0.75);
    post->transform().SetLocalPosition({2, 1, 0});
    Frames(1);
    EXPECT_LT(ShadowOf({2, 1.5f, 0}).brightness(), lit * 0.75) << "the shadow is where the post is now";
    // The gap between the two limits, 0.75 for shadow and 0.9 for lit ground, leaves room for
    // small shading differences without letting a half-faded shadow pass.
    EXPECT_GT(ShadowOf({-2, 1.5f, 0}).brightness(), lit * 0.9) << "and not where it was";
}

// A sun along +z grazes the ground, which gets no sunlight and so shows no shadow; what faces the
// sun is lit, and shadowed behind a caster.
TEST_F(ShadowMapTest, ASunAlongZShadowsWhatFacesIt) {
    sun->transform().SetLocalEulerAngles({0, 0, 0});
    Piece("Wall", "Box", {0, 2, 6}, {8, 4, 0.3f}, true);
    Piece("Crate", "Box", {-1.5f, 1, 2}, Vector3(1.2f), false);
    Frames(2);
    // ShadowOf cannot serve here because the light never reaches the ground plane. The wall is 0.3
    // thick around z = 6, so its near face is at 5.85, and sampling at 5.84 stays just in front of
    // it.
    const auto onWall = [&](float x, float y) {
        const Vector3 screen = camera->WorldToScreenPoint({x, y, 6 - 0.16f});
        return At(screen.x, screen.y).brightness();
    };
    const int lit = onWall(2, 1);
    EXPECT_GT(lit, OpenGround().brightness()) << "the wall faces the sun, the ground does not";
    // Light along z carries the crate's outline straight back. The crate covers x from -2.1 to
    // -0.9 and y from 0.4 to 1.6, so (-1.5, 1) falls in the middle of its shadow and (2, 1) lies
    // outside it.
    EXPECT_LT(onWall(-1.5f, 1), lit * 0.75) << "the crate's shadow on the wall";
}

TEST_F(ShadowMapTest, StaticAndMovingCastersBothShadowAndOneSidedCastersCount) {
    // A plane faces up, towards the sun: with back faces culled it must still cast.
    Piece("Awning", "Plane", {-2, 1.5f, 0}, {0.2f, 1, 0.2f}, true);
    MeshRenderer* ball = Piece("Ball", "Sphere", {2, 1.2f, 0}, Vector3(1), false);
    Frames(2);
    // Optional: when the variable is set, its value is the path where the picture is saved for a
    // person to look at.
    if (const char* keep = std::getenv("HM_KEEP_SCREENSHOT")) {
        std::string error;
        ASSERT_TRUE(window->SaveScreenshot(keep, error)) << error;
    }
    const int lit = OpenGround().brightness();
    EXPECT_LT(ShadowOf({-2, 1.5f, 0}).brightness(), lit * 0.75) << "static, one-sided";
    EXPECT_LT(ShadowOf({2, 1.2f, 0}).brightness(), lit * 0.75) << "moving";
    ball->transform().SetLocalPosition({2, 1.2f, 2.5f});
    Frames(1);
    EXPECT_LT(ShadowOf({2, 1.2f, 2.5f}).brightness(), lit * 0.75) << "the moving shadow follows";
    // The old spot must be lit again, which fails if moving casters were drawn into the cached
    // static map and stayed there.
    EXPECT_GT(ShadowOf({2, 1.2f, 0}).brightness(), lit * 0.9) << "and leaves no trace";
}

TEST_F(ShadowMapTest, MovingCastersAreRedrawnOnlyWhenTheyMoveOrArePosed) {
    Piece("Wall", "Box", {0, 1, 2}, {2, 2, 0.3f}, true);
    GameObject* figure = GameObject::Create("Figure");
    auto* skinned = figure->AddComponent<SkinnedMeshRenderer>();
    skinned->SetMesh(Primitives::ByName("Box"));
    skinned->SetSharedMaterial(Material::Create({0.8f, 0.8f, 0.8f, 1}));
    skinned->castShadows = false;
    const GlRenderer& renderer = *window->renderSystem().backend();
    // Takes the difference of a running counter, so each expectation covers just the frames it
    // runs itself.
    const auto drawsOver = [&](int frames) {
        const int64_t before = renderer.shadowMapDraws();
        Frames(frames);
        return renderer.shadowMapDraws() - before;
    };
    // These are the scene's first frames, in which the static map is filled, so a count of zero
    // also shows that filling it does not add to this counter.
    EXPECT_EQ(drawsOver(3), 0) << "static casters and a skinned renderer that casts nothing";
    skinned->castShadows = true;
    // One skinned caster over two frames gives two draws, even though neither its transform nor
    // its mesh changes.
    EXPECT_EQ(drawsOver(2), 2) << "a skinned caster is posed every frame";
    // Switched off again so that the counts below come from the crate alone.
    skinned->castShadows = false;
    MeshRenderer* crate = Piece("Crate", "Box", {3, 0.5f, 0}, Vector3(1), false);
    EXPECT_EQ(drawsOver(3), 1) << "a moving caster that stands still";
    crate->transform().SetLocalPosition({3.5f, 0.5f, 0.5f});
    EXPECT_EQ(drawsOver(2), 1) << "it moved";
    sun->transform().SetLocalEulerAngles({50, 70, 0});
    // The crate stands still, but its depth was drawn from the old sun direction, so it is drawn
    // once more in the first frame and then reused in the second.
    EXPECT_EQ(drawsOver(2), 1) << "the sun turned";
}

}  // namespace

// The head bob as the player sees it: PlayerTestRoom drawn from the player's camera while walking
// toward the red wall. The top edge of the wall moves in the picture as the camera's pose (bob
// included) predicts, and the bob moves it by more than the walk alone does within one step.
#include <algorithm>
#include <vector>

#include "framework/actor/Player.h"
#include "framework/player/PlayerCamera.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTestSupport.h"

namespace {

using namespace platform;

class HeadBobPictureTest : public render_test::WindowFixture {
protected:
    PhysicsWorld physics{engine};
    InputSystem input{engine};
    SceneManager scenes{engine};

    static bool Red(const render_test::Pixel& p) { return p.r > 110 && p.g < 90 && p.b < 90; }
    // The pixel row (from the bottom) just above the wall's top edge in column x, searched around
    // `expected`; -1 when the column shows no edge there.
    float EdgeRow(float x, float expected) const {
        for (int y = static_cast<int>(expected) + 25; y > static_cast<int>(expected) - 25; --y)
            if (Red(At(x, static_cast<float>(y)))) return static_cast<float>(y + 1);
        return -1;
    }
};

TEST_F(HeadBobPictureTest, TheWallsEdgeMovesWithTheBobOfEachStep) {
    std::string error;
    ASSERT_TRUE(scenes.LoadNow("PlayerTestRoom", &error)) << error;
    GameObject* player = engine.activeScene().roots().back().get();
    ASSERT_EQ(player->name(), "Player");
    // Along the side of the landing, straight at the wall, so nothing but floor is underfoot.
    player->transform().SetPosition({-5, 0, 6});
    Frames(20);
    auto* camera = player->transform().Find("ViewRoot/LookRoot/Camera")->gameObject().GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // The view without the camera's own motion: the same lens on the pitched look root.
    GameObject& lookRoot = camera->transform().parent()->gameObject();
    auto* steady = lookRoot.AddComponent<Camera>();
    steady->SetEnabled(false);

    input.SetAxis("Vertical", 1, 10);
    Frames(60);  // up to walking speed, the bob running
    const Vector3 wallTop(-5, 3, 14 - 0.15f);
    struct Sample {
        float bobbed, steady, measured;
    };
    std::vector<Sample> samples;
    for (int i = 0; i < 36; ++i) {  // a little more than one step
        Frames(1);
        steady->fieldOfView = camera->fieldOfView;
        const Vector3 p = camera->WorldToScreenPoint(wallTop);
        const float flat = steady->WorldToScreenPoint(wallTop).y;
        samples.push_back({p.y, flat, EdgeRow(p.x, p.y)});
    }
    for (const Sample& s : samples) {
        ASSERT_GE(s.measured, 0) << "the wall's edge is in view";
        EXPECT_NEAR(s.measured, s.bobbed, 1.5f) << "drawn where the camera's pose puts it";
    }
    auto bob = [](const Sample& s) { return s.bobbed - s.steady; };
    const auto [low, high] = std::minmax_element(
        samples.begin(), samples.end(), [&](const Sample& a, const Sample& b) { return bob(a) < bob(b); });
    EXPECT_GT(bob(*high) - bob(*low), 2.5f) << "the bob moves the picture by pixels you can see";
    EXPECT_NEAR(high->measured - low->measured, high->bobbed - low->bobbed, 2)
        << "the two frames differ as the bob predicts";
    EXPECT_NE(high->measured, low->measured);
}

}  // namespace

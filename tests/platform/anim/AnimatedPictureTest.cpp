/*
 * Checks animation by the pixels it leaves on screen. The fixture loads a demo scene into a real
 * window, and each test steps a set number of frames, projects world points through the scene's
 * camera and compares the colours read there. Frame counts add up within a test, so changing one
 * shifts every later check.
 */
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTestSupport.h"

namespace {

using namespace platform;
using render_test::Pixel;

// The demo scene drawn at two times: the door swings open, the crate rises and turns blue.
class AnimatedPictureTest : public render_test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Without a window there is nothing to draw into, so the scene stays unloaded and camera
        // stays null.
        if (!window) return;
        std::string error;
        ASSERT_TRUE(scenes.LoadNow("AnimDemo", &error)) << error;
        camera = ObjectPath::Find("Camera")->GetComponent<Camera>();
    }
    // Samples by world position, so a check follows the object and not a fixed spot on the screen.
    Pixel Project(const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return At(screen.x, screen.y);
    }
    // Writes a picture only when HM_KEEP_SCREENSHOT names a folder.
    void Keep(const char* name) {
        if (const char* folder = std::getenv("HM_KEEP_SCREENSHOT")) {
            std::string error;
            EXPECT_TRUE(window->SaveScreenshot(std::string(folder) + "/" + name, error)) << error;
        }
    }

    AnimatorSystem animators{engine};
    SceneManager scenes{engine};
    Camera* camera = nullptr;
};

TEST_F(AnimatedPictureTest, TheDoorSwingsOpenAndTheCrateRisesInColour) {
    const Vector3 doorway(0, 1, -0.05f);
    Frames(1);
    Keep("anim_demo_closed.png");
    const Pixel closed = Project(doorway);
    EXPECT_GT(closed.r, 2 * closed.g) << "the red door fills the doorway";
    // A reference, so position() gives the moved crate after each batch of frames; the rest height
    // has to be copied now.
    const Transform& crate = ObjectPath::Find("Demo/Crate")->transform();
    const float restHeight = crate.position().y;
    const Pixel orange = Project(crate.position());
    EXPECT_GT(orange.r, orange.b + 40);

    Frames(59);  // 1 s: the crate at the top of its bob, blue
    EXPECT_GT(crate.position().y, restHeight + 0.8f);
    const Pixel blue = Project(crate.position());
    EXPECT_GT(blue.b, blue.r) << "blue " << blue.b << " red " << blue.r;

    Frames(60);  // 2 s: the door stands open
    Keep("anim_demo_open.png");
    const Pixel open = Project(doorway);
    // Grey has red and blue close together, while the closed door was strongly red at this same
    // point.
    EXPECT_LT(std::abs(open.r - open.b), 40) << "the grey frame shows through: " << open.r << " " << open.b;
}

TEST_F(AnimatedPictureTest, TheSkinnedColumnBendsOverOnTheGpu) {
    const Vector3 base = ObjectPath::Find("Figure")->transform().position();
    // The margins keep grey and pale pixels out: with red 100 and green 120, blue must exceed 160.
    const auto blue = [](const Pixel& p) { return p.b > p.r + 60 && p.b > p.g + 40; };
    Frames(1);
    const Pixel upright = Project(base + Vector3(0, 1.7f, 0));
    // The bend should carry the column's top from the first point to this one, so the two swap
    // colours.
    const Pixel beside = Project(base + Vector3(0.75f, 1.05f, 0));
    EXPECT_TRUE(blue(upright)) << upright.r << " " << upright.g << " " << upright.b;
    EXPECT_FALSE(blue(beside));
    // With the frame above that makes 90, or 1.5 s, leaving half a second after the bend ends.
    Frames(89);  // the bend takes its first second
    Keep("anim_demo_bent.png");
    const Pixel above = Project(base + Vector3(0, 1.7f, 0));
    const Pixel bent = Project(base + Vector3(0.75f, 1.05f, 0));
    EXPECT_FALSE(blue(above)) << above.r << " " << above.g << " " << above.b;
    EXPECT_TRUE(blue(bent)) << bent.r << " " << bent.g << " " << bent.b;
    EXPECT_TRUE(blue(Project(base + Vector3(0, 0.5f, 0)))) << "the lower half stays";
}

}  // namespace

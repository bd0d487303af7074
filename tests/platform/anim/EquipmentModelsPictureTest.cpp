/*
 * Draws first-person weapon views from a demo scene and checks the picture as well as the object
 * poses. Hold shows one view, a trigger and a number of frames bring its animator to a chosen
 * moment, and the test compares screen positions or pixels with those of the idle pose. The
 * animator system and the scene manager live in the fixture and work on the inherited engine, and
 * the scene has to load before the camera can be looked up.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"

namespace {

using namespace platform;
using render_test::Pixel;

// The equipment demo: the first-person arms hold each weapon in turn; after the equip the idle
// pose is drawn, then the weapon's action is triggered and drawn at its telling moment.
class EquipmentModelsPictureTest : public render_test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Without a window there is nothing to draw into, so the scene is not loaded and camera
        // stays null.
        if (!window) return;
        std::string error;
        ASSERT_TRUE(scenes.LoadNow("EquipmentDemo", &error)) << error;
        camera = ObjectPath::Find("Camera")->GetComponent<Camera>();
    }
    // Shows only `view` below the camera.
    GameObject* Hold(const std::string& view) {
        // Stays null if no child has that name. The other children are switched off, so that the
        // picture shows one weapon alone.
        GameObject* shown = nullptr;
        for (const auto& owned : ObjectPath::Find("Camera")->children()) {
            GameObject* child = owned.get();
            child->SetActive(child->name() == view);
            if (child->name() == view) shown = child;
        }
        return shown;
    }
    Vector3 Screen(const Vector3& world) const { return camera->WorldToScreenPoint(world); }
    Pixel Project(const Vector3& world) const {
        const Vector3 s = Screen(world);
        return At(s.x, s.y);
    }
    void Keep(const std::string& name) {
        if (const char* folder = std::getenv("HM_KEEP_SCREENSHOT")) {
            std::string error;
            EXPECT_TRUE(window->SaveScreenshot(std::string(folder) + "/" + name, error)) << error;
        }
    }
    static int Difference(const Pixel& a, const Pixel& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // Share of the picture's pixels that changed noticeably since `before`.
    double Changed(const std::vector<uint8_t>& before) const {
        size_t changed = 0;
        // Pixels are four bytes each and the fourth is left out of the sum. A pixel counts when
        // its three channel differences add up to more than 45: a shift of 15 in each does not,
        // while 16 in each makes 48 and does. The earlier picture must be the same size, as it is
        // read at the same indices.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const int d = std::abs(pixels[i] - before[i]) + std::abs(pixels[i + 1] - before[i + 1]) +
                          std::abs(pixels[i + 2] - before[i + 2]);
            if (d > 45) ++changed;
        }
        return static_cast<double>(changed) / static_cast<double>(pixels.size() / 4);
    }

    // Built on the inherited engine, and destroyed before it because base class members go last.
    AnimatorSystem animators{engine};
    SceneManager scenes{engine};
    Camera* camera = nullptr;
};

struct ActionCase {
    const char* view;
    const char* trigger;
    const char* part;   // below the view; it must move on screen by at least `minMove` pixels
    int frames;         // after the trigger, at 60 frames a second
    float minMove;
    bool ownMotion;     // a working part (slide, magazine, cylinder, pump, pin) moves on the weapon
};

TEST_F(EquipmentModelsPictureTest, EachWeaponsActionMovesItWhereItShould) {
    // The frame count picks the moment: 28 frames are about 0.47 s into the pistol's reload. The
    // grenade's throw is looked at twice, after 14 frames for the left arm and after 22 for the
    // pin.
    const ActionCase cases[] = {
        {"PistolView", "Fire", "Rig/RightArm/Weapon/Slide", 2, 4, true},
        {"PistolView", "Reload", "Rig/RightArm/Weapon/Magazine", 28, 25, true},
        {"RevolverView", "Fire", "Rig/RightArm/Weapon", 2, 4, false},
        {"RevolverView", "Empty Reload", "Rig/RightArm/Weapon/Cylinder", 60, 10, true},
        {"ShotgunView", "Fire", "Rig/RightArm/Weapon/Pump", 23, 8, true},
        {"ShotgunView", "Start Reload", "Rig/RightArm/Weapon", 24, 8, false},
        {"KnifeView", "Swing", "Rig/RightArm/Weapon", 12, 40, false},
        {"BatView", "Swing", "Rig/RightArm/Weapon", 18, 40, false},
        {"CrowbarView", "Swing", "Rig/RightArm/Weapon", 16, 40, false},
        {"GrenadeView", "Long Throw", "Rig/LeftArm", 14, 25, false},
        {"GrenadeView", "Long Throw", "Rig/RightArm/Weapon/Pin", 22, 25, true},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.trigger);
        GameObject* view = Hold(c.view);
        ASSERT_NE(view, nullptr);
        view->GetComponent<Animator>()->SetTrigger(std::string_view("Equip"));
        Frames(60);  // the equip is over; the idle pose
        const std::string name = std::string(c.view) + "_" + c.trigger;
        Keep(name + "_idle.png");
        GameObject* part = view->Find(c.part);
        ASSERT_NE(part, nullptr) << c.part;
        // The screen position shows that the part moved in the picture; the local pose is kept
        // too, because it tells the part's own motion from that of the arm carrying it.
        const Vector3 idleAt = Screen(part->transform().position());
        const Vector3 idleLocal = part->transform().localPosition();
        const Quaternion idleTurn = part->transform().localRotation();
        // A copy, since later frames overwrite the pixel buffer.
        const std::vector<uint8_t> idle = pixels;
        ASSERT_TRUE(view->GetComponent<Animator>()->IsInState("Idle"));

        view->GetComponent<Animator>()->SetTrigger(std::string_view(c.trigger));
        Frames(c.frames);
        Keep(name + "_action.png");
        const Vector3 actionAt = Screen(part->transform().position());
        EXPECT_GT(std::hypot(actionAt.x - idleAt.x, actionAt.y - idleAt.y), c.minMove);
        if (c.ownMotion) {
            const float slid = glm::length(part->transform().localPosition() - idleLocal);
            // Multiplying by the inverse of the idle turn leaves just the rotation made since
            // then. Either 5 mm of travel or 5 degrees of turn is enough below.
            const float turned = glm::degrees(glm::angle(part->transform().localRotation() * glm::inverse(idleTurn)));
            EXPECT_TRUE(slid > 0.005f || turned > 5) << "slid " << slid << " m, turned " << turned;
        }
        // On a 640 by 360 picture these limits are about 920 and 115200 of 230400 pixels.
        EXPECT_GT(Changed(idle), 0.004) << "the action shows";
        EXPECT_LT(Changed(idle), 0.5) << "the room stays put";
    }
}

TEST_F(EquipmentModelsPictureTest, HeldWeaponsAreSolidAndLit) {
    // Each held weapon covers its own place on screen with a lit, non-magenta colour.
    for (const char* view : {"PistolView", "RevolverView", "ShotgunView", "KnifeView", "BatView",
                             "CrowbarView", "GrenadeView"}) {
        SCOPED_TRACE(view);
        GameObject* held = Hold(view);
        Frames(60);
        auto* renderer = held->Find("Rig/RightArm/Weapon")->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The pixel read below lies at the middle of the weapon's bounds, so that point has to be
        // on the screen first.
        const Vector3 centre = renderer->worldBounds().center();
        const Vector3 s = Screen(centre);
        EXPECT_GT(s.x, 0);
        EXPECT_LT(s.x, 640);
        EXPECT_GT(s.y, 0);
        EXPECT_LT(s.y, 360);
        const Pixel p = Project(centre);
        EXPECT_GT(p.brightness(), 12) << "not black";
        EXPECT_FALSE(p.r > 200 && p.b > 200 && p.g < 80) << "no missing material";
    }
}

TEST_F(EquipmentModelsPictureTest, TheCarryPoseLowersTheArmsOutOfSight) {
    GameObject* view = Hold("ShotgunView");
    Frames(60);
    const std::vector<uint8_t> idle = pixels;
    view->GetComponent<Animator>()->SetBool(std::string_view("ladder"), true);
    Frames(60);
    Keep("carry.png");
    EXPECT_GT(Changed(idle), 0.02);
    const Vector3 hand = Screen(view->Find("Rig/RightArm/RightHand")->transform().position());
    // Depth is checked too, since a point behind the camera can still project to coordinates
    // inside the picture.
    const bool onScreen = hand.z > 0 && hand.x >= 0 && hand.x < 640 && hand.y >= 0 && hand.y < 360;
    EXPECT_FALSE(onScreen) << hand.x << " " << hand.y << " " << hand.z;
    view->GetComponent<Animator>()->SetBool(std::string_view("ladder"), false);
    Frames(40);
    EXPECT_TRUE(view->GetComponent<Animator>()->IsInState("Idle"));
    EXPECT_LT(Changed(idle), 0.01) << "back in the idle pose";
}

}  // namespace

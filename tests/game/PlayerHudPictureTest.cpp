// The player's heads-up display in the gameplay scene, drawn by the real renderer in a hidden
// offscreen window at a desktop, a phone and a tablet size with the touch rig up: armed, hurt,
// with the item wheel open and under the pause menu. Nothing of the display may draw under the
// rig's controls: their pixels are the same with the display drawn and without it. Set
// HM_HUD_SCREENSHOTS to a folder to keep the pictures. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "framework/actor/Player.h"
#include "framework/actor/RaycastInfo.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/items/InteractiveObject.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemMessages.h"
#include "framework/items/PlayerInteraction.h"
#include "framework/player/DamageInfo.h"
#include "framework/equipment/GunDisplaySource.h"
#include "framework/ui/UIManager.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/ControlNames.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"
#include "platform/render/DemoScene.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiOverlay.h"

namespace hudtest {
namespace {

using Varnholt::Items::Item;

// The display side of a gun, until the guns carry it themselves.
class StandInGun : public Varnholt::Equipment::EquipmentItem, public Varnholt::Equipment::GunDisplaySource {
public:
    // Returned by reference from AmmoCounts, so whoever reads or watches the counts works on this
    // same value.
    Varnholt::Value<AmmoInfo> ammo{AmmoInfo{7, 36}};
    std::shared_ptr<Item> item = Item::Create("pistol", 1);
    Varnholt::Value<AmmoInfo>& AmmoCounts() override { return ammo; }
    int MagazineCapacity() const override { return 12; }
    bool UsesAmmunition() const override { return true; }
    std::shared_ptr<Item> GunItem() const override { return item; }
};

// Plain ints, so that the difference of two channels may be negative.
struct Rgb {
    int r, g, b;
};

// Each screen size gets its own window, engine and scene. Picture fills the shared pixels buffer,
// and At and ExpectRigClear read whatever was drawn last, so the order of the calls matters.
class PlayerHudPicture : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to come before the
        // window opens, as SDL picks its video driver when it starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
        platform::AssetDatabase::Clear();
        const ScreenCase& screen = GetParam();
        platform::WindowSettings settings;
        settings.width = screen.width;
        settings.height = screen.height;
        settings.hidden = true;
        settings.vsync = false;
        settings.resizable = false;
        std::string error;
        window = platform::GameWindow::Open(engine, settings, error);
        // Skipping here returns from SetUp and the test body does not run, but TearDown still
        // does, with window and overlay null.
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        // The safe area comes from the screen case and is set before the scene loads, so the
        // display is laid out with it.
        platform::Screen::SetSafeArea(screen.safeArea);
        overlay = std::make_unique<platform::UiOverlay>(window->renderSystem());
        ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
        platform::DemoScene::BuildFixture();
        player = engine.FindObjectOfType<Varnholt::Player>();
        ASSERT_NE(player, nullptr);
        hud = platform::ObjectPath::Find("Player/PlayerHud");
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override {
        // The overlay was built on the window's render system, so it has to go before the window.
        overlay.reset();
        window.reset();
        platform::AssetDatabase::Clear();
        // Screen is shared by the whole process, so the size, density and safe area are put back
        // for the tests that follow.
        platform::Screen::Set(1280, 720, 160);
        platform::Screen::SetSafeArea({0, 0, 1280, 720});
    }

    // The step is only a thousandth of a second, so the scene hardly moves between two pictures
    // that are compared. The pixels are read before the folder is looked up, because the checks
    // need them even when no picture is kept.
    void Picture(const std::string& what) {
        window->PumpEvents();
        window->Frame(0.001f);
        window->ReadPixels(pixels);
        const char* folder = std::getenv("HM_HUD_SCREENSHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(window->SaveScreenshot(std::string(folder) + "/playerhud_" + GetParam().name + "_" + what + ".png", error))
            << error;
    }
    // Takes screen pixels and drops their fractions. There are four bytes to a pixel, row after
    // row: with a width of 1280, the point (4, 360) starts at byte (360 * 1280 + 4) * 4 = 1843216.
    // The point must lie inside the picture, and the fourth byte is ignored.
    Rgb At(float x, float y) const {
        const int width = window->window().drawableWidth();
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // The rig's drawn controls as screen squares: the buttons and the resting stick.
    std::vector<UiRect> RigControls() {
        platform::TouchRig& rig = input.rig();
        std::vector<UiRect> controls;
        for (size_t i = 0; i < rig.buttonCount(); ++i) {
            const platform::Vector2 c = rig.ButtonCenter(i);
            const float r = rig.ButtonRadius(i);
            // The square around a round button: center (100, 600) and radius 40 give x 60, y 560
            // and a side of 80.
            controls.push_back({c.x - r, c.y - r, 2 * r, 2 * r});
        }
        return controls;
    }
    // A missing element fails the test but gives an empty rectangle, so the remaining checks still
    // run.
    UiRect Rect(const std::string& path) {
        GameObject* object = platform::ObjectPath::Find("Player/PlayerHud/" + path);
        EXPECT_NE(object, nullptr) << path;
        auto* rect = object ? platform::RectTransform::Of(object->transform()) : nullptr;
        return rect ? rect->screenBounds() : UiRect{};
    }
    // A tap brings up the rig, which must be visible before any control is compared with the
    // display. Press and release use the same finger number and both arrive before the single
    // step. On a 1280x720 screen the tap lands at (640, 432).
    void PlayByTouch() {
        const platform::Vector2 middle(GetParam().width * 0.5f, GetParam().height * 0.6f);
        input.TouchDown(7, middle);
        input.TouchUp(7, middle);
        engine.Step(0.05f);
        ASSERT_TRUE(input.rigVisible());
    }
    // Fills the display with something in each place: weapons, heals, ammunition, low health, a
    // prompt and a message. It needs the player found in SetUp.
    void Arm() {
        Varnholt::Items::ItemContainer* holster = player->Inventory()->GetContainerWithName("Holster");
        holster->AddItem("pistol", 1, true);
        holster->AddItem("knife", 1, true);
        Varnholt::Items::ItemContainer* pouch = player->Inventory()->GetContainerWithName("Heals Pouch");
        pouch->AddItem("bandage", 3, true);
        gun = engine.CreateObject("StandInGun", &player->gameObject())->AddComponent<StandInGun>();
        holster->SelectedSlot.Set(0);
        for (int i = 0; i < 40; ++i) engine.Step(0.05f);  // the pistol is drawn
        player->ActiveEquipmentItem.Set(gun);
        player->Health.Set(35);
        // The prompt shows what the test aims at, not what the interaction ray finds.
        player->GetComponent<Varnholt::Items::PlayerInteraction>()->SetEnabled(false);
        door = engine.CreateObject("Door")->AddComponent<Varnholt::Items::InteractiveObject>();
        door->InteractionText.Set("Open door");
        // The aim is filled in by hand. With the interaction switched off above, it stays in place
        // for the later pictures.
        auto aim = std::make_shared<Varnholt::RaycastInfo>();
        aim->InteractiveObject = door;
        aim->IsInteractive = true;
        player->RaycastInfo.Set(aim);
        Varnholt::Items::ItemMessages::Push("Picked up <color=#F99921>pistol</color>", {1, 1, 1, 0.678f}, 16);
    }
    // No pixel under the rig's controls changes when the display is switched off.
    void ExpectRigClear(const std::string& state) {
        // Call this right after Picture, with the same state still on screen. The copy is needed
        // because the next Picture overwrites pixels.
        const std::vector<uint8_t> withHud = pixels;
        // Only the canvas is switched off, so the rig and the scene are still drawn, and it is
        // switched on again before the comparison.
        hud->GetComponent<platform::Canvas>()->SetEnabled(false);
        Picture(state + "_nohud");
        hud->GetComponent<platform::Canvas>()->SetEnabled(true);
        const int width = window->window().drawableWidth();
        for (const UiRect& control : RigControls()) {
            int changed = 0;
            // Every second pixel is sampled, leaving out a border of 2. A control with a side of
            // 80 gives 38 by 38 samples.
            for (float y = control.y + 2; y < control.y + control.height - 2; y += 2)
                for (float x = control.x + 2; x < control.x + control.width - 2; x += 2) {
                    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                    // Channels are counted one by one, so a pixel can add up to 3. A difference of
                    // 6 or less is let pass as the small change between two frames.
                    for (int k = 0; k < 3; ++k) changed += std::abs(withHud[i + k] - pixels[i + k]) > 6 ? 1 : 0;
                }
            EXPECT_EQ(changed, 0) << state << ": the display draws under the control at " << Str(control);
        }
    }

    // The input system and the scene manager hold on to the engine, so the engine is declared
    // above them and is destroyed after them.
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::InputSystem input{engine};
    platform::SceneManager scenes{engine};
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::UiOverlay> overlay;
    std::vector<uint8_t> pixels;
    // These point to objects living in the engine and are not owned here. They are null until
    // SetUp or Arm fills them.
    Varnholt::Player* player = nullptr;
    GameObject* hud = nullptr;
    StandInGun* gun = nullptr;
    Varnholt::Items::InteractiveObject* door = nullptr;
};

// The states follow each other in one running game, so each part starts from what the part before
// it left behind.
TEST_P(PlayerHudPicture, ArmedHurtWheelAndPauseBesideTheRig) {
    const ScreenCase& screen = GetParam();
    const UiRect safe{screen.safeArea.x, screen.safeArea.y, screen.safeArea.z, screen.safeArea.w};
    HudFlow flow([this](float dt) { engine.Step(dt); });
    flow.Wait(3);  // the black screen has faded
    PlayByTouch();
    Arm();
    flow.Wait(0.3f);
    Picture("armed");
    for (const char* element : {"Safe/Vitals", "Safe/Heals", "Safe/WeaponInfo", "Safe/Hotbar", "Safe/Prompt/Box"}) {
        const UiRect rect = Rect(element);
        EXPECT_TRUE(Inside(rect, safe)) << element << " " << Str(rect);
        for (const UiRect& control : RigControls())
            EXPECT_FALSE(Overlap(rect, control)) << element << " " << Str(rect) << " under " << Str(control);
    }
    EXPECT_TRUE(platform::ObjectPath::Find("Player/PlayerHud/Safe/WeaponInfo/Panel")->activeSelf());
    // The rectangles above tell where elements are laid out; this compares what is really drawn,
    // including anything that reaches beyond its rectangle.
    ExpectRigClear("armed");
    // ExpectRigClear took the last picture with the display off, so this is the bare view at the
    // left edge, without any tint.
    const Rgb edgeBefore = At(safe.x + 4, screen.height * 0.5f);

    Varnholt::DamageInfo hit;
    hit.Delta = -30;
    // Three units to the player's right, so the arrow has to appear in the right half of the
    // screen.
    hit.HitPoint = player->transform().position() + player->transform().right() * 3.f;
    // Raised from 35 first, so that a hit of 30 leaves the player well alive.
    player->Health.Set(90);
    player->ChangeHealth.Try(hit);
    // Short enough to catch the arrow and the blood screen before they fade.
    flow.Wait(0.15f);
    Picture("damaged");
    const UiRect arrow = Rect("Safe/Damage/Arrow");
    EXPECT_GT(arrow.x, screen.width * 0.5f) << "a hit from the right shows right of the crosshair: " << Str(arrow);
    const Rgb edge = At(safe.x + 4, screen.height * 0.5f);
    // Red is measured against green, so a brighter view alone does not pass. From an even grey,
    // (140, 100, 100) has an excess of 40 and passes, while (140, 140, 140) has none.
    EXPECT_GT(edge.r - edge.g, edgeBefore.r - edgeBefore.g + 30) << "the blood screen tints the edge";

    flow.Wait(3);
    // The view behind the wheel blurs where the quality has post effects.
    const platform::RenderQuality::Level quality = platform::RenderQuality::level();
    // The quality level is shared too, so the old one is remembered above and put back once the
    // wheel is closed.
    platform::RenderQuality::SetLevel(platform::RenderQuality::Level::High);
    // The key and the mouse axis are held longer than the wait that follows, so the wheel is still
    // open when its picture is taken.
    input.HoldKey(platform::KeyCode::Q, 2);
    input.SetAxis(platform::controls::kMouseX, 1, 2);
    flow.Wait(0.5f);
    Picture("wheel");
    // The open wheel slows the game. The comparison allows for rounding, as 0.35 has no exact
    // float.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.35f);
    EXPECT_TRUE(platform::Camera::main()->blur);
    const UiRect wheel = Rect("Wheel/Panel");
    EXPECT_TRUE(Inside(wheel, safe)) << Str(wheel);
    for (const UiRect& control : RigControls()) EXPECT_FALSE(Overlap(wheel, control)) << Str(control);
    // This runs past the end of the hold, so the wheel closes and time returns to full speed.
    flow.Wait(2);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    platform::RenderQuality::SetLevel(quality);

    flow.Pause();
    Picture("pause");
    EXPECT_EQ(platform::Time::timeScale(), 0);
    const UiRect vitals = Rect("Safe/Vitals");
    // An element keeps its rectangle even when something covers it, so only the drawn color can
    // tell. Strong green with little red, such as (40, 170, 40), would mean the health bar still
    // shows through.
    const Rgb overVitals = At(vitals.x + vitals.width * 0.5f, vitals.y + vitals.height * 0.5f);
    EXPECT_FALSE(overVitals.g > 150 && overVitals.r < 120) << "the pause panel covers the health bar";
    HudFlow::Click("PausePn/Menu/Buttons/SettingsButton");
    // No check reads this last picture; it is there to be looked at when a folder is set.
    Picture("settings");
}

// The screen's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. It also keeps the saved pictures of the three sizes apart.
INSTANTIATE_TEST_SUITE_P(Screens, PlayerHudPicture, ::testing::Values(kScreens[0], kScreens[1], kScreens[2]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hudtest

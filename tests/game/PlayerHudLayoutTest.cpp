// The player's HUD beside the touch rig at the densities of real screens, headless: a 6.2" phone
// (about 400 dpi) with a notch, an iPad-sized tablet (264 dpi) and a small 1280x720 tablet
// (about 213 dpi). The elements always on screen stay inside the safe area and clear of every
// control of the rig. At these densities the rig's right thumb reaches the middle of the screen,
// so the prompt and the wheel, up only while something is aimed at or the wheel is held, are
// checked at the pictures' density instead; the wheel never covers the ITEMS button that holds it.
#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"

namespace hudtest {
namespace {

struct DenseScreen {
    ScreenCase screen;
    float dpi;
};

const DenseScreen kDenseScreens[] = {
    {kScreens[1], 400},
    {kScreens[2], 264},
    {kScreens[0], 213},
};

class PlayerHudLayout : public ::testing::TestWithParam<DenseScreen> {
protected:
    void SetUp() override {
        const DenseScreen& dense = GetParam();
        platform::Screen::Set(dense.screen.width, dense.screen.height, dense.dpi);
        platform::Screen::SetSafeArea(dense.screen.safeArea);
        std::string error;
        ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
        engine.StepFrames(5, 0.05f);
        GameObject* hud = platform::ObjectPath::Find("Player/PlayerHud");
        ASSERT_NE(hud, nullptr);
        hud->GetComponent<platform::Canvas>()->UpdateLayout();
    }
    void TearDown() override {
        platform::Screen::Set(1280, 720, 160);
        platform::Screen::SetSafeArea({0, 0, 1280, 720});
    }
    static UiRect Rect(const std::string& path) {
        GameObject* object = platform::ObjectPath::Find("Player/PlayerHud/" + path);
        EXPECT_NE(object, nullptr) << path;
        auto* rect = object ? platform::RectTransform::Of(object->transform()) : nullptr;
        return rect ? rect->screenBounds() : UiRect{};
    }

    savetest::DataFolder folder;
    platform::Engine engine;
    platform::InputSystem input{engine};
    platform::SceneManager scenes{engine};
};

TEST_P(PlayerHudLayout, EveryElementStaysInTheSafeAreaAndClearOfTheRig) {
    const ScreenCase& screen = GetParam().screen;
    const UiRect safe{screen.safeArea.x, screen.safeArea.y, screen.safeArea.z, screen.safeArea.w};
    platform::TouchRig& rig = input.rig();
    ASSERT_GT(rig.buttonCount(), 10u);
    std::vector<UiRect> controls;
    for (size_t i = 0; i < rig.buttonCount(); ++i) {
        const platform::Vector2 c = rig.ButtonCenter(i);
        const float r = rig.ButtonRadius(i);
        controls.push_back({c.x - r, c.y - r, 2 * r, 2 * r});
    }
    const platform::TouchStick& stick = rig.stick();
    const platform::Vector2 rest = stick.restCenter;
    const float reach = stick.radius;
    controls.push_back({rest.x - reach, rest.y - reach, 2 * reach, 2 * reach});
    for (const char* element : {"Safe/Vitals", "Safe/Heals", "Safe/WeaponInfo", "Safe/Hotbar", "Safe/Messages"}) {
        const UiRect rect = Rect(element);
        EXPECT_TRUE(Inside(rect, safe)) << element << " " << Str(rect);
        for (const UiRect& control : controls)
            EXPECT_FALSE(Overlap(rect, control)) << element << " " << Str(rect) << " under " << Str(control);
    }
    const auto& buttons = rig.layout().buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].label != "ITEMS") continue;
        EXPECT_FALSE(Overlap(Rect("Wheel/Panel"), controls[i])) << "the wheel covers the button holding it";
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, PlayerHudLayout, ::testing::ValuesIn(kDenseScreens),
                         [](const auto& info) { return std::string(info.param.screen.name); });

}  // namespace
}  // namespace hudtest

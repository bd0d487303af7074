// The player's HUD beside the touch rig at the densities of real screens, headless: a 6.2" phone
// (about 400 dpi) with a notch, an iPad-sized tablet (264 dpi) and a small 1280x720 tablet
// (about 213 dpi). The elements on screen, the prompt and the open wheel among them, stay inside
// the safe area and clear of every control of the rig, whose right thumb reaches the middle of the
// screen at these densities; no text of the HUD, the career screens or the rig is under 12 dp.
#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "game/career/DesktopHint.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchCircle.h"
#include "platform/input/TouchRig.h"
#include "platform/ui/Text.h"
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
    for (const char* element : {"Safe/Vitals", "Safe/Heals", "Safe/WeaponInfo", "Safe/Hotbar", "Safe/Messages",
                                "Safe/Prompt/Box", "Wheel/Panel"}) {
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

// The smallest a text may be drawn, hidden or not (the prompt, the wheel and the panels show later),
// in density-independent pixels: 160 to the inch.
constexpr float kMinimumTextDp = 12;

float Dp(float pixels) { return pixels * 160 / platform::Screen::dpi(); }

// A keyboard hint is shown only while a keyboard is in use, never on a phone.
bool KeyboardOnly(const GameObject& object) {
    for (const GameObject* up = &object; up; up = up->parent())
        if (const GameObject* parent = up->parent())
            if (auto* hint = parent->GetComponent<DesktopHint>(); hint && hint->Hint.get() == up) return true;
    return false;
}

TEST_P(PlayerHudLayout, NoTextOfTheHudTheCareerScreensOrTheRigIsUnderTwelveDp) {
    for (const char* root : {"Player/PlayerHud", "GameManagers/Hud", "GameManagers/Shop"}) {
        GameObject* canvasObject = platform::ObjectPath::Find(root);
        ASSERT_NE(canvasObject, nullptr) << root;
        auto* canvas = canvasObject->GetComponent<platform::Canvas>();
        ASSERT_NE(canvas, nullptr) << root;
        canvas->UpdateLayout();
        std::vector<platform::Text*> texts;
        canvasObject->GetComponentsInChildren(texts, true);
        ASSERT_FALSE(texts.empty()) << root;
        for (const platform::Text* text : texts) {
            if (KeyboardOnly(text->gameObject())) continue;
            const float units = text->resizeTextForBestFit ? std::min(text->fontSize, text->resizeTextMinSize)
                                                           : text->fontSize;
            const float dp = Dp(units * canvas->scaleFactor());
            EXPECT_GE(dp, kMinimumTextDp - 0.05f) << text->gameObject().Path() << " '" << text->text << "': " << dp << " dp";
        }
    }

    platform::TouchRig& rig = input.rig();
    std::vector<platform::TouchCircle*> circles;
    platform::ObjectPath::Find("Player")->GetComponentsInChildren(circles, true);
    int labelled = 0;
    for (const platform::TouchCircle* circle : circles) {
        if (circle->label.empty()) continue;
        for (size_t i = 0; i < rig.buttonCount(); ++i) {
            if (rig.layout().buttons[i].label != circle->label) continue;
            ++labelled;
            const float dp = Dp(circle->LabelPixelSize(rig.ButtonRadius(i)));
            EXPECT_GE(dp, kMinimumTextDp - 0.05f) << "the rig's " << circle->label << ": " << dp << " dp";
        }
    }
    EXPECT_EQ(labelled, static_cast<int>(rig.buttonCount())) << "every button of the rig was drawn and measured";
}

INSTANTIATE_TEST_SUITE_P(Densities, PlayerHudLayout, ::testing::ValuesIn(kDenseScreens),
                         [](const auto& info) { return std::string(info.param.screen.name); });

}  // namespace
}  // namespace hudtest

/*
 * Checks that UI tweens follow the right clock, end exactly once on their target and stop with the
 * object they drive. Each test steps an Engine by hand in eighths of a second, so a one-second
 * linear tween has an expected value at each step.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/UiTweens.h"

namespace platform::testing {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so frame sums hit the tween's ends exactly

TEST(UiTweens, FillPlaysOnUnscaledTimeWhileTheGameIsPausedAndScaledFillWaits) {
    Engine engine;
    auto* ring = UiObject::Create<Image>("Ring");
    auto* bar = UiObject::Create<Image>("Bar");
    ring->fillAmount = 0;
    bar->fillAmount = 0;
    int ringDone = 0;
    UiTweens::Fill(*ring, 1, 1).SetEase(Ease::Linear).SetUnscaledTime().OnComplete([&] { ++ringDone; });
    UiTweens::Fill(*bar, 1, 1).SetEase(Ease::Linear);
    Time::SetTimeScale(0);  // a modal panel is open

    engine.StepFrames(4, kFrame);
    EXPECT_FLOAT_EQ(0.5f, ring->fillAmount);
    EXPECT_EQ(0, bar->fillAmount);
    // The eighth frame overall completes the second; the ninth shows that the value does not
    // overshoot and the callback does not repeat.
    engine.StepFrames(5, kFrame);
    EXPECT_EQ(1, ring->fillAmount);  // exactly the end value, once
    EXPECT_EQ(1, ringDone);
    EXPECT_EQ(0, bar->fillAmount);

    Time::SetTimeScale(1);
    engine.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(0.25f, bar->fillAmount);
}

TEST(UiTweens, FillDiesWithItsImage) {
    Engine engine;
    auto* ring = UiObject::Create<Image>("Ring");
    bool completed = false;
    Tween fill = UiTweens::Fill(*ring, 0, 1).OnComplete([&] { completed = true; });
    engine.Step(kFrame);
    engine.Destroy(&ring->gameObject());
    // Ten frames are 1.25 s, longer than the tween, so a surviving one would have completed by
    // now.
    engine.StepFrames(10, kFrame);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(completed);
}

TEST(UiTweens, MoveAnchoredSlidesInCanvasUnitsAndKeepsTheAnchorAcrossResizes) {
    Engine engine;
    GameObject* panel = UiObject::Create("Panel");
    UiObject::Rect(*panel).SetSizeDelta({400, 300});
    GameObject* toast = UiFixture::Child("Toast", panel, {1, 1}, {1, 1}, {200, -10}, {180, 40});
    RectTransform& rect = UiObject::Rect(*toast);
    UiTweens::MoveAnchored(rect, {-10, -10}, 1).SetEase(Ease::Linear);

    // Half of the way from 200 to -10 is 95. The panel's corner is at (200, 150) from its centre,
    // which gives a local position of (295, 140).
    engine.StepFrames(4, kFrame);
    EXPECT_EQ(Vector2(95, -10), rect.anchoredPosition());
    EXPECT_EQ(Vector3(295, 140, 0), rect.localPosition());  // from the parent's top right corner

    // The parent grows mid-slide: the toast stays relative to the corner it is anchored to.
    UiObject::Rect(*panel).SetSizeDelta({800, 300});
    // At 0.75 s the offset is 200 - 157.5 = 42.5, and the wider panel's corner is now at x 400,
    // hence 442.5.
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(Vector2(42.5f, -10), rect.anchoredPosition());
    EXPECT_EQ(Vector3(442.5f, 140, 0), rect.localPosition());
    engine.StepFrames(4, kFrame);
    EXPECT_EQ(Vector2(-10, -10), rect.anchoredPosition());
    EXPECT_EQ(Vector3(390, 140, 0), rect.localPosition());
}

}  // namespace
}  // namespace platform::testing

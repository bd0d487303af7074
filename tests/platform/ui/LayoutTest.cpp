/*
 * Checks where anchors, layout groups, fitters and the safe area put widgets, by comparing
 * rectangles with sums worked out by hand. Tests on a canvas run Canvas::ForceUpdateCanvases and
 * then read ScreenRect, which counts pixels from the bottom left. Tests without a canvas call
 * LayoutRebuilder::ForceRebuildLayoutImmediate on the root they built and read local rects, whose
 * origin is the pivot. The anchor test needs neither pass: it reads positions straight after each
 * setter. Screen size and safe area are shared by the whole process, so a test that needs other
 * values sets them before its first layout pass.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/SafeArea.h"

namespace platform::testing {
namespace {

// Compares within a thousandth of a pixel, since scaling and anchor sums leave small float errors.
// The checks don't stop the test, so one run reports every side that is off, each tagged with the
// widget's name.
void ExpectRect(const UiRect& expected, const UiRect& actual, const char* what) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(expected.x, actual.x, kTolerance) << what;
    EXPECT_NEAR(expected.y, actual.y, kTolerance) << what;
    EXPECT_NEAR(expected.width, actual.width, kTolerance) << what;
    EXPECT_NEAR(expected.height, actual.height, kTolerance) << what;
}

// The fields depend on each other: scale is height / 720 and canvasWidth is width / scale. For
// 2340x1080 that gives 1080 / 720 = 1.5 and 2340 / 1.5 = 1560. A new row has to keep both
// relations or the expected rectangles come out wrong.
struct Resolution {
    int width, height;
    float scale;  // screen pixels per canvas unit (the scaler matches the height of 720)
    float canvasWidth;
};

class FixtureLayout : public ::testing::TestWithParam<Resolution> {};

// Canvas-unit rectangles, turned into screen pixels by the resolution's scale.
UiRect Scaled(const Resolution& r, UiRect canvasRect) {
    return {canvasRect.x * r.scale, canvasRect.y * r.scale, canvasRect.width * r.scale,
            canvasRect.height * r.scale};
}

TEST_P(FixtureLayout, PlacesEveryWidgetInScreenPixels) {
    const Resolution res = GetParam();
    // Declared ahead of the fixture, so the canvas is built at this size and is destroyed before
    // this object is.
    ScreenSize screen(res.width, res.height);
    UiFixture ui;
    Canvas::ForceUpdateCanvases();

    EXPECT_FLOAT_EQ(res.scale, ui.canvas->GetComponent<Canvas>()->scaleFactor());
    ExpectRect({0, 0, static_cast<float>(res.width), static_cast<float>(res.height)}, ScreenRect(ui.canvas),
               "canvas");
    // The panel keeps a margin of 40 on each side, so its right edge moves with the canvas width:
    // 1240 at 1280 wide, 1520 at 1560 wide.
    const float right = res.canvasWidth - 40;
    ExpectRect(Scaled(res, {40, 40, right - 40, 640}), ScreenRect(ui.panel), "panel");

    // The list: clones of the template, padding 10, spacing 5, entries 40 high and as wide as the
    // list less the padding; the inactive template takes no place. Each clone's label keeps the
    // template's insets of 8 on the left and right.
    ASSERT_EQ(4u, ui.list->childCount());
    const char* labels[] = {"First job", "Second job", "Third job"};
    for (int i = 0; i < 3; ++i) {
        // One step is 40 of entry plus 5 of spacing, so the tops lie at 650, 605 and 560.
        // Rectangles start at the bottom, hence top - 40 below.
        const float top = 650 - static_cast<float>(i) * 45;
        // Child 0 is the template, so clone i is child i + 1.
        GameObject* entry = ui.list->GetChild(static_cast<size_t>(i) + 1);
        ASSERT_NE(ui.entryTemplate, entry);
        ExpectRect(Scaled(res, {70, top - 40, 280, 40}), ScreenRect(entry), "entry");
        GameObject* label = entry->GetChild(0);
        ExpectRect(Scaled(res, {78, top - 40, 264, 40}), ScreenRect(label), "entry label");
        EXPECT_EQ(labels[i], label->GetComponent<Text>()->text);
    }
    // The grid hangs from the panel's right edge: 3 columns of 100 with 10 between, 2 rows.
    const float gridLeft = right - 20 - 330;
    for (int i = 0; i < 5; ++i) {
        // Cells fill a row before starting the next one down. On the 1280 canvas gridLeft is 890,
        // so cell 4 is in column 1, row 1: x = 890 + 110 = 1000, y = 560 - 110 = 450.
        const float x = gridLeft + static_cast<float>(i % 3) * 110;
        const float y = 660 - 100 - static_cast<float>(i / 3) * 110;
        ExpectRect(Scaled(res, {x, y, 100, 100}), ScreenRect(ui.grid->GetChild(static_cast<size_t>(i))),
                   "cell");
    }
    const float centre = res.canvasWidth / 2;
    ExpectRect(Scaled(res, {centre - 200, 60, 400, 30}), ScreenRect(&ui.slider->gameObject()), "slider");
    // The fill shares the slider's left edge and takes a quarter of its width: 0.25 * 400 = 100.
    ExpectRect(Scaled(res, {centre - 200, 60, 100, 30}), ScreenRect(ui.fill), "slider fill at 0.25");
    ExpectRect(Scaled(res, {centre - 60, 350, 120, 120}), ScreenRect(&ui.ring->gameObject()), "ring");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, FixtureLayout,
                         ::testing::Values(Resolution{1280, 720, 1, 1280},
                                           Resolution{2340, 1080, 1.5f, 1560}));

TEST(Layout, ClonedEntryJoinsTheListAndADisabledGroupLeavesChildrenInPlace) {
    UiFixture ui;
    Canvas::ForceUpdateCanvases();
    auto* group = ui.list->GetComponent<VerticalLayoutGroup>();
    // Switching the group off must not move the three placed entries; it only stops new ones from
    // being arranged.
    group->SetEnabled(false);
    GameObject* fourth = ui.AddEntry("Fourth job");
    Canvas::ForceUpdateCanvases();
    const UiRect third = ScreenRect(ui.list->GetChild(3));
    EXPECT_NE(third.y - 45, ScreenRect(fourth).y);  // not arranged while the group is off

    // Enabling alone has to be enough to get the list arranged again, as nothing else changes
    // before the next pass. The third entry sits at y = 520, so the fourth lands one step of 45
    // lower, at 475.
    group->SetEnabled(true);
    Canvas::ForceUpdateCanvases();
    ExpectRect({70, third.y - 45, 280, 40}, ScreenRect(fourth), "fourth entry");
    EXPECT_EQ(ScreenRect(ui.list->GetChild(3)), third);
}

TEST(Layout, AnchoredPositionSurvivesParentResizeAndFollowsTransformMoves) {
    Engine engine;
    GameObject* parent = UiObject::Create("Parent");
    RectTransform& p = UiObject::Rect(*parent);
    p.SetSizeDelta({200, 100});
    GameObject* child = UiFixture::Child("Child", parent, {1, 1}, {1, 1}, {-10, -5}, {50, 20});
    RectTransform& c = UiObject::Rect(*child);
    // The parent spans 200x100 around its centre, so its top right corner is at (100, 50). The
    // child's pivot is its own top right corner, placed (-10, -5) from there: (90, 45).
    EXPECT_EQ(Vector3(90, 45, 0), c.localPosition());

    p.SetSizeDelta({400, 300});
    EXPECT_EQ(Vector2(-10, -5), c.anchoredPosition());
    // The corner is now at (200, 150). The anchored position is what stays fixed, and the local
    // position is derived from it again.
    EXPECT_EQ(Vector3(190, 145, 0), c.localPosition());

    c.SetPosition({0, 0, 0});  // e.g. a tween of the world position
    // The derivation also runs backwards: the pivot at the origin lies (-200, -150) from the
    // anchor corner, so a direct move isn't undone by the old anchored position.
    EXPECT_EQ(Vector2(-200, -150), c.anchoredPosition());
}

// Controls that ride on a moving object (the carry prompts under the player) stay on the screen.
TEST(Layout, ACanvasUnderAMovedAndTurnedObjectStillFillsTheScreen) {
    Engine engine;
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({5, 0, 4.9f});
    player->transform().SetEulerAngles({0, 140, 0});
    GameObject* canvas = UiObject::Create("Hud", player);
    canvas->AddComponent<Canvas>();
    GameObject* button = UiFixture::Child("Button", canvas, {0.5f, 0}, {0.5f, 0}, {0, 48}, {400, 112});
    Canvas::ForceUpdateCanvases();
    ExpectRect({0, 0, 1280, 720}, ScreenRect(canvas), "canvas");
    // Anchor and pivot are both at the bottom centre, so the button spans 640 - 200 = 440 to 840
    // and its lower edge is 48 up. The player's position and its turn of 140 degrees must leave no
    // trace in these numbers.
    ExpectRect({440, 48, 400, 112}, ScreenRect(button), "button");
}

TEST(Layout, HorizontalGroupSharesSurplusByFlexibleWeight) {
    Engine engine;
    GameObject* row = UiObject::Create("Row");
    UiObject::Rect(*row).SetSizeDelta({300, 50});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->spacing = 10;
    float weights[] = {1, 2};
    for (float w : weights) {
        auto* element = UiObject::Create<LayoutElement>("Item", row);
        element->SetPreferredWidth(40);
        element->SetFlexibleWidth(w);
    }
    // No canvas stands above the row, so it is rebuilt directly.
    LayoutRebuilder::ForceRebuildLayoutImmediate(UiObject::Rect(*row));
    // Surplus 300 - 90 = 210, split 1:2.
    EXPECT_FLOAT_EQ(110, UiObject::Rect(*row->GetChild(0)).rect().width);
    // Preferred 40 plus two thirds of the surplus, 140. The first item gets 40 + 70 = 110.
    EXPECT_FLOAT_EQ(180, UiObject::Rect(*row->GetChild(1)).rect().width);
    // Second item from 120 to 300 in a row centred on its pivot: its centre sits at 60.
    EXPECT_FLOAT_EQ(60, UiObject::Rect(*row->GetChild(1)).localPosition().x);
}

TEST(Layout, FittersSizeToContentAndToAspectRatio) {
    Engine engine;
    GameObject* content = UiObject::Create("Content");
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // With no spacing or padding set, the preferred height is 12 * 30 = 360, which the fitter then
    // gives to the content itself.
    for (int i = 0; i < 12; ++i) UiObject::Create<LayoutElement>("Row", content)->SetPreferredHeight(30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(UiObject::Rect(*content));
    EXPECT_FLOAT_EQ(360, UiObject::Rect(*content).rect().height);

    // A video image on a 4:3 tablet fits inside its parent at 2:1.
    GameObject* frame = UiObject::Create("Frame");
    UiObject::Rect(*frame).SetSizeDelta({1024, 768});
    GameObject* video = UiObject::Create("Video", frame);
    auto* fitter = video->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
    fitter->aspectRatio = 2;
    LayoutRebuilder::ForceRebuildLayoutImmediate(UiObject::Rect(*frame));
    // The width is the limit: 1024 / 2 = 512 fits into 768, whereas the full height would need 768
    // * 2 = 1536. The origin is half the size to the left of and below the centred pivot.
    EXPECT_EQ((UiRect{-512, -256, 1024, 512}), UiObject::Rect(*video).rect());
}

TEST(Layout, SafeAreaKeepsContentClearOfTheNotch) {
    ScreenSize screen(2340, 1080);
    Screen::SetSafeArea({100, 0, 2140, 1080});
    UiFixture ui;
    GameObject* safe = UiObject::Create("Safe", ui.canvas);
    safe->AddComponent<SafeArea>();
    Canvas::ForceUpdateCanvases();
    // The safe area is given in screen pixels and must come back in them, although the canvas
    // scale here is 1.5. It leaves 100 free on both sides, as 100 + 2140 = 2240 of 2340.
    ExpectRect({100, 0, 2140, 1080}, ScreenRect(safe), "safe area");
    // The safe area is static and would carry over into later tests, so it is set back to the full
    // 1280x720.
    Screen::SetSafeArea({0, 0, 1280, 720});
}

}  // namespace
}  // namespace platform::testing

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

namespace platform::testing {
namespace {

constexpr float kFrame = 1.0f / 64;

// An inbox at 1280x720 (one canvas unit per pixel): a 300x200 scroll view in the middle of the
// screen (x 490..790, y 260..460) whose content holds 20 mail buttons of 40, cloned from a template.
class ScrollView : public ::testing::Test {
protected:
    ScrollView() {
        GameObject* canvas = UiObject::Create("UI");
        canvas->AddComponent<Canvas>();
        GameObject* view = UiFixture::Child("Mails", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
        view->AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 1};
        GameObject* viewportObject = UiObject::Create("Viewport", view);
        UiObject::Rect(*viewportObject).Stretch();
        viewportObject->AddComponent<RectMask2D>();

        GameObject* contentObject = UiObject::Create("Content", viewportObject);
        RectTransform& contentRect = UiObject::Rect(*contentObject);
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetSizeDelta({0, 0});
        contentRect.SetAnchoredPosition({0, 0});
        auto* group = contentObject->AddComponent<VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        contentObject->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;

        GameObject* mailTemplate = UiObject::Create("Mail", contentObject);
        mailTemplate->AddComponent<Image>();
        mailTemplate->AddComponent<LayoutElement>()->SetPreferredHeight(40);
        mailTemplate->AddComponent<Button>();
        mailTemplate->SetActive(false);
        for (int i = 0; i < 20; ++i) {
            GameObject* mail = ObjectCloner::Clone(*mailTemplate);
            mail->SetActive(true);
            mail->GetComponent<Button>()->onClick.AddListener([this, i] { clicked.push_back(i); });
            mails.push_back(mail);
        }

        scroll = view->AddComponent<ScrollRect>();
        scroll->content = &contentRect;
        scroll->viewport = &UiObject::Rect(*viewportObject);
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this] { ++moves; });
        content = &contentRect;
        Canvas::ForceUpdateCanvases();
    }

    float contentY() const { return content->anchoredPosition().y; }
    void Drag(int finger, Vector2 from, Vector2 to, int frames) {
        events.PointerDown(finger, from);
        for (int i = 1; i <= frames; ++i) {
            events.PointerMove(finger,
                               from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            engine.Step(kFrame);
        }
    }

    std::vector<int> clicked;
    int moves = 0;
    Engine engine;
    EventSystem events;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<GameObject*> mails;
};

TEST_F(ScrollView, NormalizedPositionMapsTheHiddenPartOfTheList) {
    EXPECT_FLOAT_EQ(800, content->rect().height);  // grown by the fitter to 20 mails
    EXPECT_EQ((UiRect{490, 420, 300, 40}), ScreenRect(mails[0]));
    EXPECT_FLOAT_EQ(1, scroll->verticalNormalizedPosition());  // at the top

    struct Case {
        float set, y, read;
    };
    // Beyond 0..1 clamps to the ends.
    for (const Case& c : {Case{0, 600, 0}, Case{0.5f, 300, 0.5f}, Case{2, 0, 1}, Case{-1, 600, 0}}) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(c.y, contentY()) << c.set;
        EXPECT_FLOAT_EQ(c.read, scroll->verticalNormalizedPosition()) << c.set;
    }
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ((UiRect{490, 260, 300, 40}), ScreenRect(mails[19]));  // the last mail sits on the bottom edge
    EXPECT_EQ(4, moves);
}

TEST_F(ScrollView, ShrinkingContentIsPulledBackAndShortListsStayAtTheTop) {
    scroll->SetVerticalNormalizedPosition(0);
    for (int i = 4; i < 20; ++i) engine.Destroy(mails[static_cast<size_t>(i)]);
    engine.Step(kFrame);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(160, content->rect().height);
    EXPECT_FLOAT_EQ(0, contentY());
    EXPECT_EQ((UiRect{490, 420, 300, 40}), ScreenRect(mails[0]));

    // A drag down on a short list snaps back as soon as the finger lets go.
    Drag(0, {640, 400}, {640, 300}, 5);
    EXPECT_FLOAT_EQ(0, contentY());
}

TEST_F(ScrollView, DragFollowsTheFingerCancelsTheTapAndStopsAtTheEnd) {
    // Up by 120: the first 20 pass the drag threshold, the next 100 move the list.
    Drag(0, {640, 300}, {640, 320}, 1);
    events.PointerMove(0, {640, 420});
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_FLOAT_EQ(100, contentY());
    events.PointerUp(0, {640, 420});
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(scroll->isDragging());

    scroll->inertia = false;
    Drag(0, {640, 270}, {640, 450}, 1);
    events.PointerMove(0, {640, 2000});  // far past the end of the list
    EXPECT_FLOAT_EQ(600, contentY());
    events.PointerUp(0, {640, 2000});
    engine.StepFrames(5, kFrame);
    EXPECT_FLOAT_EQ(600, contentY());
    EXPECT_FLOAT_EQ(0, scroll->verticalNormalizedPosition());
}

TEST_F(ScrollView, TapsReachTheVisibleMailAndNothingOutsideTheViewport) {
    scroll->SetVerticalNormalizedPosition(0);  // content 600..800 shows: mails 15 to 19
    events.PointerDown(0, {640, 360});
    events.PointerUp(0, {640, 360});
    EXPECT_EQ(std::vector<int>{17}, clicked);

    // Mail 20's old place above the list is masked off: the tap goes nowhere.
    const Vector2 above{640, 500};
    EXPECT_EQ(nullptr, events.RaycastAll(above));
    events.PointerDown(0, above);
    events.PointerUp(0, above);
    EXPECT_EQ(std::vector<int>{17}, clicked);
}

TEST_F(ScrollView, AFlickCoastsOnRealTimeWhilePausedAndStopsAtTheEdge) {
    Time::SetTimeScale(0);  // the laptop lists scroll while the game is paused
    Drag(0, {640, 280}, {640, 400}, 8);
    const float released = contentY();
    events.PointerUp(0, {640, 400});
    EXPECT_GT(scroll->velocity().y, 500);

    engine.StepFrames(8, kFrame);
    const float coasted = contentY();
    EXPECT_GT(coasted, released + 20);
    const float speed = scroll->velocity().y;
    engine.StepFrames(8, kFrame);
    EXPECT_LT(scroll->velocity().y, speed);  // slowing down

    scroll->SetVelocity({0, 100000});
    engine.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(600, contentY());
    EXPECT_EQ(Vector2(0), scroll->velocity());
}

TEST_F(ScrollView, WheelScrollsByStepsAndASecondFingerCannotTakeOver) {
    events.Scroll(0, {640, 360}, {0, -1});  // wheel down: further down the list
    EXPECT_FLOAT_EQ(40, contentY());
    events.Scroll(0, {640, 360}, {0, 3});  // wheel up past the top clamps
    EXPECT_FLOAT_EQ(0, contentY());

    scroll->inertia = false;
    Drag(1, {640, 300}, {640, 320}, 1);
    events.PointerMove(1, {640, 370});
    EXPECT_FLOAT_EQ(50, contentY());
    Drag(2, {700, 300}, {700, 320}, 1);
    events.PointerMove(2, {700, 450});  // ignored while finger 1 scrolls
    EXPECT_FLOAT_EQ(50, contentY());
    events.PointerMove(1, {640, 380});
    EXPECT_FLOAT_EQ(60, contentY());
    events.PointerUp(2, {700, 450});
    EXPECT_TRUE(scroll->isDragging());
    events.PointerUp(1, {640, 380});
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace platform::testing

/*
 * Feeds pointer events and console commands to the fixture screen and checks which widget reacts,
 * mostly through the click counters okClicks and modalClicks. A press goes in at a screen
 * position, the event system finds the topmost widget there that takes rays, and a click follows
 * if the release comes over the same button. Each pointer id carries its own press, so fingers can
 * act at once. The counters add up within a test, so an expected count includes the earlier taps.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/ui/EventSystem.h"

namespace platform::testing {
namespace {

// The fixture screen is declared before the event system, so the widgets exist first and are
// destroyed last.
class PointerEvents : public ::testing::Test {
protected:
    void Tap(int finger, Vector2 at) {
        events.PointerDown(finger, at);
        events.PointerUp(finger, at);
    }
    UiFixture ui;
    EventSystem events;
};

TEST_F(PointerEvents, TapReachesTheButtonUnlessAPanelOrGroupBlocksIt) {
    const Vector2 ok = ui.Centre(&ui.ok->gameObject());
    Tap(0, ok);
    EXPECT_EQ(1, ui.okClicks);

    ui.modal->SetActive(true);  // the modal lies over the button: its image takes the tap
    Tap(0, ok);
    EXPECT_EQ(1, ui.okClicks);
    // The ray stops at the modal itself, which has no button, so the tap is used up there and
    // doesn't fall through to the one beneath.
    EXPECT_EQ(ui.modal, events.RaycastAll(ok));
    Tap(0, ui.Centre(&ui.modalButton->gameObject()));
    EXPECT_EQ(1, ui.modalClicks);

    // A group that lets rays through makes the modal transparent to taps.
    ui.modal->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(0, ok);
    EXPECT_EQ(2, ui.okClicks);
}

// Each of the two switches is tried alone: the button's own flag is back on before the group's
// goes off. With both on again the next tap counts, so the earlier ones were swallowed and not
// merely delayed.
TEST_F(PointerEvents, NonInteractableButtonAndGroupSwallowTheClick) {
    const Vector2 ok = ui.Centre(&ui.ok->gameObject());
    ui.ok->interactable = false;
    Tap(0, ok);
    ui.ok->interactable = true;
    auto* group = ui.panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(0, ok);
    EXPECT_EQ(0, ui.okClicks);
    group->interactable = true;
    Tap(0, ok);
    EXPECT_EQ(1, ui.okClicks);
}

TEST_F(PointerEvents, ReleasingElsewhereIsNoClickAndFingersAreTrackedApart) {
    const Vector2 ok = ui.Centre(&ui.ok->gameObject());
    events.PointerDown(1, ok);
    // The point (5, 5) lies off the button. The release there has to clear the pressed state too,
    // or the button would stay held down.
    events.PointerMove(1, {5, 5});
    events.PointerUp(1, {5, 5});
    EXPECT_EQ(0, ui.okClicks);
    EXPECT_FALSE(ui.ok->isPointerDown());

    // Finger 2 holds the button while finger 3 drags the slider; both act.
    events.PointerDown(2, ok);
    EXPECT_TRUE(ui.ok->isPointerDown());
    const UiRect track = ScreenRect(&ui.slider->gameObject());
    // Pressing the track is enough to move the value, from 0.25 to 0.5 here, before any drag.
    events.PointerDown(3, {track.x + track.width * 0.5f, track.center().y});
    EXPECT_FLOAT_EQ(0.5f, ui.slider->value());
    events.PointerMove(3, {track.x + track.width * 0.75f, track.center().y});
    EXPECT_FLOAT_EQ(0.75f, ui.slider->value());
    EXPECT_TRUE(events.IsPointerPressed(2));
    // Lifting finger 2 completes its click while finger 3 is still down, and must not end the
    // slider's drag.
    events.PointerUp(2, ok);
    events.PointerMove(3, {track.x + track.width + 50, track.center().y});  // past the end clamps
    events.PointerUp(3, {track.x + track.width + 50, track.center().y});
    EXPECT_EQ(1, ui.okClicks);
    EXPECT_FLOAT_EQ(1.0f, ui.slider->value());
    // At the value 1 the fill spans the whole track.
    EXPECT_FLOAT_EQ(ScreenRect(ui.fill).width, track.width);
}

TEST_F(PointerEvents, MouseHoverHighlightsAndPressTints) {
    const Vector2 ok = ui.Centre(&ui.ok->gameObject());
    // Without a fade the tint applies at once, so the colours can be read with no frame stepped in
    // between.
    ui.ok->colors.fadeDuration = 0;
    events.PointerMove(7, ok, EventSystem::PointerKind::Mouse);
    EXPECT_TRUE(ui.ok->isPointerInside());
    auto* image = ui.ok->gameObject().GetComponent<Image>();
    EXPECT_EQ(ui.ok->colors.highlightedColor, image->canvasRenderer().GetColor());
    events.PointerDown(7, ok, EventSystem::PointerKind::Mouse);
    EXPECT_EQ(ui.ok->colors.pressedColor, image->canvasRenderer().GetColor());
    events.PointerUp(7, ok);
    events.PointerMove(7, {5, 5}, EventSystem::PointerKind::Mouse);
    EXPECT_FALSE(ui.ok->isPointerInside());
    EXPECT_EQ(ui.ok->colors.normalColor, image->canvasRenderer().GetColor());
    EXPECT_EQ(1, ui.okClicks);
}

TEST_F(PointerEvents, ConsoleClickPressesByPathAndReportsWhyNot) {
    const auto* click = ConsoleCommands::Find("click");
    ASSERT_NE(nullptr, click);
    std::vector<std::string> out;
    EXPECT_TRUE((*click)({"UI/Panel/OkButton"}, out).ok);
    EXPECT_EQ(1, ui.okClicks);
    const ConsoleResult missing = (*click)({"UI/Panel/Nothing"}, out);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(std::string::npos, missing.message.find("UI/Panel/Nothing"));
    EXPECT_FALSE((*click)({"UI/Modal/Close"}, out).ok);  // inactive
    EXPECT_FALSE((*click)({"UI/Panel"}, out).ok);        // no button
    ui.ok->onClick.RemoveAllListeners();
    // The result tells that the button was pressed, not that anything listened, so it is still ok
    // with the listeners gone while the count stays at 1.
    EXPECT_TRUE((*click)({"UI/Panel/OkButton"}, out).ok);
    EXPECT_EQ(1, ui.okClicks);
}

TEST_F(PointerEvents, ConsoleClickByLabelPressesTheOneActiveInteractableButton) {
    // Adds a text child to a button; the command looks buttons up by the text beneath them.
    const auto Label = [](Button* button, const char* text) {
        GameObject* label = UiObject::Create("Label", &button->gameObject());
        label->AddComponent<Text>()->text = text;
    };
    Label(ui.ok, "<b>OK</b>   <color=#A9B4C8>$5</color>");
    Label(ui.modalButton, "OK $5");  // its panel is hidden, so it is no candidate yet
    const auto* click = ConsoleCommands::Find("click");
    ASSERT_NE(nullptr, click);
    std::vector<std::string> out;
    EXPECT_TRUE((*click)({"OK $5"}, out).ok) << "the label as read: no tags, one blank between words";
    EXPECT_EQ(1, ui.okClicks);

    ui.modal->SetActive(true);
    // Two matches are refused and not settled by order. The message gives the number and the
    // paths, so that the caller can go on with a path.
    const ConsoleResult twice = (*click)({"OK $5"}, out);
    EXPECT_FALSE(twice.ok);
    EXPECT_NE(std::string::npos, twice.message.find("2 buttons labelled \"OK $5\"")) << twice.message;
    EXPECT_NE(std::string::npos, twice.message.find("UI/Modal/Close")) << twice.message;
    ui.ok->interactable = false;
    EXPECT_TRUE((*click)({"OK $5"}, out).ok) << "a button that takes no taps is no candidate";
    // Exactly one click also shows that the refused command above pressed neither button.
    EXPECT_EQ(1, ui.modalClicks);

    const ConsoleResult unknown = (*click)({"Cancel"}, out);
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(std::string::npos, unknown.message.find("no active, interactable button labelled \"Cancel\""))
        << unknown.message;
    // Neither count has moved, so the unknown label pressed nothing.
    EXPECT_EQ(1, ui.okClicks);
    EXPECT_EQ(1, ui.modalClicks);
}

}  // namespace
}  // namespace platform::testing

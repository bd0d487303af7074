// The gameplay scene's HUD laid out headless at a 720p phone (a desktop window's size too), a wide
// phone with a notch and a tablet, each at its density, in each state a player reaches: every shown
// text fits its box and is legible on a phone, the play HUD stays in the safe area without overlaps
// and clear of the touch controls, and every window and modal panel keeps its content inside itself
// and on the screen. Text is measured with the font the window draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemDatabase.h"
#include "game/career/DesktopHint.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "game/loot/MyItem.h"
#include "platform/input/FullScreenUi.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchRig.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace hudtest {
namespace {

// Direct children of the HUD that cover the screen and are not panels themselves.
bool IsPanel(const GameObject& object) {
    const std::string& name = object.name();
    return name != "Safe" && name != "CashReward" && name != "XpReward";
}

template <class F>
void ForEachActive(GameObject& object, F&& f) {
    if (!object.activeSelf()) return;
    f(object);
    for (const auto& child : object.children()) ForEachActive(*child, f);
}

UiRect BoundsOf(GameObject& object) {
    auto* rect = platform::RectTransform::Of(object.transform());
    return rect ? rect->screenBounds() : UiRect{};
}

bool CircleMeetsRect(platform::Vector2 centre, float radius, const UiRect& r) {
    const float x = std::clamp(centre.x, r.x, r.x + r.width);
    const float y = std::clamp(centre.y, r.y, r.y + r.height);
    return glm::length(centre - platform::Vector2(x, y)) < radius;
}

// A keyboard hint is shown only while a keyboard is in use, never on a phone.
bool UnderKeyHint(const GameObject& object) {
    for (const GameObject* up = &object; up; up = up->parent())
        if (const GameObject* parent = up->parent())
            if (auto* hint = parent->GetComponent<DesktopHint>(); hint && hint->Hint.get() == up) return true;
    return false;
}

// The smallest text a phone may show, in density-independent pixels (160 to the inch).
constexpr float kMinimumTextDp = 12;

class HudLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        std::string error;
        HudFlow::LaptopPlaced(folder.saveFile());
        ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
    }

    // Checks the HUD as it stands; `state` names it in failures.
    void Check(const std::string& state) {
        const ScreenCase& screen = GetParam();
        SCOPED_TRACE(std::string(screen.name) + ", " + state);
        HudScale();  // lays the canvas out for the current screen
        const UiRect safe{screen.safeArea.x, screen.safeArea.y, screen.safeArea.z, screen.safeArea.w};
        GameObject* hud = platform::ObjectPath::Find(kHud);
        ASSERT_NE(hud, nullptr);

        ForEachActive(*hud, [&](GameObject& object) {
            auto* text = object.GetComponent<platform::Text>();
            if (!text || text->text.empty()) return;
            const platform::UiRect box = text->rectTransform().rect();
            const platform::TextLayout& layout = text->layout();
            const float height =
                static_cast<float>(layout.lines().size()) * text->effectiveFontSize() * text->lineSpacing;
            EXPECT_LE(layout.width(), box.width + 0.5f) << object.Path() << ": '" << text->text << "'";
            EXPECT_LE(height, box.height + 0.5f) << object.Path() << ": '" << text->text << "'";
            if (!screen.phone || UnderKeyHint(object)) return;
            const float dp = text->effectiveFontSize() * HudScale() * 160 / screen.dpi;
            EXPECT_GE(dp, kMinimumTextDp - 0.05f) << object.Path() << ": '" << text->text << "' is " << dp << " dp";
        });
        if (!platform::FullScreenUi::anyOpen()) CheckBesideTheRig(*hud, safe);

        GameObject* play = Find("Safe");
        std::vector<GameObject*> widgets;
        for (const auto& child : play->children())
            if (child->activeSelf()) widgets.push_back(child.get());
        for (size_t i = 0; i < widgets.size(); ++i) {
            EXPECT_TRUE(Inside(BoundsOf(*widgets[i]), safe))
                << widgets[i]->name() << " " << Str(BoundsOf(*widgets[i]));
            for (size_t j = i + 1; j < widgets.size(); ++j)
                EXPECT_FALSE(Overlap(BoundsOf(*widgets[i]), BoundsOf(*widgets[j])))
                    << widgets[i]->name() << " and " << widgets[j]->name();
        }

        for (const auto& child : hud->children()) {
            if (!child->activeSelf() || !IsPanel(*child)) continue;
            const bool window = child->name() == "Laptop" || child->name() == "Inventory";
            GameObject* card = window ? child.get() : child->GetChild(0);
            const bool framed = card->name() == "Card" || card == child.get();
            if (!framed) continue;  // a full-screen panel
            const UiRect frame = BoundsOf(*card);
            EXPECT_TRUE(Inside(frame, safe)) << child->name() << " " << Str(frame);
            ForEachActive(*child, [&](GameObject& part) {
                if (&part == child.get() || part.name() == "Backdrop" ||
                    !part.GetComponent<platform::Graphic>())
                    return;
                EXPECT_TRUE(Inside(BoundsOf(part), frame)) << part.Path() << " " << Str(BoundsOf(part));
            });
        }
    }

    // While the player plays, the touch rig is up: no control of it may lie on a shown button, and
    // it stays in the safe area.
    void CheckBesideTheRig(GameObject& hud, const UiRect& safe) {
        const ScreenCase& screen = GetParam();
        auto* controls = engine.FindObjectOfType<platform::TouchControls>();
        ASSERT_NE(controls, nullptr);
        platform::TouchRig rig;
        rig.SetLayout(controls->layout);
        rig.Layout(screen.safeArea, screen.dpi);
        struct Circle {
            std::string name;
            platform::Vector2 centre;
            float radius;
        };
        std::vector<Circle> circles{{"the stick", rig.stick().restCenter, rig.stick().radius}};
        for (size_t i = 0; i < rig.buttonCount(); ++i)
            circles.push_back({rig.layout().buttons[i].label, rig.ButtonCenter(i), rig.ButtonRadius(i)});
        for (const Circle& c : circles) {
            const UiRect box{c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius};
            EXPECT_TRUE(Inside(box, safe)) << c.name << " leaves the safe area";
        }
        ForEachActive(hud, [&](GameObject& object) {
            auto* button = object.GetComponent<platform::Button>();
            if (!button || !button->enabled()) return;
            for (const Circle& c : circles)
                EXPECT_FALSE(CircleMeetsRect(c.centre, c.radius, BoundsOf(object)))
                    << "the rig's " << c.name << " lies on " << object.Path() << " " << Str(BoundsOf(object));
        });
    }

    // The inventory screen at the shipping bin with the longest rows and every button shown.
    void ShowInventory() {
        using Varnholt::Items::Item;
        auto* loot = Varnholt::Items::Inventory::Instance->GetContainerWithFlags(
            Varnholt::Items::ItemContainerFlags::MyCategory);
        ASSERT_NE(loot, nullptr);
        for (const char* kind : {"painting", "jewellery", "silver"}) {
            const auto* info = Varnholt::Items::ItemDatabase::GetItemByName(kind);
            loot->AddItem(std::make_shared<Item>(*info, 1), false);
            DataHandler::Instance->AddInventoryItem2(*info, false, 1, nullptr);
        }
        MyInventory& screen = *MyInventory::Instance;
        screen.OnShippingBin();
        screen.SelectItem(*screen.Items.front());
        for (auto* button : {screen.DropItemBtn.get(), screen.SellItemBtn.get(), screen.SellAll.get()})
            button->gameObject().SetActive(true);
        Check("the inventory at the shipping bin");
        screen.CloseInventory();
    }

    void ShowAlone(const char* panel) {
        Find(panel)->SetActive(true);
        Check(panel);
        Find(panel)->SetActive(false);
    }

    ScreenSize size{GetParam()};
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::SceneManager scenes{engine};
};

TEST_P(HudLayout, EveryStateFitsTheScreen) {
    HudFlow flow([this](float dt) { engine.Step(dt); });
    flow.Offer();
    Check("the first offer");
    flow.OpenLaptop();
    Check("the laptop");
    flow.OpenInbox();
    Check("the inbox");
    flow.RunJob();
    Check("a running job");
    Find("Safe/PickButton")->SetActive(true);  // aiming at something to take
    Check("the pick button");
    Find("Safe/PickButton")->SetActive(false);
    MyUImanager::instance->ShowAlert();
    Check("the alert");
    HudFlow::Click("AlertPn/ContinueButton");
    ShowInventory();
    flow.Pause();
    Check("the pause panel");
    flow.CompleteJob();
    Check("the level-complete panel");
    HudFlow::Click("LevelCompleteScreen/ContinueButton");

    Find("LevelUpPn/Reward")->GetComponent<platform::Text>()->text = "12500";
    Find("LevelUpPn/Level")->GetComponent<platform::Text>()->text = "12";
    ShowAlone("LevelUpPn");
    ShowAlone("LevelFailedPn");
    Find("AlertTool/Text")->GetComponent<platform::Text>()->text =
        "Accept 2nd job and enter house 205 to access tools.";
    ShowAlone("AlertTool");
    ShowAlone("Travel");
    Find("SaveNotice/Message")->GetComponent<platform::Text>()->text =
        "Your saved game could not be read, so the last good copy of it was loaded. The damaged file was "
        "kept "
        "as MyAppData.json.damaged-20261223-143918.";
    ShowAlone("SaveNotice");
    ShowAlone("LoadingScreen");
}

TEST_P(HudLayout, ALongInboxScrollsInsideItsView) {
    HudFlow flow([this](float dt) { engine.Step(dt); });
    flow.Offer();
    for (int i = 0; i < 8; ++i) MyUImanager::instance->CreateMail(LevelManager::instance->Levels[0]);
    flow.OpenLaptop();
    flow.OpenInbox();
    HudScale();
    GameObject* view = Find("Laptop/EmailSection/InboxView");
    auto* scroll = view->GetComponent<platform::ScrollRect>();
    ASSERT_TRUE(scroll && scroll->content && view->GetComponent<platform::RectMask2D>());
    const UiRect viewRect = BoundsOf(*view);
    const UiRect content = BoundsOf(scroll->content->gameObject());
    EXPECT_GT(content.height, viewRect.height) << "nine mails do not fit";
    EXPECT_NEAR(content.y + content.height, viewRect.y + viewRect.height, 1) << "the list starts at its top";

    scroll->SetVerticalNormalizedPosition(0);
    HudScale();
    const UiRect scrolled = BoundsOf(scroll->content->gameObject());
    EXPECT_NEAR(scrolled.y, viewRect.y, 1) << "scrolled down, the list's end is in view";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, ::testing::Values(kScreens[0], kScreens[1], kScreens[2]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hudtest

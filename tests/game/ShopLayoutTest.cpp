// The shop screen and the carry controls laid out headless at a desktop, a phone (with a notch) and
// a tablet size: every shown text fits its box, the shop lies over the inventory screen's lists
// inside the safe area with every entry inside it, and the short-cash card and the put-down
// controls stay on the screen.
#include "HudTestSupport.h"
#include "ShopTestSupport.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace shoptest {
namespace {

using hudtest::Inside;
using hudtest::ScreenCase;
using hudtest::Str;
using platform::UiRect;

// An object without a RectTransform yields an empty rectangle instead of a null access.
UiRect BoundsOf(GameObject& object) {
    auto* rect = platform::RectTransform::Of(object.transform());
    return rect ? rect->screenBounds() : UiRect{};
}

// Visits a parent before its children. An object that is switched off ends the walk for its whole
// subtree, so hidden panels are not measured. The state of the root's own ancestors is not looked
// at.
template <class F>
void ForEachActive(GameObject& object, F&& f) {
    if (!object.activeSelf()) return;
    f(object);
    for (const auto& child : object.children()) ForEachActive(*child, f);
}

class ShopLayout : public ShopScene, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it covers
    // the scene's whole life.
    hudtest::ScreenSize size{GetParam()};

    UiRect Safe() const {
        const auto& s = GetParam().safeArea;
        return {s.x, s.y, s.z, s.w};
    }
    // Bounds are current only after this, so call it again whenever objects were switched on or
    // texts changed, before measuring.
    void LayOut() {
        for (const char* canvas : {"GameManagers/Hud", "GameManagers/Shop", "Player/Carry/CarryHud"})
            Get<platform::Canvas>(canvas)->UpdateLayout();
    }
    void TextsFit(GameObject& root) {
        ForEachActive(root, [&](GameObject& object) {
            auto* text = object.GetComponent<platform::Text>();
            if (!text || text->text.empty()) return;
            const UiRect box = text->rectTransform().rect();
            // The width comes from the laid-out lines, the height from their number: two lines at
            // size 20 with spacing 1.2 need 48. Half a unit of slack absorbs rounding.
            const platform::TextLayout& layout = text->layout();
            const float height =
                static_cast<float>(layout.lines().size()) * text->effectiveFontSize() * text->lineSpacing;
            EXPECT_LE(layout.width(), box.width + 0.5f) << object.Path() << ": '" << text->text << "'";
            EXPECT_LE(height, box.height + 0.5f) << object.Path() << ": '" << text->text << "'";
        });
    }
    // Every drawn part of `root` inside `frame`.
    void PartsInside(GameObject& root, const UiRect& frame) {
        ForEachActive(root, [&](GameObject& part) {
            // The root is the frame's own object, and objects without a Graphic draw nothing, so
            // neither is checked.
            if (&part == &root || !part.GetComponent<platform::Graphic>()) return;
            EXPECT_TRUE(Inside(BoundsOf(part), frame)) << part.Path() << " " << Str(BoundsOf(part));
        });
    }
};

TEST_P(ShopLayout, TheShopAndItsPanelsFitEveryScreen) {
    SCOPED_TRACE(GetParam().name);
    Screen().OpenShop();
    // Switched on by hand so that it is measured along with the rest of the shop face.
    Find("GameManagers/Shop/WeaponsFace/Hand")->SetActive(true);
    LayOut();
    GameObject& face = *Find("GameManagers/Shop/WeaponsFace");
    const UiRect screen = BoundsOf(*Find("GameManagers/Hud/Inventory"));
    EXPECT_TRUE(Inside(screen, Safe())) << Str(screen);
    EXPECT_TRUE(Inside(BoundsOf(face), screen)) << "over the inventory screen " << Str(BoundsOf(face));
    TextsFit(face);
    PartsInside(face, BoundsOf(face));
    // A tighter frame than the face: entries are siblings of the list's panel in the hierarchy, so
    // nothing but this check ties them to it.
    const UiRect list = BoundsOf(*Find("GameManagers/Shop/WeaponsFace/Panel"));
    for (const auto& entry : Find("GameManagers/Shop/WeaponsFace/Entries")->children())
        if (entry->activeSelf()) {
            EXPECT_TRUE(Inside(BoundsOf(*entry), list)) << entry->name();
        }

    Screen().PurchaseWeapon(Entry("shotgun"));
    // With no cash the next purchase falls short. The card it brings up appears after the first
    // layout pass, hence the second one below.
    record().GameCash = 0;
    Screen().PurchaseWeapon(Entry("shotgun"));
    LayOut();
    GameObject& card = *Find("GameManagers/Shop/NotEnoughCash/Card");
    EXPECT_TRUE(Inside(BoundsOf(card), Safe())) << Str(BoundsOf(card));
    TextsFit(card);
    PartsInside(card, BoundsOf(card));
}

TEST_P(ShopLayout, ThePutDownControlsStayInTheSafeArea) {
    SCOPED_TRACE(GetParam().name);
    GameObject& controls = *Find("Player/Carry/CarryHud/Safe");
    // Every control is switched on, whatever is being carried, so that each one is measured.
    for (const auto& control : controls.children()) control->SetActive(true);
    LayOut();
    TextsFit(controls);
    for (const auto& control : controls.children())
        EXPECT_TRUE(Inside(BoundsOf(*control), Safe())) << control->name() << " " << Str(BoundsOf(*control));
}

// The screen's name becomes part of the test's name, so it has to be unique and hold letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Screens, ShopLayout,
                         ::testing::Values(hudtest::kScreens[0], hudtest::kScreens[1], hudtest::kScreens[2]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoptest

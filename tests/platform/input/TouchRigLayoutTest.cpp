// The rig's layout: the same physical size on a phone and a tablet, inside the safe area, no two
// controls on top of each other.
#include "InputTestSupport.h"

namespace platform::testing_input {
namespace {

// Lays out a rig for several screens and checks its geometry without an input system or UI. Layout
// takes the safe area in pixels and the dpi, and has to run before centres, radii or the stick are
// read. One test looks for overlaps and for buttons outside the safe area, the others compare
// pixel sizes with physical ones.
struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
    Vector4 safeArea;
};

// Safe areas are x, y, width and height. The notched phone loses 110 pixels on both sides, so its
// width is reduced by 220.
const ScreenCase kScreens[] = {
    {"phone", kPhoneWidth, kPhoneHeight, kPhoneDpi, {0, 0, kPhoneWidth, kPhoneHeight}},
    {"phone with a notch", kPhoneWidth, kPhoneHeight, kPhoneDpi, {110, 0, kPhoneWidth - 220, kPhoneHeight}},
    {"tablet", kTabletWidth, kTabletHeight, kTabletDpi, {0, 0, kTabletWidth, kTabletHeight}},
    {"small phone", 1280, 720, 320, {0, 0, 1280, 720}},
    {"desktop window", 1280, 720, 96, {0, 0, 1280, 720}},
};

TEST(TouchRigLayout, FitsTheSafeAreaWithoutOverlapsOnEveryScreen) {
    for (const ScreenCase& screen : kScreens) {
        TouchRig rig;
        rig.Layout(screen.safeArea, screen.dpi);
        const Vector2 low{screen.safeArea.x, screen.safeArea.y};
        // Turns origin and size into the far corner; with the notch, high.x is 110 + kPhoneWidth -
        // 220, which is kPhoneWidth - 110.
        const Vector2 high = low + Vector2(screen.safeArea.z, screen.safeArea.w);
        for (size_t i = 0; i < rig.buttonCount(); ++i) {
            const Vector2 c = rig.ButtonCenter(i);
            const float r = rig.ButtonRadius(i);
            const std::string& label = rig.layout().buttons[i].label;
            EXPECT_TRUE(c.x - r >= low.x && c.y - r >= low.y && c.x + r <= high.x && c.y + r <= high.y)
                << screen.name << ": " << label << " leaves the safe area";
            // Starting at i + 1 tests each pair once. Two circles are apart when their centres are
            // further from each other than the sum of the radii, so even touching circles fail.
            for (size_t j = i + 1; j < rig.buttonCount(); ++j)
                EXPECT_GT(glm::length(c - rig.ButtonCenter(j)), r + rig.ButtonRadius(j))
                    << screen.name << ": " << label << " overlaps " << rig.layout().buttons[j].label;
            EXPECT_GT(glm::length(c - rig.stick().restCenter), r + rig.stick().radius)
                << screen.name << ": " << label << " overlaps the stick";
        }
    }
}

TEST(TouchRigLayout, ControlsHaveTheSamePhysicalSizeOnPhoneAndTablet) {
    TouchRig phone, tablet;
    phone.Layout({0, 0, kPhoneWidth, kPhoneHeight}, kPhoneDpi);
    tablet.Layout({0, 0, kTabletWidth, kTabletHeight}, kTabletDpi);
    // A radius in pixels divided by dpi is a radius in inches, which makes the two screens
    // comparable.
    for (size_t i = 0; i < phone.buttonCount(); ++i)
        EXPECT_NEAR(phone.ButtonRadius(i) / kPhoneDpi, tablet.ButtonRadius(i) / kTabletDpi, 1e-4f)
            << phone.layout().buttons[i].label;
    EXPECT_NEAR(phone.stick().radius / kPhoneDpi, tablet.stick().radius / kTabletDpi, 1e-4f);
    // A 10 mm button is 10 mm under the thumb.
    EXPECT_NEAR(phone.pixelsPerMm(), kPhoneDpi / 25.4f, 1e-3f);
}

TEST(TouchRigLayout, SmallScreensShrinkTheRigButNotBelowItsFloor) {
    TouchRig rig;
    const float dpi = 320;
    rig.Layout({0, 0, 1280, 720}, dpi);  // 102 x 57 mm, below the 135 x 62 mm the layout was made for
    // The unshrunk scale: 320 / 25.4 is about 12.6 pixels per millimetre.
    const float natural = dpi / 25.4f;
    EXPECT_LT(rig.pixelsPerMm(), natural);
    // The small allowance absorbs float rounding when the scale sits exactly on the floor.
    EXPECT_GE(rig.pixelsPerMm(), natural * rig.layout().minimumScale - 1e-4f);
}

}  // namespace
}  // namespace platform::testing_input

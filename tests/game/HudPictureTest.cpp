// The gameplay scene's HUD drawn by the real renderer in a hidden offscreen window (EGL + llvmpipe)
// over a small 3D scene, at two phone sizes (the tablet for pictures only), with the touch controls up
// while the job runs. Set HM_HUD_SCREENSHOTS to a folder to keep the pictures. Skipped where no GL
// context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "platform/core/Paths.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemDatabase.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "game/loot/MyItem.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchRig.h"
#include "platform/render/DemoScene.h"
#include "platform/render/GameWindow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiOverlay.h"

namespace hudtest {
namespace {

// Walks the HUD through a career's first job and compares what the renderer drew with where the
// layout says each widget is. HudFlow steps the engine without drawing. Picture then draws one
// frame and copies it into `pixels`, which At, AtLeftOf and Share read. A colour check therefore
// speaks of the latest Picture, while ScreenRect gives the layout as it stands now, so a check
// belongs right after its picture and before the next change of state. SetUp and TearDown also
// change the screen size, safe area and asset cache, which outlive the fixture.
struct Rgb {
    int r, g, b;
};

// The tolerance holds for each channel by itself, not for a distance in colour. Gold (255, 187, 0)
// with 24 accepts red from 231, green 163 to 211 and blue up to 24; one channel outside fails the
// match.
bool Near(Rgb expected, Rgb actual, int tolerance = 10) {
    return std::abs(expected.r - actual.r) <= tolerance && std::abs(expected.g - actual.g) <= tolerance &&
           std::abs(expected.b - actual.b) <= tolerance;
}

const Rgb kOrange{208, 138, 30};  // the inventory button

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class HudPicture : public ::testing::TestWithParam<ScreenCase> {
protected:
    // A skip or a fatal failure here leaves SetUp at once and the test body does not run, but
    // TearDown still does, so `window` and `overlay` may be null there.
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. It has to be in place
        // before the window is opened, as SDL reads it when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
        platform::AssetDatabase::Clear();
        const ScreenCase& screen = GetParam();
        if (std::string(screen.name) == "tablet" && !std::getenv("HM_HUD_SCREENSHOTS"))
            GTEST_SKIP() << "the tablet is checked headless; its pictures are drawn for HM_HUD_SCREENSHOTS";
        platform::WindowSettings settings;
        settings.width = screen.width;
        settings.height = screen.height;
        settings.hidden = true;
        settings.vsync = false;
        settings.resizable = false;
        std::string error;
        window = platform::GameWindow::Open(engine, settings, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        // Widget rectangles count the pixels of Screen, and At takes its row length from the
        // drawable. With differing widths every sample would come from the wrong place.
        ASSERT_EQ(window->window().drawableWidth(), screen.width);
        platform::Screen::Set(screen.width, screen.height, screen.dpi);
        platform::Screen::SetSafeArea(screen.safeArea);
        overlay = std::make_unique<platform::UiOverlay>(window->renderSystem());
        // The save must be on disk before the scene loads, since Offer counts on the laptop
        // already standing on the desk.
        HudFlow::LaptopPlaced(folder.saveFile());
        ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
        if (std::getenv("HM_HUD_SCREENSHOTS")) platform::DemoScene::BuildFixture();  // a world behind the HUD
    }
    // The overlay was built on the window's render system, so it goes first. The size and safe
    // area are put back by hand because this fixture holds no ScreenSize.
    void TearDown() override {
        overlay.reset();
        window.reset();
        platform::AssetDatabase::Clear();
        platform::Screen::Set(1280, 720, 160);
        platform::Screen::SetSafeArea({0, 0, 1280, 720});
    }

    // Frames between pictures are stepped without drawing: llvmpipe is slow.
    void Step(float dt) { engine.Step(dt); }
    // Draws one more frame, reads it back and keeps it when asked to.
    void Picture(const std::string& what) {
        window->PumpEvents();
        // A millisecond, against the 50 ms of a flow step, so taking a picture hardly moves the
        // state being shown.
        window->Frame(0.001f);
        window->ReadPixels(pixels);
        // This local hides the fixture's `folder`, which is the save data's. Without the variable
        // the method ends here, with `pixels` already filled for the checks.
        const char* folder = std::getenv("HM_HUD_SCREENSHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        const std::string path = std::string(folder) + "/hud_" + GetParam().name + "_" + what + ".png";
        std::string error;
        EXPECT_TRUE(window->SaveScreenshot(path, error)) << error;
    }
    // Screen pixels from the bottom left, as the widgets' rectangles count them.
    Rgb At(float x, float y) const {
        // Rows run from the bottom, four bytes to a pixel with the fourth dropped, and fractions
        // are cut off. At width 1280, At(10.7, 2.9) reads byte (2 * 1280 + 10) * 4 = 10280.
        // Nothing clamps the point: it must lie on the screen, and a Picture must have been taken.
        const int width = window->window().drawableWidth();
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Beside a label or an icon's glyph, at mid-height.
    Rgb AtLeftOf(const UiRect& r) const { return At(r.x + r.width * 0.15f, r.y + r.height / 2); }
    // The share of the pixels of `r` (inset by `inset`) that show `colour`.
    float Share(const UiRect& r, Rgb colour, float inset) const {
        // Samples every third pixel both ways. A width of 30 with an inset of 8 gives the offsets
        // 8, 11, 14, 17 and 20.
        int hits = 0, all = 0;
        for (float y = r.y + inset; y < r.y + r.height - inset; y += 3) {
            for (float x = r.x + inset; x < r.x + r.width - inset; x += 3) {
                hits += Near(colour, At(x, y)) ? 1 : 0;
                ++all;
            }
        }
        // A rectangle no larger than twice the inset yields no samples. The 0 then fails a
        // "greater than" check instead of dividing by zero.
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
    }

    // Where the rig draws a control, the button under the same spot would show its own colour; the
    // play HUD's buttons are checked to be apart from every control and to draw themselves.
    void CheckTheRigBesideTheButtons() {
        platform::TouchRig& rig = input.rig();
        for (const char* button : {"Safe/PauseButton", "Safe/LaptopButton", "Safe/InventoryHudButton", "Safe/PickButton"}) {
            const UiRect r = ScreenRect(button);
            for (size_t i = 0; i < rig.buttonCount(); ++i) {
                const platform::Vector2 c = rig.ButtonCenter(i);
                // The horizontal gap plus the vertical gap from the control's centre to the
                // button, 0 only when the centre is on it. For a button spanning x 100 to 200 and
                // y 50 to 90, a centre at (230, 100) gives 30 + 10 = 40. The radius plays no part
                // here; HudLayout tests whole circles.
                const float d = std::max({r.x - c.x, 0.f, c.x - (r.x + r.width)}) +
                                std::max({r.y - c.y, 0.f, c.y - (r.y + r.height)});
                EXPECT_GT(d, 0.f) << rig.layout().buttons[i].label << " centre on " << button;
            }
        }
        // The inventory button's orange shows at its centre, nothing of the rig drawn over it.
        const UiRect bag = ScreenRect("Safe/InventoryHudButton");
        // Read 6 pixels in from the left edge at mid-height, out of the last picture, so that
        // picture must have been taken with the rig showing.
        EXPECT_TRUE(Near(kOrange, At(bag.x + 6, bag.y + bag.height / 2), 30)) << At(bag.x + 6, bag.y + bag.height / 2);
    }

    // The panels the flow does not reach, each shown alone, for a person to look at.
    void Gallery(HudFlow& flow) {
        // Relies on the level-complete panel being up, as CompleteJob leaves it: Click fails on a
        // button that cannot be pressed. The completed mail opened below comes from that same job.
        HudFlow::Click("LevelCompleteScreen/ContinueButton");
        flow.OpenLaptop();
        HudFlow::Click("Laptop/EmailStart/EmailButton");
        HudFlow::Click("Laptop/EmailSection/CompletedView/CompletedList/CompleteEmail(Clone)");
        flow.Wait(0.2f);
        Picture("completedmail");
        Find("Laptop")->SetActive(false);
        // Hides the panel again after its picture, so the next one is not drawn together with it.
        auto show = [&](const char* panel, const char* name) {
            Find(panel)->SetActive(true);
            Picture(name);
            Find(panel)->SetActive(false);
        };
        Find("LevelUpPn/Level")->GetComponent<platform::Text>()->text = "2";
        Find("LevelUpPn/Reward")->GetComponent<platform::Text>()->text = "500";
        show("LevelUpPn", "levelup");
        show("LevelFailedPn", "failed");
        Find("AlertTool/Text")->GetComponent<platform::Text>()->text = "Complete 1st job to access tools.";
        show("AlertTool", "tools");
        MyGameManager::instance->MoveBus();
        flow.Wait(1.5f);
        Picture("travel");
        flow.Wait(2);
        Find("SaveNotice/Message")->GetComponent<platform::Text>()->text =
            "Your saved game could not be read, so the last good copy of it was loaded. The damaged file was "
            "kept as MyAppData.json.damaged-20261223-143918.";
        show("SaveNotice", "savenotice");
        show("LoadingScreen", "loading");
    }

    // Each item goes both into the container and to DataHandler, as in HudLayout's ShowInventory.
    // A failed ASSERT leaves only this function, and the calling test carries on.
    static void TakeLoot(std::initializer_list<const char*> kinds) {
        auto* loot = Varnholt::Items::Inventory::Instance->GetContainerWithFlags(
            Varnholt::Items::ItemContainerFlags::MyCategory);
        ASSERT_NE(loot, nullptr);
        for (const char* kind : kinds) {
            const auto* info = Varnholt::Items::ItemDatabase::GetItemByName(kind);
            ASSERT_NE(info, nullptr) << kind;
            loot->AddItem(std::make_shared<Varnholt::Items::Item>(*info, 1), false);
            DataHandler::Instance->AddInventoryItem2(*info, false, 1, nullptr);
        }
    }

    // A finger on the look area, as a player's first touch: the rig shows from then on.
    void TouchTheView() {
        const ScreenCase& screen = GetParam();
        // Fractions of the safe area, offset by its corner. On the notched phone that is x = 132 +
        // 0.62 * 2076, about 1419, and y = 63 + 0.55 * 1017, about 622.
        const platform::Vector2 at{screen.safeArea.x + screen.safeArea.z * 0.62f,
                                   screen.safeArea.y + screen.safeArea.w * 0.55f};
        input.TouchDown(1, at);
        // A frame between down and up lets the engine see the finger held; the one after the
        // release lets it see the finger gone.
        Step(0.05f);
        input.TouchUp(1, at);
        Step(0.05f);
    }

    // Members are destroyed in reverse order, so the input and scene systems go before the engine
    // they refer to, and the save folder goes last.
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::InputSystem input{engine};
    platform::SceneManager scenes{engine};
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::UiOverlay> overlay;
    std::vector<uint8_t> pixels;
};

const Rgb kGold{255, 187, 0};
const Rgb kLaptopFrame{11, 17, 28};
const Rgb kPane{20, 28, 43};
const Rgb kPaper{243, 245, 249};
const Rgb kGreen{47, 191, 91};

// The order of steps matters, as each flow call clicks something the one before left open: RunJob
// accepts the mail OpenInbox selected, and CompleteJob resumes from the pause panel.
TEST_P(HudPicture, TheHudTheInboxAndTheModalPanelsDrawWhereTheyAreLaidOut) {
    const ScreenCase& screen = GetParam();
    HudFlow flow([this](float dt) { Step(dt); });
    const UiRect safe{screen.safeArea.x, screen.safeArea.y, screen.safeArea.z, screen.safeArea.w};

    flow.Offer();
    Picture("start");
    const UiRect cash = ScreenRect("Safe/CashPanel/Cash");
    // At 1280x720 the cash must end left of x = 640 and start above y = 540, counted from the
    // bottom.
    EXPECT_LT(cash.x + cash.width, screen.width * 0.5f) << Str(cash);
    EXPECT_GT(cash.y, screen.height * 0.75f) << "the cash sits in the top-left area: " << Str(cash);
    EXPECT_TRUE(Near(kGold, AtLeftOf(ScreenRect("Safe/CashPanel/CoinIcon")), 24))
        << AtLeftOf(ScreenRect("Safe/CashPanel/CoinIcon"));
    const UiRect pause = ScreenRect("Safe/PauseButton");
    EXPECT_TRUE(Inside(pause, safe)) << Str(pause);
    // The margin is 32 canvas units, so it is scaled to pixels: at a scale of 1.5 it would be 48.
    // It is measured from the safe area's left edge, which is x = 132 on the notched phone.
    EXPECT_NEAR(pause.x - safe.x, 32 * HudScale(), 2)
        << "the pause button keeps its margin from the safe edge";

    flow.OpenLaptop();
    Picture("laptop");
    flow.OpenInbox();
    Picture("inbox");
    const UiRect laptop = ScreenRect("Laptop");
    EXPECT_TRUE(Inside(laptop, UiRect{0, 0, float(screen.width), float(screen.height)})) << Str(laptop);
    const UiRect inbox = ScreenRect("Laptop/EmailSection/InboxView");
    const UiRect entry = ScreenRect("Laptop/EmailSection/InboxView/Inbox/Email(Clone)");
    EXPECT_TRUE(Inside(entry, inbox)) << Str(entry) << " in " << Str(inbox);
    // Below the one mail the inbox is empty list, in the pane's colour.
    const UiRect belowEntry{inbox.x, inbox.y, inbox.width, entry.y - inbox.y};
    EXPECT_GT(Share(belowEntry, kPane, 8), 0.9f) << Str(belowEntry);
    const UiRect reading = ScreenRect("Laptop/EmailSection/RightSection");
    // The bar is lower than for the empty list because the mail's own contents, the accept button
    // among them, are sampled too.
    EXPECT_GT(Share(reading, kPaper, 12), 0.6f) << "the reading pane fills its area: " << Str(reading);
    EXPECT_TRUE(Near(kGreen, AtLeftOf(ScreenRect("Laptop/EmailSection/RightSection/AcceptJob")), 40));
    // A tight tolerance, since the pane's colour differs from the frame's by only 9, 11 and 15; at
    // 24 the pane would pass for the frame.
    EXPECT_TRUE(Near(kLaptopFrame, At(laptop.x + 6, laptop.y + laptop.height / 2), 6));

    flow.RunJob();
    TouchTheView();
    Find("Safe/PickButton")->SetActive(true);
    Picture("job");
    CheckTheRigBesideTheButtons();
    Find("Safe/PickButton")->SetActive(false);
    TakeLoot({"painting", "jewellery", "silver"});
    MyInventory::Instance->OnShippingBin();
    flow.Wait(0.1f);
    // TakeLoot may have stopped early without ending the test, and front() on an empty list is
    // undefined.
    if (!MyInventory::Instance->Items.empty()) MyInventory::Instance->SelectItem(*MyInventory::Instance->Items.front());
    Picture("inventory");
    const UiRect close = ScreenRect("Inventory/CloseButton");
    EXPECT_TRUE(Inside(close, safe)) << "the way back is on the screen: " << Str(close);
    MyInventory::Instance->CloseInventory();
    flow.Wait(0.1f);
    MyUImanager::instance->ShowAlert();
    Picture("alert");
    HudFlow::Click("AlertPn/ContinueButton");
    flow.Pause();
    Picture("pause");
    const UiRect resume = ScreenRect("PausePn/Menu/Buttons/ResumeButton");
    EXPECT_TRUE(Near(kGreen, AtLeftOf(resume), 40)) << AtLeftOf(resume);
    HudFlow::Click("PausePn/Menu/Buttons/SettingsButton");
    Picture("settings");
    const UiRect settings = ScreenRect("PausePn/Settings/Card");
    EXPECT_TRUE(Inside(settings, UiRect{0, 0, float(screen.width), float(screen.height)})) << Str(settings);
    // Rows and Card are siblings under Settings, so the card does not hold the rows in by itself.
    for (const char* row : {"Look sensitivity", "Effects volume", "Frame rate cap"})
        EXPECT_TRUE(Inside(ScreenRect(std::string("PausePn/Settings/Rows/") + row), settings)) << row;
    // CompleteJob starts by clicking Resume in the pause menu, so the settings are left first.
    HudFlow::Click("PausePn/Settings/BackButton");
    flow.CompleteJob();
    Picture("complete");
    EXPECT_TRUE(Find("LevelCompleteScreen")->activeSelf());
    EXPECT_TRUE(Near(kGreen, AtLeftOf(ScreenRect("LevelCompleteScreen/ContinueButton")), 40));
    // Comes last because it dismisses the level-complete panel checked just above.
    if (std::getenv("HM_HUD_SCREENSHOTS")) Gallery(flow);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, HudPicture, ::testing::Values(kScreens[0], kScreens[1], kScreens[2]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hudtest

// The front end on the real scenes: where a launch goes, the main menu's buttons, the intro's
// start and skip, and phones told from tablets.
#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "game/career/CutSceneManageMent.h"
#include "game/career/DeviceHelper.h"
#include "game/career/MainMenu.h"
#include "game/career/MessageBanner.h"
#include "game/career/MyGameManager.h"
#include "game/career/SettingsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/Screen.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::Preferences;

// Loads the real scenes by name, lets time pass in small steps and presses buttons by their path,
// then looks at which scene is active and which screens show. Scene changes happen during Wait, so
// a test must let time run before it asks for the new scene's name.
class FrontEnd : public ::testing::Test {
protected:
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::SceneManager scenes{engine};

    // The data folder is a member, so it exists before this reload and is still there for the one
    // in TearDown.
    void SetUp() override { Preferences::Reload(); }
    void TearDown() override {
        // The screen size is static and outlives a test, so it is put back for whichever test runs
        // next.
        platform::Screen::Set(1280, 720, 160);
        Preferences::Reload();
    }

    // An ASSERT inside a helper leaves only the helper: the test is marked failed but carries on
    // with its next line. The same holds for Click.
    void Launch(const std::string& scene) { ASSERT_TRUE(scenes.LoadNow(scene)); }
    // Time moves in frames of 0.05 s, so a delay is only pinned to within a frame or so; the tests
    // check well before and well after the moment they expect.
    void Wait(float seconds) { engine.StepSeconds(seconds, 0.05f); }
    static std::string Scene() { return platform::SceneManager::ActiveSceneName(); }
    static GameObject* Find(const std::string& path) {
        GameObject* object = platform::ObjectPath::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    // A missing object is a failure through Find and not just "not shown", so
    // EXPECT_FALSE(Shown(...)) cannot pass on a mistyped path.
    static bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    static void Click(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->Press()) << path << " cannot be pressed";
    }
};

TEST(DeviceHelper, TellsTabletsFromPhonesByTheDiagonalInInches) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // The diagonal in pixels is divided by the density, and 6.5 in or more is a tablet. For 1080
    // by 2340 the diagonal is about 2577 pixels: 6.44 in at 400, but 16.1 in at 160. The zero
    // height in the last row makes the diagonal exactly 1560, and 1560 / 240 = 6.5, which pins the
    // limit as inclusive.
    const Case cases[] = {
        {1080, 2340, 400, false},  // 6.44 in: a large phone
        {1080, 2340, 160, true},   // the same pixels at a low density
        {1080, 2340, 0, true},     // no density reported: measured at 160
        {2048, 1536, 264, true},   // a 9.7 in tablet
        {720, 1280, 320, false},   // 4.6 in
        {1560, 0, 240, true},      // exactly 6.5 in
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceHelper::IsTablet(c.width, c.height, c.dpi), c.tablet)
            << c.width << "x" << c.height << " at " << c.dpi;
        // The same case again through the current screen, so the device name and the plain
        // calculation cannot drift apart.
        platform::Screen::Set(c.width, c.height, c.dpi);
        EXPECT_EQ(DeviceHelper::GetDeviceType(), c.tablet ? "AndroidTablet" : "AndroidPhone");
    }
    platform::Screen::Set(1280, 720, 160);
}

TEST_F(FrontEnd, ALaunchGoesWhereItsHistorySaysASecondLater) {
    struct Case {
        int firstTime, cutScene;
        const char* next;
    };
    const Case cases[] = {
        {0, 0, "cutscene"},    // the very first launch
        {0, 1, "Hollowmere"},  // first launch, intro already seen
        {1, 0, "MainMenu"},    // the intro was never completed: still the menu
        {1, 1, "MainMenu"},
    };
    for (const Case& c : cases) {
        // Both keys are removed first because each launch leaves FirstTime set. A 0 in the table
        // then means the key is absent, as on a real first launch, and not stored as zero.
        Preferences::DeleteKey("FirstTime");
        Preferences::DeleteKey("CutScene");
        if (c.firstTime) Preferences::SetInt("FirstTime", c.firstTime);
        if (c.cutScene) Preferences::SetInt("CutScene", c.cutScene);
        Launch("Splash");
        Wait(0.9f);
        EXPECT_EQ(Scene(), "Splash") << c.next;
        // 0.9 s and then 1.1 s in all bracket the one-second delay.
        Wait(0.2f);
        EXPECT_EQ(Scene(), c.next);
        EXPECT_EQ(Preferences::GetInt("FirstTime"), 1) << "after a launch to " << c.next;
    }
}

// A next scene that cannot be read: the splash says so, and offers the menu (unless that is what
// failed) or quitting, instead of LOADING... for ever.
TEST_F(FrontEnd, TheSplashOffersAWayOnWhenItsNextSceneCannotBeRead) {
    struct Case {
        int firstTime;
        const char* missing;
        bool menuOffered;
    };
    // The order matters: the last case leaves a failed screen with the menu button offered, and
    // the click after the loop needs it.
    const Case cases[] = {{1, "MainMenu", false}, {0, "cutscene", true}};
    const std::filesystem::path assets = platform::Paths::streamingAssetsPath();
    for (const Case& c : cases) {
        Preferences::DeleteKey("CutScene");
        Preferences::SetInt("FirstTime", c.firstTime);
        Launch("Splash");
        // Swapped only after the splash itself has loaded, so that just the next scene is missing.
        // The real path returns right after the wait, before an ASSERT could end the test and
        // leave later ones without assets.
        platform::Paths::SetStreamingAssetsPath(folder.path());  // no scenes
        platform::LogCapture log;
        Wait(1.2f);
        platform::Paths::SetStreamingAssetsPath(assets);
        EXPECT_EQ(Scene(), "Splash") << c.missing;
        EXPECT_FALSE(Shown("Screen/LoadingScreen")) << c.missing;
        EXPECT_TRUE(Shown("Screen/FailedScreen")) << c.missing;
        EXPECT_TRUE(log.Contains(std::string("could not go on to '") + c.missing)) << c.missing;
        auto* message = Find("Screen/FailedScreen/Message")->GetComponent<platform::Text>();
        ASSERT_NE(message, nullptr);
        EXPECT_NE(message->text.find(c.missing), std::string::npos) << message->text;
        EXPECT_EQ(Shown("Screen/FailedScreen/MenuButton"), c.menuOffered) << c.missing;
        EXPECT_TRUE(Shown("Screen/FailedScreen/QuitButton")) << c.missing;
    }
    // The assets are back by now, so this time the menu can be read and the splash moves on.
    Click("Screen/FailedScreen/MenuButton");
    EXPECT_TRUE(Shown("Screen/LoadingScreen"));
    Wait(0.1f);
    EXPECT_EQ(Scene(), "MainMenu");

    // A fresh splash is needed, as the last one has gone to the menu. Whichever scene it tries
    // next is missing from the empty folder, and quitting is offered in either case.
    Launch("Splash");
    platform::Paths::SetStreamingAssetsPath(folder.path());
    Wait(1.2f);
    platform::Paths::SetStreamingAssetsPath(assets);
    Click("Screen/FailedScreen/QuitButton");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(FrontEnd, PlayHidesTheMenuAndLoadsTheTownHalfASecondLater) {
    Launch("MainMenu");
    Wait(0.1f);
    EXPECT_TRUE(Shown("Screen/MainMenuScreen/Buttons/QuitButton")) << "a desktop build";
    Click("Screen/MainMenuScreen/Buttons/PlayButton");
    EXPECT_FALSE(Shown("Screen/MainMenuScreen"));
    EXPECT_TRUE(Shown("Screen/LoadingScreen"));
    // Still the menu at 0.4 s and the town by 0.6 s, which brackets the half second.
    Wait(0.4f);
    EXPECT_EQ(Scene(), "MainMenu");
    Wait(0.2f);
    EXPECT_EQ(Scene(), "Hollowmere");
}

TEST_F(FrontEnd, SettingsTheTouchLayoutAndCreditsOpenOverTheMenuAndGoBack) {
    Launch("MainMenu");
    Wait(0.1f);
    Click("Screen/MainMenuScreen/Buttons/SettingsButton");
    EXPECT_FALSE(Shown("Screen/MainMenuScreen"));
    EXPECT_TRUE(Shown("Screen/Settings"));
    auto* settings = Find("Menu")->GetComponent<SettingsPanel>();
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(settings->Row("Music volume"), nullptr);
    Click("Screen/Settings/TouchControlsButton");
    EXPECT_TRUE(Shown("Screen/TouchLayout/Area"));
    EXPECT_FALSE(Shown("Screen/Settings"));
    // Each way back goes up one screen only: from the touch layout to the settings, and from there
    // to the menu.
    Click("Screen/TouchLayout/DoneButton");
    EXPECT_TRUE(Shown("Screen/Settings"));
    Click("Screen/Settings/BackButton");
    EXPECT_TRUE(Shown("Screen/MainMenuScreen"));

    Click("Screen/MainMenuScreen/Buttons/CreditsButton");
    EXPECT_TRUE(Shown("Screen/CreditsScreen"));
    EXPECT_FALSE(Shown("Screen/MainMenuScreen"));
    Click("Screen/CreditsScreen/BackButton");
    EXPECT_FALSE(Shown("Screen/CreditsScreen"));
    EXPECT_TRUE(Shown("Screen/MainMenuScreen"));
}

TEST_F(FrontEnd, TheIntroCountsAsSeenOnceItsVideoStarts) {
    Launch("cutscene");
    Wait(0.4f);
    // An absent key reads as 0, so this also holds when nothing was ever stored.
    EXPECT_EQ(Preferences::GetInt("CutScene"), 0);
    Wait(0.2f);
    EXPECT_EQ(Preferences::GetInt("CutScene"), 1) << "an interrupted intro is not shown again";
    EXPECT_TRUE(Shown("Screen/Video/Picture"));
    EXPECT_TRUE(Find("Intro")->GetComponent<CutSceneManageMent>()->Pasue) << "waits for the video";
}

TEST_F(FrontEnd, SkippingTheIntroShowsTheLoaderAndGoesToTheTown) {
    Launch("cutscene");
    // Long enough for the video to have started, as the test above shows, so the skip interrupts a
    // running intro.
    Wait(0.6f);
    Click("Screen/Video/SkipButton");
    EXPECT_FALSE(Shown("Screen/Video"));
    EXPECT_TRUE(Shown("Screen/LoadingScreen"));
    Wait(0.6f);
    EXPECT_EQ(Scene(), "Hollowmere");
}

TEST_F(FrontEnd, TheTownPointsANewPlayerAtTheLaptopAndLocksTheTools) {
    // Marks the intro as seen, so the town is entered as it would be after it; no save file
    // exists, which makes this a new player.
    Preferences::SetInt("CutScene", 1);
    Launch("Hollowmere");
    Wait(0.6f);
    EXPECT_TRUE(Shown("LaptopShop/Pointer"));
    EXPECT_TRUE(Shown("Player/GuideLine"));
    // The manager may be absent if the scene failed to load; the null then ends the test at the
    // ASSERT instead of crashing it.
    const MessageBanner* banner = MyGameManager::instance ? MyGameManager::instance->Banner.get() : nullptr;
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isShown()) << "the line alone does not say why to follow it";
}

}  // namespace

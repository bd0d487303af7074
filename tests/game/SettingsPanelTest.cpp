// The pause panel's settings: rows built from the two templates, showing and storing the player's
// preferences; the way back to the pause menu.
#include "JobTestSupport.h"
#include "framework/player/CameraFOVHandler.h"
#include "game/career/SettingsPanel.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Preferences.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/DisplayTarget.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Slider.h"

namespace jobtest {
namespace {

// Starts each test with the game paused and the panel open. Tests that need the rows read afresh
// go back and press the settings button again.
class Settings : public JobScene {
protected:
    SettingsPanel* settings = nullptr;

    void BeforeLoad() override {
        // Both stores are static and outlive a test. The first test expects defaults such as 100%
        // and 60, which values left by another test would spoil.
        platform::Preferences::Reload();
        platform::AudioSettings::Reload();
    }
    void SetUp() override {
        JobScene::SetUp();
        settings = Find("GameManagers")->GetComponent<SettingsPanel>();
        ASSERT_NE(settings, nullptr);
        // The settings button belongs to the pause menu, so the game is paused before it is
        // clicked.
        game->Pasue();
        Click(Find("GameManagers/Hud/PausePn/Menu/Buttons/SettingsButton"));
    }
    void TearDown() override {
        JobScene::TearDown();
        platform::Preferences::Reload();
        platform::AudioSettings::Reload();
    }
    GameObject* Row(const std::string& label) {
        GameObject* row = settings->Row(label);
        EXPECT_NE(row, nullptr) << label;
        return row;
    }
    std::string Shown(const std::string& label) {
        GameObject* row = Row(label);
        // Slider rows carry their text in "Value", choice rows on the button itself in
        // "Choice/Text". Trying one and then the other lets a test read either kind by its label.
        GameObject* value = row ? (row->Find("Value") ? row->Find("Value") : row->Find("Choice/Text")) : nullptr;
        return TextOn(value);
    }
    platform::Slider* SliderOf(const std::string& label) {
        return Row(label)->Find("Slider")->GetComponent<platform::Slider>();
    }
    void Choose(const std::string& label) { Click(Row(label)->Find("Choice")); }
};

TEST_F(Settings, OpensOverThePauseMenuWithARowPerPreferenceInOrder) {
    EXPECT_TRUE(settings->isOpen());
    EXPECT_FALSE(Find("GameManagers/Hud/PausePn/Menu")->activeSelf());
    std::vector<std::string> labels;
    // Comparing the whole list checks order and number at once: an extra, missing or moved row
    // fails. Children that are switched off are left out.
    for (const auto& child : Find("GameManagers/Hud/PausePn/Settings/Rows")->children())
        if (child->activeSelf()) labels.push_back(TextOn(child->Find("Label")));
    EXPECT_EQ(labels, (std::vector<std::string>{"Look sensitivity", "Invert look", "Field of view", "Run", "Crouch", "Aim",
                                                "Graphics quality", "Master volume", "Music volume", "Effects volume",
                                                "Vertical sync", "Frame rate cap", "Fullscreen"}));
    EXPECT_EQ(Shown("Master volume"), "100%");
    EXPECT_EQ(Shown("Look sensitivity"), "1.0x");
    EXPECT_EQ(Shown("Frame rate cap"), "60");
    EXPECT_TRUE(Find("GameManagers/Hud/PausePn/Menu/Buttons/QuitButton")->activeSelf()) << "a desktop build";
}

TEST_F(Settings, ShowsWhatIsStoredEachTimeItOpens) {
    Click(Find("GameManagers/Hud/PausePn/Settings/BackButton"));
    // Written straight to the stores while the panel is closed, so the rows can show these values
    // only by reading them again on opening.
    platform::AudioSettings::SetMusicVolume(0.4f);
    platform::Preferences::SetInt("FrameCap", 0);
    Click(Find("GameManagers/Hud/PausePn/Menu/Buttons/SettingsButton"));
    EXPECT_EQ(Shown("Music volume"), "40%");
    EXPECT_FLOAT_EQ(SliderOf("Music volume")->value(), 0.4f);
    EXPECT_EQ(Shown("Frame rate cap"), "No cap");
}

TEST_F(Settings, EveryChangeIsStoredAtOnce) {
    // The volume is a fraction on the slider and a whole percentage in the store: 0.25 is kept as
    // 25 and read back as 0.25.
    SliderOf("Effects volume")->SetValue(0.25f);
    EXPECT_EQ(Shown("Effects volume"), "25%");
    EXPECT_EQ(platform::Preferences::GetInt("EffectsVolume"), 25);
    EXPECT_FLOAT_EQ(platform::AudioSettings::effectsVolume(), 0.25f);

    SliderOf("Look sensitivity")->SetValue(2.5f);
    Choose("Invert look");
    // A fresh object filled from the store shows that the choices were written, not merely held by
    // the panel.
    platform::InputSettings stored;
    stored.LoadPlayerChoices();
    EXPECT_FLOAT_EQ(stored.lookSensitivity, 2.5f);
    EXPECT_TRUE(stored.invertY);
    EXPECT_EQ(Shown("Invert look"), "On");

    // Each press moves one step and wraps round. From the default of 60 the presses give no cap,
    // 30, then 60 again. No cap is stored as 0, so the fallback of -1 tells it from a key never
    // written.
    const std::pair<std::string, int> caps[] = {{"No cap", 0}, {"30", 30}, {"60", 60}};
    for (const auto& [shown, stored] : caps) {
        Choose("Frame rate cap");
        EXPECT_EQ(Shown("Frame rate cap"), shown);
        EXPECT_EQ(platform::Preferences::GetInt("FrameCap", -1), stored);
    }
    const std::pair<std::string, platform::RenderQuality::Level> qualities[] = {
        {"Low", platform::RenderQuality::Level::Low},
        {"Medium", platform::RenderQuality::Level::Medium},
        {"High", platform::RenderQuality::Level::High}};
    // Set to the last level first, so that the first press has to wrap to Low whatever level was
    // in force before.
    platform::RenderQuality::SetLevel(platform::RenderQuality::Level::High);
    for (const auto& [shown, level] : qualities) {
        Choose("Graphics quality");
        EXPECT_EQ(Shown("Graphics quality"), shown);
        EXPECT_EQ(platform::RenderQuality::level(), level);
        EXPECT_EQ(platform::Preferences::GetInt(platform::RenderQuality::kLevelKey, -1), static_cast<int>(level));
    }
    // One press each: vertical sync starts on and goes to 0, fullscreen starts off and goes to 1.
    Choose("Vertical sync");
    EXPECT_EQ(platform::Preferences::GetInt("VSync", -1), 0);
    Choose("Fullscreen");
    EXPECT_EQ(platform::Preferences::GetInt("Fullscreen", -1), 1);
}

TEST_F(Settings, HoldOrToggleReachesTheRunningInputAtOnceAndIsKept) {
    // Created before any press, since the test is about a change reaching input that is already
    // running.
    platform::InputSystem input{engine};
    // Pointers to members let one loop read the same flag from the running settings and from a
    // stored copy.
    const std::pair<const char*, bool platform::InputSettings::*> rows[] = {
        {"Run", &platform::InputSettings::toggleRun},
        {"Crouch", &platform::InputSettings::toggleCrouch},
        {"Aim", &platform::InputSettings::toggleAim}};
    for (const auto& [label, toggles] : rows) {
        // Everything is compared with the starting value, so the test holds whichever way a flag
        // is set by default.
        const bool before = input.settings().*toggles;
        EXPECT_EQ(Shown(label), before ? "Toggle" : "Hold") << label;
        Choose(label);
        EXPECT_EQ(input.settings().*toggles, !before) << label << ": the player in play follows at once";
        EXPECT_EQ(Shown(label), before ? "Hold" : "Toggle") << label;
        platform::InputSettings stored;
        stored.LoadPlayerChoices();
        EXPECT_EQ(stored.*toggles, !before) << label << ": kept for the next start";
    }
}

TEST_F(Settings, TheFieldOfViewIsKeptInDegreesAndReachesThePlayerCamera) {
    EXPECT_EQ(Shown("Field of view"), "90\u00B0");
    // Added after the panel was opened, so the change has to reach a camera that was not there
    // when the rows were filled.
    auto* fov = engine.CreateObject("PlayerCamera")->AddComponent<Varnholt::CameraFOVHandler>();
    SliderOf("Field of view")->SetValue(104);
    EXPECT_EQ(Shown("Field of view"), "104\u00B0");
    EXPECT_EQ(platform::Preferences::GetInt("FieldOfView"), 104);
    // The camera takes a factor relative to 90 degrees, not an angle: 90 gives 1, and 104 gives
    // about 1.16.
    EXPECT_FLOAT_EQ(fov->GlobalFOVMod(), 104.f / 90);
}

TEST_F(Settings, BackAndThePauseKeyStepOutOneScreenAtATime) {
    Click(Find("GameManagers/Hud/PausePn/Settings/BackButton"));
    EXPECT_FALSE(settings->isOpen());
    EXPECT_TRUE(Find("GameManagers/Hud/PausePn/Menu")->activeSelf());

    Click(Find("GameManagers/Hud/PausePn/Menu/Buttons/SettingsButton"));
    // With the settings open the pause key closes just them; the second press leaves the pause
    // menu and sets time running again.
    game->TogglePause();
    EXPECT_FALSE(settings->isOpen());
    EXPECT_TRUE(ui->PausePn->activeSelf()) << "back on the pause menu";
    game->TogglePause();
    EXPECT_FALSE(ui->PausePn->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

// Stands in for the game window while it lives: takes display changes and remembers them.
class FakeWindow : public platform::DisplayTarget {
public:
    // The member is initialised before the body registers the object, so display() has an answer
    // from the moment the window is the target.
    explicit FakeWindow(platform::DisplaySettings start) : shown(start) { platform::DisplaySettings::SetTarget(this); }
    ~FakeWindow() override { platform::DisplaySettings::ClearTarget(this); }

    platform::DisplaySettings shown;
    int applied = 0;
    platform::DisplaySettings display() const override { return shown; }
    void ApplyDisplay(const platform::DisplaySettings& settings) override {
        // The count tells one change applied once from one applied repeatedly, which the
        // remembered state alone would not show.
        shown = settings;
        ++applied;
    }
};

TEST_F(Settings, DisplayChangesReachTheOpenWindowAtOnceAndAreKept) {
    // A run given its size on the command line: windowed, though the player's setting is fullscreen.
    platform::Preferences::SetInt("Fullscreen", 1);
    // SetUp opened the panel before this window existed. Going back and in again makes the rows
    // read from it.
    FakeWindow window({.fullscreen = false, .vsync = true, .frameCap = 60});
    Click(Find("GameManagers/Hud/PausePn/Settings/BackButton"));
    Click(Find("GameManagers/Hud/PausePn/Menu/Buttons/SettingsButton"));
    EXPECT_EQ(Shown("Fullscreen"), "Off") << "what the window shows, not what is stored";

    Choose("Vertical sync");
    // One press, one call. Only the touched setting is stored, so the window being windowed does
    // not overwrite the stored fullscreen choice of 1.
    EXPECT_EQ(window.applied, 1);
    EXPECT_FALSE(window.shown.vsync);
    EXPECT_EQ(platform::Preferences::GetInt("VSync", -1), 0);
    EXPECT_EQ(platform::Preferences::GetInt("Fullscreen", -1), 1) << "a choice the player did not touch stays";

    Choose("Frame rate cap");
    EXPECT_EQ(window.shown.frameCap, 0);
    EXPECT_EQ(Shown("Frame rate cap"), "No cap");
    Choose("Fullscreen");
    EXPECT_TRUE(window.shown.fullscreen);
    EXPECT_EQ(Shown("Fullscreen"), "On");
    // Three presses, three calls: vertical sync, frame rate cap, fullscreen.
    EXPECT_EQ(window.applied, 3);
    EXPECT_EQ(platform::DisplaySettings::Stored(),
              (platform::DisplaySettings{.fullscreen = true, .vsync = false, .frameCap = 0}));

    // F11 while the panel is open: the row follows by the next frame.
    platform::DisplaySettings::Apply({.fullscreen = false, .vsync = false, .frameCap = 0});
    // Apply went round the panel, so no press has refreshed the row; a few frames have to pass for
    // it to catch up.
    Wait(0.05f);
    EXPECT_EQ(Shown("Fullscreen"), "Off");
}

// The window in the inner braces registers and is gone again before the log capture starts, which
// leaves no display target for the two presses.
TEST_F(Settings, WithoutAWindowTheDisplayChoicesAreKeptAndTheLogSaysSoOnce) {
    { FakeWindow closed({}); }
    platform::LogCapture log;
    Choose("Vertical sync");
    Choose("Fullscreen");
    EXPECT_EQ(platform::Preferences::GetInt("VSync", -1), 0);
    EXPECT_EQ(platform::Preferences::GetInt("Fullscreen", -1), 1);
    // Two choices are made but one line is logged, and it is information: running without a window
    // is a normal case, not a warning.
    EXPECT_EQ(log.Count(platform::Log::Level::Info, "no window"), 1);
    EXPECT_EQ(log.Count(platform::Log::Level::Warning) + log.Count(platform::Log::Level::Error), 0);
}

TEST_F(Settings, QuitAsksTheGameToStop) {
    // The pause menu is hidden behind the settings, so its quit button is reached by going back
    // first.
    Click(Find("GameManagers/Hud/PausePn/Settings/BackButton"));
    Click(Find("GameManagers/Hud/PausePn/Menu/Buttons/QuitButton"));
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace jobtest

// Key names and SDL keys, and the player's look choices kept in the preference store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/input/InputSettings.h"
#include "platform/input/KeyCode.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(KeyCodes, NamesRoundTripAndSdlKeysMapByLabel) {
    // Walks the enum by number, so each value below kKeyCodeCount needs a name of its own. If two
    // keys shared a name, one of them would come back as the other and fail.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_FALSE(KeyFromName("Hyper").has_value());

    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_q, KeyCode::Q},           {SDLK_ESCAPE, KeyCode::Escape},    {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_5, KeyCode::Alpha5},      {SDLK_F12, KeyCode::F12},          {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_9, KeyCode::Keypad9},  {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_UP, KeyCode::UpArrow},
        {SDLK_VOLUMEUP, KeyCode::None},
    };
    // Several SDL keys may lead to one key code, as Escape and the Back key do, and a key without
    // a counterpart gives None.
    for (const auto& [sdl, key] : keys) EXPECT_EQ(KeyFromSdl(sdl), key) << sdl;
    // SDL counts left, middle, right as 1, 2, 3, while the key codes start at Mouse0 for left and
    // put right before middle.
    EXPECT_EQ(KeyFromMouseButton(3), KeyCode::Mouse1) << "SDL's right button is the second";
}

class PlayerChoices : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder. The
    // path must be set before Reload, which then starts from this empty store.
    PlayerChoices() {
        folder = fs::temp_directory_path() / ("hm-input-" + std::to_string(getpid()));
        fs::create_directories(folder);
        Paths::SetPersistentDataPath(folder);
        Preferences::Reload();
    }
    // The folder goes first and the reload comes last, so no stored choice reaches the next test.
    // The error code overload keeps a failed removal from throwing out of a destructor.
    ~PlayerChoices() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        Paths::SetPersistentDataPath({});
        Preferences::Reload();
    }
    fs::path folder;
};

TEST_F(PlayerChoices, SensitivityAndInvertSurviveARestart) {
    InputSettings chosen;
    chosen.lookSensitivity = 1.35f;
    chosen.invertY = true;
    chosen.SavePlayerChoices();
    // Drops what is held in memory, so the load below has to find the values that were saved.
    Preferences::Reload();

    InputSettings loaded;
    loaded.LoadPlayerChoices();
    EXPECT_NEAR(loaded.lookSensitivity, 1.35f, 1e-6f);
    EXPECT_TRUE(loaded.invertY);
}

TEST_F(PlayerChoices, MissingOrWildValuesFallBackOrAreClamped) {
    InputSettings untouched;
    untouched.LoadPlayerChoices();
    EXPECT_EQ(untouched.lookSensitivity, 1.f) << "nothing stored: the defaults stay";
    EXPECT_FALSE(untouched.invertY);

    // Writes straight to the store, past the saving code, to plant values no player could choose.
    // They are clamped to the range from 0.1 to 5.
    Preferences::SetInt("InputLookSensitivity", 100000);
    InputSettings wild;
    wild.LoadPlayerChoices();
    EXPECT_EQ(wild.lookSensitivity, 5.f);
    Preferences::SetInt("InputLookSensitivity", -3);
    // Loads into the same object, so the 5 from before must be replaced by the lower limit.
    wild.LoadPlayerChoices();
    EXPECT_EQ(wild.lookSensitivity, 0.1f) << "a stored zero or less would freeze the view";
}

}  // namespace
}  // namespace platform

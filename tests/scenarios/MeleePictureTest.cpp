// Each melee and throwing weapon of the game's player, and its bare hands, drawn by the real binary
// in an offscreen window in the melee room: held at rest, then mid-swing, mid-punch or mid-throw,
// and held against a wall.
// Set HM_MELEE_SCREENSHOTS to a folder to keep the pictures. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "scenarios/ScenarioFolder.h"

namespace {

namespace fs = std::filesystem;

class MeleePicture : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-melee-picture",
                                    {HM_SOURCE_DIR "/tests/fixtures/equipment/scenario/MeleeRoom.json"}};

    // The last frame of `script` played in the melee room, or none with the reason in `why`.
    std::shared_ptr<platform::Texture> Picture(const std::string& name, const std::string& script,
                                               std::string& why) {
        const fs::path scriptFile = folder.data() / (name + ".script");
        const fs::path shot = folder.data() / (name + ".png");
        std::ofstream(scriptFile) << script;
        const std::string command = "env SDL_VIDEODRIVER=offscreen " + std::string(HM_BINARY) +
                                    " --data-dir '" + folder.data().string() + "' --assets '" +
                                    folder.assets().string() +
                                    "' --dt 0.05 --scene MeleeRoom --size 640x360 --frames 1 --script '" +
                                    scriptFile.string() + "' --screenshot '" + shot.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return nullptr;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) why.append(buffer, n);
        const int status = pclose(pipe);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
        if (const char* keep = std::getenv("HM_MELEE_SCREENSHOTS")) {
            fs::create_directories(keep);
            fs::copy_file(shot, fs::path(keep) / ("melee_" + name + ".png"),
                          fs::copy_options::overwrite_existing);
        }
        return platform::Texture::LoadFile(shot.string(), why);
    }

    // The share of pixels that differ clearly between two pictures of one size.
    static float Changed(const platform::Texture& a, const platform::Texture& b) {
        const auto& pa = a.pixels();
        const auto& pb = b.pixels();
        if (pa.size() != pb.size() || pa.empty()) return -1;
        size_t changed = 0;
        for (size_t i = 0; i + 3 < pa.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(pa[i + c] - pb[i + c]) > 24) {
                    ++changed;
                    break;
                }
        return static_cast<float>(changed) / static_cast<float>(pa.size() / 4);
    }
};

std::string Holding(const std::string& weapon) {
    return "frames 10\ntake " + weapon + "\nwait 1.2\n";
}

TEST_F(MeleePicture, EachWeaponIsSeenInTheHandAndMovesWhenUsed) {
    std::string why;
    const auto bare = Picture("bare", "frames 10\nwait 1.2\n", why);
    if (!bare && why.find("no window") != std::string::npos) GTEST_SKIP() << "no GL context here: " << why;
    ASSERT_TRUE(bare) << why;
    struct Case {
        const char* weapon;
        const char* action;  // seconds from the press to the picture: mid-swing or mid-throw
    };
    const Case cases[] = {{"Knife", "0.15"}, {"Bat", "0.2"}, {"Crowbar", "0.2"}, {"Grenade", "0.3"}};
    for (const Case& c : cases) {
        const std::string name = c.weapon;
        const auto idle = Picture(name + "_idle", Holding(name), why);
        const auto used =
            Picture(name + "_action", Holding(name) + "press UseEquipment\nwait " + c.action + "\n", why);
        ASSERT_TRUE(idle && used) << why;
        EXPECT_GT(Changed(*bare, *idle), 0.01f) << name << " is seen in the hand";
        EXPECT_GT(Changed(*idle, *used), 0.01f) << name << " moves when used";
    }
}

TEST_F(MeleePicture, BareHandsAreRaisedByTheFirstPressAndPunchOnTheNext) {
    const std::string raise = "frames 10\nwait 1\npress UseEquipment\nwait 0.6\n";
    std::string why;
    const auto down = Picture("hands_down", "frames 10\nwait 1.6\n", why);
    if (!down && why.find("no window") != std::string::npos) GTEST_SKIP() << "no GL context here: " << why;
    const auto raised = Picture("hands_raised", raise, why);
    const auto punch = Picture("hands_punch", raise + "press UseEquipment\nwait 0.18\n", why);
    ASSERT_TRUE(down && raised && punch) << why;
    EXPECT_GT(Changed(*down, *raised), 0.01f) << "the fists come up into view";
    EXPECT_GT(Changed(*raised, *punch), 0.01f) << "a punch moves them";
}

TEST_F(MeleePicture, AWeaponHeldAgainstAWallIsDrawnOverIt) {
    const std::string toTheWall = "set Player Transform.position [0, 0, 3.4]\nwait 0.5\n";
    std::string why;
    const auto bare = Picture("wall_bare", "frames 10\nwait 1.2\n" + toTheWall, why);
    if (!bare && why.find("no window") != std::string::npos) GTEST_SKIP() << "no GL context here: " << why;
    const auto bat = Picture("wall_bat", Holding("Bat") + toTheWall, why);
    ASSERT_TRUE(bare && bat) << why;
    EXPECT_GT(Changed(*bare, *bat), 0.02f) << "the bat would sink into the wall without its own lens";
}

}  // namespace

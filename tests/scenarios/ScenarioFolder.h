#pragma once
// A throw-away folder for one scenario: an empty data folder and, when the test brings fixture
// scenes, an assets folder of the real assets with those scenes as its only scenes. Removed again
// when the scenario ends.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace scenario {

class ScenarioFolder {
public:
    // OwnAssets: an assets folder even without fixture scenes, for a test that writes its own.
    enum class Assets { Real, OwnAssets };

    ScenarioFolder(const std::string& name, const std::vector<std::filesystem::path>& scenes = {},
                   Assets kind = Assets::Real)
        : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))),
          ownAssets_(!scenes.empty() || kind == Assets::OwnAssets) {
        namespace fs = std::filesystem;
        fs::remove_all(root_);
        fs::create_directories(data());
        if (!ownAssets_) return;
        fs::create_directories(assets() / "scenes");
        for (const auto& entry : fs::directory_iterator(HM_SOURCE_DIR "/assets"))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), assets() / entry.path().filename());
        for (const fs::path& scene : scenes) fs::copy_file(scene, assets() / "scenes" / scene.filename());
    }
    ~ScenarioFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScenarioFolder(const ScenarioFolder&) = delete;
    ScenarioFolder& operator=(const ScenarioFolder&) = delete;

    // A career past its first step, the laptop bought and set down at home: its jobs are offered
    // (5 s after the start). The save holds only that; the rest takes the new-game values.
    void LaptopPlaced() const {
        std::ofstream(data() / "MyAppData.json") << R"([{"PlaceLaptop": false}])";
    }

    // Two jobs done and player level 3, where the shop and the tools open: the third job is
    // offered.
    void ThirdJobOffered() const {
        std::ofstream(data() / "MyAppData.json")
            << R"([{"PlaceLaptop": false, "StartGame": false, "Level": 3, "GameLevels": 2, "WeaponTutorail": true}])";
    }

    std::filesystem::path assets() const { return root_ / "assets"; }
    std::filesystem::path data() const { return root_ / "data"; }

    // Runs the game's binary headless with `arguments` in this folder; returns its exit status and
    // appends what it printed (both streams) to `out`.
    int Run(const std::string& arguments, std::string& out) const {
        std::string command = std::string(HM_BINARY) + " --headless --data-dir '" + data().string() + "'";
        if (ownAssets_) command += " --assets '" + assets().string() + "'";
        command += " " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::filesystem::path root_;
    bool ownAssets_;
};

}  // namespace scenario

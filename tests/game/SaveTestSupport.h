/*
 * Points the process-wide data path at a fresh temporary directory and answers the shop interface
 * from a vector the test fills. The folder object has to be built before the code under test looks
 * up a save path and has to outlive that code, because its destructor resets the path and deletes
 * the files. The two types share nothing: one holds what reaches the disk, the other what is in
 * memory.
 */
#pragma once
// A private data folder per test, and a fake shop for the save code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "game/loot/ShopWeapons.h"
#include "platform/core/Component.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace savetest {

namespace fs = std::filesystem;

class DataFolder {
public:
    DataFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, the counter keeps folders
        // within one program apart: process 812 makes hm-career-812-0, then hm-career-812-1.
        path_ = fs::temp_directory_path() /
                ("hm-career-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so files of an aborted run may still lie under this name.
        fs::remove_all(path_);
        fs::create_directories(path_);
        platform::Paths::SetPersistentDataPath(path_);
    }
    ~DataFolder() {
        platform::Files::SetFailureInjection({});
        platform::Paths::SetPersistentDataPath({});
        // Without the error code remove_all could throw, and an exception leaving a destructor
        // ends the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    fs::path saveFile() const { return path_ / "MyAppData.json"; }
    fs::path backupFile() const { return platform::Files::BackupPath(saveFile()); }
    // Damaged save files set aside: the file's or its backup's name with ".damaged-" and a stamp.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(path_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("MyAppData.json", 0) == 0 && name.find(".damaged-") != std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }
    std::string Read(const fs::path& file) const {
        return platform::Files::ReadAllText(file).value_or("<none>");
    }
    void Write(const fs::path& file, const std::string& text) const {
        // A failed assertion returns from this function only; the calling test runs on.
        ASSERT_TRUE(platform::Files::WriteAllText(file, text));
    }

private:
    fs::path path_;
};

struct ShopEntry {
    std::string NameP;
    bool LockItem = true;
    bool GamePlay = false;
};

class FakeShop : public platform::Component, public ShopWeapons {
    HM_COMPONENT(FakeShop)
public:
    std::vector<ShopEntry> AllWeapons;
    int loadAllDataCalls = 0;

    int WeaponCount() const override { return static_cast<int>(AllWeapons.size()); }
    std::string WeaponName(int index) const override { return AllWeapons[index].NameP; }
    bool WeaponLocked(int index) const override { return AllWeapons[index].LockItem; }
    void ApplySavedWeapon(int index, bool locked, bool gamePlay) override {
        AllWeapons[index].LockItem = locked;
        AllWeapons[index].GamePlay = gamePlay;
    }
    void LoadAllData() override { ++loadAllDataCalls; }
};

}  // namespace savetest

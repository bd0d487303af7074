#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// A small store of integers by key, kept as prefs.json in the persistent data folder. It is read on
// first use and written atomically on every change (changes are rare). Main thread only.
class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Writes the store now; false (and an error in the log) when the file could not be written.
    static bool Save();
    // Drops what is in memory and reads the file again, e.g. after the data folder changed.
    static void Reload();

    static std::filesystem::path filePath();
};

}  // namespace platform

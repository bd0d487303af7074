#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The two folders the game reads and writes. Command-line overrides (--data-dir, --assets) replace
// the defaults; an empty override restores the default.
class Paths {
public:
    // Where saves and preferences live: $XDG_DATA_HOME/hollowmere, else ~/.local/share/hollowmere.
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);

    // Read-only content shipped with the game: HM_DEFAULT_ASSETS_DIR when built with it, else "assets".
    static std::filesystem::path streamingAssetsPath();
    static void SetStreamingAssetsPath(const std::filesystem::path& path);

    // Creates the data folder (with its parents) and proves it writable with a probe file. On failure
    // `error` receives the folder and the reason.
    static bool EnsurePersistentDataPath(std::string* error = nullptr);
};

}  // namespace platform

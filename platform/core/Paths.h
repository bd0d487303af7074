#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    // The one check every loader runs on a file reference it was given (a prefab, mesh, texture,
    // material, glTF buffer or image, clip, video, font): the reference must be a path relative to
    // the assets folder that stays inside it. Refused: empty, absolute or rooted paths, any ".."
    // part, a URI scheme ("file:", "http:", ...), a NUL byte. Returns the file below the assets
    // folder (it need not exist), or nullopt with `error` naming the reference and the reason.
    static std::optional<std::filesystem::path> AssetFile(std::string_view reference,
                                                          std::string* error = nullptr);
    // The same check for a reference relative to `folder` rather than the assets folder.
    static std::optional<std::filesystem::path> FileInside(const std::filesystem::path& folder,
                                                           std::string_view reference,
                                                           std::string* error = nullptr);

    // Creates the data folder (with its parents) and proves it writable with a probe file. On failure
    // `error` receives the folder and the reason.
    static bool EnsurePersistentDataPath(std::string* error = nullptr);
};

}  // namespace platform

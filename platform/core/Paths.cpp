/*
 * Works out where the game's two folders lie and whether a file reference may be used below one of
 * them. Each folder getter looks at its override first and otherwise works out the default anew,
 * so a setter takes effect at the next call. References pass a purely textual check before they
 * are joined to a folder; the disk is not consulted for them. Creating and probing the data folder
 * is a separate step that a writer has to run first.
 */
#include "platform/core/Paths.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFolder = "hollowmere";

fs::path& PersistentOverride() {
    static fs::path path;
    return path;
}

fs::path& AssetsOverride() {
    static fs::path path;
    return path;
}

// The XDG rules: an unset, empty or relative variable counts as absent.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

// HOME wins over the password database, and the working folder is the last resort when neither
// names a home.
fs::path HomeFolder() {
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::current_path();
}

// Returns false in every case, so a caller can report and leave in one statement; a null `error`
// drops the message.
bool Fail(std::string* error, const fs::path& folder, std::string_view reason) {
    if (error != nullptr) *error = fmt::format("Data folder '{}' is not usable: {}", folder.string(), reason);
    return false;
}

// Creates and removes a file: the only reliable test of writability (permissions, read-only
// mounts, full quota on some file systems).
int ProbeWritable(const fs::path& folder) {
    // The process id keeps two running copies of the game from deleting each other's probe.
    const fs::path probe = folder / fmt::format(".write-probe-{}", getpid());
    // Without O_EXCL, a probe left behind by an earlier process with the same id does not count as
    // a failure.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::close(fd);
    return ::unlink(probe.c_str()) == 0 ? 0 : errno;
}

// Why `reference` may not be used as a path inside a folder, or empty when it may.
std::string RefusalOf(std::string_view reference) {
    if (reference.empty()) return "no file is named";
    // System calls end a name at the first NUL, so the file opened would differ from the name
    // checked here.
    if (reference.find('\0') != std::string_view::npos) return "the name holds a NUL byte";
    const fs::path path{std::string(reference)};
    if (path.is_absolute() || path.has_root_path()) return "absolute paths are not allowed";
    // A colon in the first part is a URI scheme ("file:", "http:") or a drive ("C:").
    const std::string_view first = reference.substr(0, reference.find('/'));
    // "file:a/b" is refused for its first part "file:", while "a/b:c" passes because its colon
    // comes later.
    if (first.find(':') != std::string_view::npos) return "URIs are not allowed, only paths";
    // Whole parts are compared: "a..b/c" passes, but "a/../b" is refused although it would end up
    // inside the folder.
    for (const fs::path& part : path)
        if (part == "..") return "the path climbs out of its folder";
    return {};
}

}  // namespace

std::optional<fs::path> Paths::FileInside(const fs::path& folder, std::string_view reference,
                                          std::string* error) {
    const std::string refusal = RefusalOf(reference);
    if (refusal.empty()) return folder / fs::path(std::string(reference));
    if (error != nullptr) *error = fmt::format("'{}' is refused: {}", reference, refusal);
    return std::nullopt;
}

std::optional<fs::path> Paths::AssetFile(std::string_view reference, std::string* error) {
    return FileInside(streamingAssetsPath(), reference, error);
}

fs::path Paths::persistentDataPath() {
    if (!PersistentOverride().empty()) return PersistentOverride();
    const fs::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (!dataHome.empty()) return dataHome / kGameFolder;
    return HomeFolder() / ".local" / "share" / kGameFolder;
}

void Paths::SetPersistentDataPath(const fs::path& path) {
    PersistentOverride() = path;
}

fs::path Paths::streamingAssetsPath() {
    if (!AssetsOverride().empty()) return AssetsOverride();
#ifdef HM_DEFAULT_ASSETS_DIR
    return HM_DEFAULT_ASSETS_DIR;
#else
    return "assets";
#endif
}

void Paths::SetStreamingAssetsPath(const fs::path& path) {
    AssetsOverride() = path;
}

bool Paths::EnsurePersistentDataPath(std::string* error) {
    const fs::path folder = persistentDataPath();
    std::error_code failure;
    // A folder that already exists is no error here, so this can run before every write.
    fs::create_directories(folder, failure);
    if (failure) return Fail(error, folder, failure.message());
    if (!fs::is_directory(folder, failure)) return Fail(error, folder, "not a folder");
    if (const int code = ProbeWritable(folder); code != 0) return Fail(error, folder, std::strerror(code));
    return true;
}

}  // namespace platform

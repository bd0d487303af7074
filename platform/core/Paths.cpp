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

fs::path HomeFolder() {
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::current_path();
}

bool Fail(std::string* error, const fs::path& folder, std::string_view reason) {
    if (error != nullptr) *error = fmt::format("Data folder '{}' is not usable: {}", folder.string(), reason);
    return false;
}

// Creates and removes a file: the only reliable test of writability (permissions, read-only
// mounts, full quota on some file systems).
int ProbeWritable(const fs::path& folder) {
    const fs::path probe = folder / fmt::format(".write-probe-{}", getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::close(fd);
    return ::unlink(probe.c_str()) == 0 ? 0 : errno;
}

}  // namespace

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
    fs::create_directories(folder, failure);
    if (failure) return Fail(error, folder, failure.message());
    if (!fs::is_directory(folder, failure)) return Fail(error, folder, "not a folder");
    if (const int code = ProbeWritable(folder); code != 0) return Fail(error, folder, std::strerror(code));
    return true;
}

}  // namespace platform

#include "platform/core/Files.h"

#include "platform/core/Log.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {
namespace fs = std::filesystem;

namespace {

// An errno value, or kInjected for a failure asked for by the test hook.
constexpr int kInjected = -1;

Files::FailureInjection& Injection() {
    static Files::FailureInjection injection;
    return injection;
}

std::string Reason(int code) {
    return code == kInjected ? "injected failure" : std::strerror(code);
}

bool Report(std::string* error, std::string_view step, const fs::path& file, int code) {
    if (error != nullptr) *error = fmt::format("{} failed for '{}': {}", step, file.string(), Reason(code));
    return false;
}

int ErrnoUnless(bool succeeded) {
    return succeeded ? 0 : errno;
}

int WriteFully(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

int OpenForWriting(const fs::path& path, int& fd) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return ErrnoUnless(fd >= 0);
}

// close() releases the descriptor even when it reports an error, so it is never retried.
int CloseOnce(int& fd) {
    const int result = ::close(fd);
    fd = -1;
    return ErrnoUnless(result == 0);
}

// A hard link keeps the old file's bytes under the backup name without copying; file systems
// without hard links (FAT on external storage) get a copy.
int KeepBackup(const fs::path& target, const fs::path& backup) {
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return errno;
    if (::link(target.c_str(), backup.c_str()) == 0) return 0;
    if (errno == ENOENT) return 0;  // no previous file to keep
    std::error_code failure;
    fs::copy_file(target, backup, fs::copy_options::overwrite_existing, failure);
    return failure.value();
}

int SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int code = ErrnoUnless(::fsync(fd) == 0);
    ::close(fd);
    return code;
}

// One step of an atomic write: the injected failure or the step's own error ends the write.
template <typename Action>
bool Step(std::string_view step, const fs::path& file, std::string* error, Action&& action) {
    const Files::FailureInjection& injection = Injection();
    const int code = injection && injection(step) ? kInjected : std::forward<Action>(action)();
    return code == 0 || Report(error, step, file, code);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

}  // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code failure;
    return fs::is_regular_file(path, failure);
}

std::optional<std::string> Files::ReadAllText(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            ::close(fd);
            if (count < 0) return std::nullopt;
            return text;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
}

bool Files::WriteAllText(const fs::path& path, std::string_view text, std::string* error) {
    int fd = -1;
    if (const int code = OpenForWriting(path, fd); code != 0) return Report(error, "open", path, code);
    const int writeCode = WriteFully(fd, text);
    const int closeCode = CloseOnce(fd);
    if (writeCode != 0) return Report(error, "write", path, writeCode);
    if (closeCode != 0) return Report(error, "close", path, closeCode);
    return true;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view text, std::string* error) {
    const fs::path temporary = TemporaryPath(path);
    int fd = -1;
    const bool replaced =
        Step("open", temporary, error, [&] { return OpenForWriting(temporary, fd); }) &&
        Step("write", temporary, error, [&] { return WriteFully(fd, text); }) &&
        Step("fsync", temporary, error, [&] { return ErrnoUnless(::fsync(fd) == 0); }) &&
        Step("close", temporary, error, [&] { return CloseOnce(fd); }) &&
        Step("backup", BackupPath(path), error, [&] { return KeepBackup(path, BackupPath(path)); }) &&
        Step("rename", path, error,
             [&] { return ErrnoUnless(::rename(temporary.c_str(), path.c_str()) == 0); });
    if (!replaced) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is in place and readable; only its survival of a power cut is in doubt, and the
    // backup still holds the previous one.
    std::string syncError;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!Step("fsync-dir", folder, &syncError, [&] { return SyncFolder(folder); })) Log::Warning(syncError);
    return true;
}

fs::path Files::BackupPath(const fs::path& path) {
    return WithSuffix(path, ".bak");
}

fs::path Files::TemporaryPath(const fs::path& path) {
    return WithSuffix(path, ".tmp");
}

std::optional<std::string> Files::ReadBackup(const fs::path& path) {
    return ReadAllText(BackupPath(path));
}

void Files::SetFailureInjection(FailureInjection injection) {
    Injection() = std::move(injection);
}

}  // namespace platform

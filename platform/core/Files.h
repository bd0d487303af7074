#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file reads and writes on POSIX calls only, so the same code serves desktop and Android.
class Files {
public:
    // Consulted before each step of WriteAtomic ("open", "write", "fsync", "close", "backup", "rename",
    // "fsync-dir"); returning true makes that step fail. For tests; pass an empty function to remove.
    using FailureInjection = std::function<bool(std::string_view step)>;

    // True for a regular file (or a link to one), false for folders.
    static bool Exists(const std::filesystem::path& path);
    // The bytes of the file, unchanged; nullopt when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    // Truncates and writes in place: a crash half-way leaves a partial file. Use WriteAtomic for saves.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text,
                             std::string* error = nullptr);

    // Writes `path`.tmp, flushes it to disk, keeps the current file as `path`.bak, renames the
    // temporary over `path` and flushes the folder. Until the rename the old file is untouched; on
    // failure the temporary is removed and `error` names the step, the file and the reason.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text,
                            std::string* error = nullptr);
    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
    static std::optional<std::string> ReadBackup(const std::filesystem::path& path);

    static void SetFailureInjection(FailureInjection injection);
};

}  // namespace platform

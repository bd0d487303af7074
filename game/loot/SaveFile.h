#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/loot/DataHandler.h"

// The save file's text form and its life on disk.
//
// Text: one line of compact JSON, an array of save records; members in declaration order, floats
// in shortest round-trip form with a decimal point or exponent, an empty string as null. Reading
// matches member names exactly or else ignoring case, ignores unknown members and keeps the
// default of a missing one. Anything else (a wrong type, a non-finite or out-of-range number, a
// negative count, an oversized list or file) makes the whole text unreadable, so that a damaged
// or foreign file is never half-loaded.
//
// Disk: every save is an atomic replace that keeps the previous file as a backup. A file that
// cannot be read is renamed aside, never overwritten; the backup is loaded in its place when good.
class SaveFile {
public:
    using SaveList = std::vector<DataHandler::AllData>;

    enum class Outcome {
        NoFile,              // neither the file nor a backup: a first run
        Loaded,              // the file was good
        RestoredFromBackup,  // the file was damaged or missing, the backup was good
        StartedNewGame,      // the file (and the backup, if any) was damaged: set aside
    };

    struct LoadResult {
        Outcome outcome = Outcome::NoFile;
        SaveList data;                                // the loaded list unless NoFile or StartedNewGame
        std::string notice;                           // what to tell the player; empty for NoFile and Loaded
        std::vector<std::filesystem::path> setAside;  // where damaged files were moved
    };

    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr size_t kMaxListLength = 100000;
    static constexpr int kMaxDepth = 32;

    static std::string ToText(const SaveList& list);
    // The list, or nullopt with `reason` saying what is wrong and where.
    static std::optional<SaveList> FromText(std::string_view text, std::string& reason);

    static bool Save(const std::filesystem::path& path, const SaveList& list, std::string* error = nullptr);
    static LoadResult Load(const std::filesystem::path& path);
};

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
// default of a missing one. Structure and range are judged apart: a text that is not well-formed
// (not JSON, a wrong type, a fraction for a whole number, an oversized list, more than a save may
// hold once written again) is unreadable as a whole, so that a damaged or foreign file is never
// half-loaded; a single value out of its range in a well-formed text (a negative amount or count,
// a number beyond its type) is brought into range with a warning and the rest is kept.
//
// Disk: every save is an atomic replace that keeps the previous file as a backup. A file that
// cannot be read, or a folder where a save file belongs, is renamed aside, never overwritten; the
// backup is loaded in its place when good. A temporary file left by a save that was killed is
// removed at load, or finishes that save when the save file is missing or damaged.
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
        SaveList data;       // the loaded list unless NoFile or StartedNewGame
        std::string notice;  // what to tell the player; empty when all was well
        std::vector<std::filesystem::path>
            setAside;  // where damaged files (or folders in the way) were moved
    };

    // The most a save may hold, read or written. The largest save the game can make is well under
    // 1 MB (a record per shop weapon, per loot item and per finished job); 16 MB leaves room for
    // years of play and still loads in a moment on a phone.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr size_t kMaxListLength = 100000;
    static constexpr int kMaxDepth = 32;

    static std::string ToText(const SaveList& list);
    // The list, or nullopt with `reason` saying what is wrong and where. Values brought into range
    // are described in `warnings`.
    static std::optional<SaveList> FromText(std::string_view text, std::string& reason,
                                            std::vector<std::string>* warnings = nullptr);

    // Refuses (keeping the file as it is) a list that would take more than kMaxFileBytes. Creates
    // a missing data folder; anything not a file where the save, its backup or its temporary
    // belongs is set aside first and listed in `setAside`.
    static bool Save(const std::filesystem::path& path, const SaveList& list, std::string* error = nullptr,
                     std::vector<std::filesystem::path>* setAside = nullptr);
    static LoadResult Load(const std::filesystem::path& path);
};

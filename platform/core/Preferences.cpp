/*
 * Keeps a map of integers in memory as the working copy of a JSON file. The accessors reach it
 * through Values(), which loads the file on first use; a missing or unusable file yields an empty
 * map, so reads fall back to their defaults. A call that really changes the map writes all of it
 * back at once. The file path is worked out anew each time, so after the data folder changes,
 * Reload() has to come before the next change or the old values are written to the new folder.
 */
#include "platform/core/Preferences.h"

#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <map>
#include <string>

namespace platform {
namespace {

using Store = std::map<std::string, int, std::less<>>;

// An empty map is a valid result of loading, so `loaded` is kept apart; otherwise a missing file
// would be looked for at every access.
struct PreferencesState {
    Store values;
    bool loaded = false;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

// Unsigned values are tested first, because one above the int64_t range would turn negative when
// read as signed. 3000000000 is refused as too large, and 2.0 because it is stored as a float.
bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A file that cannot be parsed is left on disk as it is: the next change replaces it and the
// atomic write keeps it beside the new one as the backup.
Store Parse(const std::filesystem::path& file, const std::string& text) {
    if (std::string deep; !JsonDepth::Within(text, deep)) {
        Log::Warning("Preferences file '{}': {}; using no preferences", file.string(), deep);
        return {};
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {  // a parse error, or a number out of range
        Log::Warning("Preferences file '{}' is not valid JSON ({}); using no preferences", file.string(),
                     failure.what());
        return {};
    }
    if (!document.is_object()) {
        Log::Warning("Preferences file '{}' does not hold an object; using no preferences", file.string());
        return {};
    }
    // Entries are judged one by one, so a bad one costs only itself. From {"a": 1, "b": "x"} just
    // "a" is kept, and the next save writes the file without "b".
    Store values;
    for (const auto& [key, value] : document.items()) {
        if (FitsInt(value)) {
            values.emplace(key, value.get<int>());
        } else {
            Log::Warning("Preferences file '{}': '{}' is not an integer and is ignored", file.string(), key);
        }
    }
    return values;
}

Store Load() {
    const std::filesystem::path file = Preferences::filePath();
    // A missing file is normal before the first save, so it passes without a warning.
    if (!Files::Exists(file)) return {};
    const std::optional<std::string> text = Files::ReadAllText(file);
    if (!text) {
        Log::Warning("Preferences file '{}' cannot be read; using no preferences", file.string());
        return {};
    }
    return Parse(file, *text);
}

Store& Values() {
    PreferencesState& state = State();
    if (!state.loaded) {
        state.values = Load();
        state.loaded = true;
    }
    return state.values;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const Store& values = Values();
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    Store& values = Values();
    const auto found = values.find(key);
    // Storing the value already held costs no disk write.
    if (found != values.end() && found->second == value) return;
    values.insert_or_assign(std::string(key), value);
    Save();
}

bool Preferences::HasKey(std::string_view key) {
    return Values().contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Store& values = Values();
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    Save();
}

bool Preferences::Save() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : Values()) document[key] = value;
    std::string error;
    // The folder is prepared first, and if that fails the write is not attempted, so `error` keeps
    // the first reason. The map is not rolled back on failure; a later successful save writes the
    // pending changes too.
    if (!Paths::EnsurePersistentDataPath(&error) ||
        !Files::WriteAtomic(filePath(), document.dump(2) + "\n", &error)) {
        Log::Error("Preferences not saved: {}", error);
        return false;
    }
    return true;
}

void Preferences::Reload() {
    PreferencesState& state = State();
    state.values = Load();
    state.loaded = true;
}

std::filesystem::path Preferences::filePath() {
    return Paths::persistentDataPath() / "prefs.json";
}

}  // namespace platform

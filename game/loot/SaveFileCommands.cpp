// Console commands on the save file as it lies on disk, so that scripts check what was written
// rather than what is held: `save` prints the file, `expectsave MEMBER JSON` compares a member of
// the save record (a path such as CompleteLevels[0].LevelNumber) and stops the run when it differs.
#include <optional>

#include <nlohmann/json.hpp>

#include "game/loot/DataHandler.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/Json.h"
#include "platform/data/JsonCompare.h"

namespace {

using platform::ConsoleResult;
using platform::Json;
using Args = std::vector<std::string>;
using Out = std::vector<std::string>;

// The data handler's own path comes first, so that the commands read the same file the game
// writes. Without a handler, or with an empty path in it, MyAppData.json in the persistent data
// folder is used.
std::string SavePath() {
    if (DataHandler::Instance && !DataHandler::Instance->savePath().empty())
        return DataHandler::Instance->savePath();
    return (platform::Paths::persistentDataPath() / "MyAppData.json").string();
}

// Reads the file afresh at each call and parses it as plain JSON, without going through SaveFile,
// so no value is brought into range and no backup is loaded in its place. `error` is set only when
// the result is nullopt.
std::optional<Json> ReadSave(std::string& error) {
    const std::string path = SavePath();
    const std::optional<std::string> text = platform::Files::ReadAllText(path);
    if (!text) {
        error = "no save file at '" + path + "'";
        return std::nullopt;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which has to
    // be tested for before anything else is done with it.
    Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        error = "the save file '" + path + "' is not JSON";
        return std::nullopt;
    }
    return document;
}

// "A.B[2].C" inside `value`, or nullptr.
const Json* Member(const Json& value, const std::string& path) {
    // Each pass takes one name, then at most one index, then a dot. CompleteLevels[0].LevelNumber
    // takes two passes: the first steps into CompleteLevels and its element 0 and skips the dot,
    // the second finds no further separator and takes the rest. An empty path gives `value`
    // itself. The result points into `value` and lives no longer than it.
    const Json* node = &value;
    size_t at = 0;
    while (node && at < path.size()) {
        const size_t end = path.find_first_of(".[", at);
        const std::string name = path.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? path.size() : end;
        // The name is empty when a bracket comes first or follows another: in A[1][2] the second
        // pass starts at [2] and has only an index to apply.
        if (!name.empty()) {
            // The test must come before the lookup, since operator[] on a const object does not
            // allow a missing key.
            if (!node->is_object() || !node->contains(name)) return nullptr;
            node = &(*node)[name];
        }
        if (at < path.size() && path[at] == '[') {
            const size_t close = path.find(']', at);
            if (close == std::string::npos) return nullptr;
            const std::string digits = path.substr(at + 1, close - at - 1);
            // Digits only: [] and [-1] count as no such member instead of reaching stoul, which
            // throws on empty text and accepts a minus sign.
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return nullptr;
            const size_t index = std::stoul(digits);
            if (!node->is_array() || index >= node->size()) return nullptr;
            node = &(*node)[index];
            at = close + 1;
        }
        if (at < path.size() && path[at] == '.') ++at;
    }
    return node;
}

ConsoleResult PrintSave(const Args& args, Out& out) {
    if (!args.empty()) return {false, "usage: save"};
    std::string error;
    const std::optional<Json> save = ReadSave(error);
    if (!save) return {false, error};
    out.push_back(save->dump());
    return {};
}

// Each failure, a usage mistake included, returns 1 as its third value, which `save` leaves at the
// default. Only the first record of the array is compared.
ConsoleResult ExpectSave(const Args& args, Out&) {
    if (args.size() != 2) return {false, "usage: expectsave MEMBER JSON", 1};
    std::string error;
    const std::optional<Json> save = ReadSave(error);
    if (!save) return {false, "expectsave " + args[0] + ": " + error, 1};
    if (!save->is_array() || save->empty())
        return {false, "expectsave " + args[0] + ": the file holds no record", 1};
    const Json* actual = Member((*save)[0], args[0]);
    if (!actual) return {false, "expectsave " + args[0] + ": the record has no such member", 1};
    Json expected = Json::parse(args[1], nullptr, false);
    // Text that is not JSON is taken as a plain string, so a word needs no quotes; 12 or true
    // still parse as a number and a boolean.
    if (expected.is_discarded()) expected = args[1];
    if (platform::JsonCompare::Close(expected, *actual)) return {};
    return {false, "expectsave " + args[0] + ": expected " + expected.dump() + ", found " + actual->dump(),
            1};
}

// Runs during static initialisation; the second command is added only if adding the first returned
// true.
const bool registered =
    platform::ConsoleCommands::Add("save", "save  print the save file as it lies on disk", PrintSave) &&
    platform::ConsoleCommands::Add(
        "expectsave", "expectsave MEMBER JSON  compare a member of the saved record", ExpectSave);

}  // namespace

// The console's commands on objects: find, get, set, dump, call and expect. PATH is a path of object
// names from a scene root, "A/B/C", or "#Type[N]" for the Nth active object carrying a component.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

#include "platform/data/ConsoleCommands.h"
#include "platform/data/Json.h"
#include "platform/data/JsonCompare.h"
#include "platform/data/ObjectInspector.h"
#include "platform/data/ObjectQuery.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {

using Args = std::vector<std::string>;
using Out = std::vector<std::string>;

// Exit code -1 reports the failure but lets the console carry on; only Expect asks it to stop.
ConsoleResult Error(std::string message) {
    return ConsoleResult{false, std::move(message), -1};
}

// Counts the words after the command name. On a mismatch `result` holds the usage message and the
// handler returns it as it is.
bool Arity(const Args& args, size_t least, size_t most, const char* usage, ConsoleResult& result) {
    if (args.size() >= least && args.size() <= most) return true;
    result = Error(std::string("usage: ") + usage);
    return false;
}

// Fills `result` only on failure, so handlers can return it directly when they get nullptr.
GameObject* Resolve(const std::string& path, ConsoleResult& result) {
    std::string error;
    GameObject* object = ObjectQuery::Resolve(path, error);
    if (!object) result = Error(error);
    return object;
}

// A value as typed: JSON when it reads as JSON, else the word itself as a string.
Json ParseWord(const std::string& word) {
    // Parsing with exceptions off yields a discarded value for text that is not JSON: `3` becomes
    // a number, `true` a bool, and `Door` falls back to the string "Door".
    Json value = Json::parse(word, nullptr, false);
    return value.is_discarded() ? Json(word) : value;
}

// A string field takes a word that happens to read as a number or bool ("42") as the text itself.
Json ValueFor(const Json& current, const std::string& word) {
    // SplitWords has already removed the quotes, so a typed "42" arrives here as 42 and would
    // parse as a number. The field's current value decides: a string field gets the text "42", a
    // numeric one the number 42.
    Json value = ParseWord(word);
    if (current.is_string() && !value.is_string()) return Json(word);
    return value;
}

// The paths of the active objects carrying the type or bearing the name, as one JSON array.
ConsoleResult Find(const Args& args, Out& out) {
    ConsoleResult result;
    if (!Arity(args, 1, 1, "find TYPE|NAME", result)) return result;
    // Type matches come first, then objects matched by name that are not listed yet, so an object
    // that both carries the type and bears the name appears once.
    std::vector<GameObject*> found = ObjectQuery::WithType(args[0]);
    for (GameObject* named : ObjectQuery::Named(args[0]))
        if (std::find(found.begin(), found.end(), named) == found.end()) found.push_back(named);
    if (found.empty()) return Error("find: no active object carries or is named '" + args[0] + "'");
    Json paths = Json::array();
    for (const GameObject* object : found) paths.push_back(object->Path());
    out.push_back(paths.dump());
    return result;
}

ConsoleResult Get(const Args& args, Out& out) {
    ConsoleResult result;
    if (!Arity(args, 2, 2, "get PATH Component.field", result)) return result;
    GameObject* object = Resolve(args[0], result);
    if (!object) return result;
    Json value;
    std::string error;
    if (!ObjectInspector::Get(*object, args[1], value, error)) return Error(error);
    out.push_back(value.dump());
    return result;
}

ConsoleResult Set(const Args& args, Out&) {
    ConsoleResult result;
    if (!Arity(args, 3, 3, "set PATH Component.field JSON", result)) return result;
    GameObject* object = Resolve(args[0], result);
    if (!object) return result;
    Json current;
    std::string error;
    // The current value is read only to learn whether the field holds a string, which ValueFor
    // needs. A field that cannot be read is therefore refused before anything is written.
    if (!ObjectInspector::Get(*object, args[1], current, error)) return Error(error);
    if (!ObjectInspector::Set(*object, args[1], ValueFor(current, args[2]), error)) return Error(error);
    return result;
}

ConsoleResult Dump(const Args& args, Out& out) {
    ConsoleResult result;
    if (!Arity(args, 1, 1, "dump PATH", result)) return result;
    GameObject* object = Resolve(args[0], result);
    if (!object) return result;
    out.push_back(ObjectInspector::Dump(*object).dump());
    return result;
}

// Without ARG, ObjectInspector::Call receives a null pointer, which keeps "no argument" distinct
// from a typed `null`.
ConsoleResult Call(const Args& args, Out&) {
    ConsoleResult result;
    if (!Arity(args, 2, 3, "call PATH Component.Method [ARG]", result)) return result;
    GameObject* object = Resolve(args[0], result);
    if (!object) return result;
    std::string error;
    Json argument;
    if (args.size() == 3) {
        argument = ParseWord(args[2]);
        // A bare word for an operation that takes text or an object is that text or that object's path.
        const size_t dot = args[1].find('.');
        // The lookup splits at the first dot, "Door.Open" into "Door" and "Open", and serves only
        // to learn the argument kind. When it finds nothing, the argument goes on as parsed.
        const TypeRegistry::MethodInfo* method =
            dot == std::string::npos
                ? nullptr
                : TypeRegistry::FindMethod(args[1].substr(0, dot), args[1].substr(dot + 1));
        // Uses the word as typed, so `42` or `true` reaches a text operation as text.
        if (method && method->argument == CallArgument::Kind::String && !argument.is_string())
            argument = args[2];
        // The word A/B becomes {"path":"A/B"}, the form WriteCallArgument also produces. An
        // argument typed as a JSON object is left alone.
        if (method && method->argument == CallArgument::Kind::Object && argument.is_string())
            argument = Json{{"path", argument.get<std::string>()}};
    }
    if (!ObjectInspector::Call(*object, args[1], args.size() == 3 ? &argument : nullptr, error))
        return Error(error);
    return result;
}

// Each failure, bad usage and an unresolved path included, carries exit code 1, so a script stops
// at the first expectation that does not hold. That is why this handler builds its results itself
// instead of using Arity, Resolve and Error, which give -1.
ConsoleResult Expect(const Args& args, Out&) {
    ConsoleResult result;
    if (args.size() != 3) return ConsoleResult{false, "usage: expect PATH Component.field JSON", 1};
    std::string error;
    GameObject* object = ObjectQuery::Resolve(args[0], error);
    if (!object) return ConsoleResult{false, "expect " + args[0] + " " + args[1] + ": " + error, 1};
    Json actual;
    if (!ObjectInspector::Get(*object, args[1], actual, error))
        return ConsoleResult{false, "expect " + args[0] + " " + args[1] + ": " + error, 1};
    // The word is read in the light of the actual value, as Set does, so expecting 42 of a string
    // field compares with "42".
    const Json expected = ValueFor(actual, args[2]);
    if (JsonCompare::Close(expected, actual)) return result;
    return ConsoleResult{
        false,
        "expect " + args[0] + " " + args[1] + ": expected " + expected.dump() + ", found " + actual.dump(),
        1};
}

constexpr const char* kFindUsage =
    "find TYPE|NAME  paths of the active objects carrying TYPE or named NAME; any PATH may be #TYPE[N], "
    "the Nth of them from 0";

// Initialising this constant is what registers the commands. The && chain reaches the last one
// because Add returns true; a false would skip those after it.
const bool registered = ConsoleCommands::Add("find", kFindUsage, Find) &&
                        ConsoleCommands::Add("get", "get PATH Component.field", Get) &&
                        ConsoleCommands::Add("set", "set PATH Component.field JSON", Set) &&
                        ConsoleCommands::Add("dump", "dump PATH", Dump) &&
                        ConsoleCommands::Add("call", "call PATH Component.Method [ARG]", Call) &&
                        ConsoleCommands::Add("expect", "expect PATH Component.field JSON", Expect);

}  // namespace

}  // namespace platform

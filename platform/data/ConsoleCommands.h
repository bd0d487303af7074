#pragma once
// Console commands by name. The console (headless now, an overlay in the window later) reads a
// line, splits off the command word and hands the rest to the registered handler. Modules add
// their own commands (`click` from the UI, `press`/`hold`/`axis` from input) at static
// initialisation, so the console needs no knowledge of them.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

struct ConsoleResult {
    bool ok = true;
    std::string message;  // the error when !ok, else an optional note
    int exitCode = -1;    // >= 0 asks the console to stop with this status (`quit`, a failed `expect`)
};

class ConsoleCommands {
public:
    // `args` are the words after the command; quoted words ("a b") and a trailing JSON value keep
    // their spaces. `out` receives the lines the command prints (each one JSON value).
    using Handler =
        std::function<ConsoleResult(const std::vector<std::string>& args, std::vector<std::string>& out)>;

    static bool Add(std::string name, std::string usage, Handler handler);
    static const Handler* Find(std::string_view name);
    static std::vector<std::pair<std::string, std::string>> List();  // name, usage

    // "a; b" -> "a", "b"; a ';' inside quotes or brackets does not split.
    static std::vector<std::string> SplitCommands(std::string_view line);
    // The words of one command: blanks separate; "a b" is one word (without its quotes, JSON
    // escapes undone); a word that starts with [ or { runs to the end of the command (a JSON value).
    static std::vector<std::string> SplitWords(std::string_view command);

private:
    struct Entry {
        std::string usage;
        Handler handler;
    };
    static std::map<std::string, Entry, std::less<>>& commands();
};

}  // namespace platform

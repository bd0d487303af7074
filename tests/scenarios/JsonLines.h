#pragma once
// The console prints one JSON value a line for `get`, `aim`, `equipment` and the like; scenarios
// read those back and leave every other line of the output aside.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace scenario {

// SkipNumbers: frame counts and other bare numbers that the script prints between its readings.
enum class Numbers { Keep, SkipNumbers };

inline std::vector<nlohmann::json> JsonLines(const std::string& text, Numbers numbers = Numbers::Keep) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        if (value.is_discarded()) continue;
        if (numbers == Numbers::SkipNumbers && value.is_number()) continue;
        lines.push_back(std::move(value));
    }
    return lines;
}

// The `state` lines of a run, in order.
inline std::vector<nlohmann::json> States(const std::string& text) {
    std::vector<nlohmann::json> states;
    for (nlohmann::json& line : JsonLines(text))
        if (line.is_object() && line.contains("scene")) states.push_back(std::move(line));
    return states;
}

// The done flags of a `state` line's job tasks, in task order.
inline std::vector<bool> TasksDone(const nlohmann::json& state) {
    std::vector<bool> done;
    for (const nlohmann::json& task : state["job"]["tasks"]) done.push_back(task["done"]);
    return done;
}

// The error lines of a run's log, leaving out the save code's fixed dashed diagnostics
// ("-----SAVED Weapon TO JSON---------"), which it writes at error level on every good save.
inline std::string LoggedErrors(const std::string& text) {
    std::string errors;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("[error] ");
        if (at == std::string::npos || line.compare(at + 8, 5, "-----") == 0) continue;
        errors += line + "\n";
    }
    return errors;
}

}  // namespace scenario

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

}  // namespace scenario

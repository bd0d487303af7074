#pragma once
// Reading authored JSON files below the assets folder. Files may hold // and /* */ comments; files
// nested deeper than JsonDepth::kMax are refused before they are parsed.
#include <string>

#include "platform/data/Json.h"

namespace platform {

class JsonFile {
public:
    // Reads and parses the asset at `path` ("scenes/Hollowmere.json", "prefabs/Door"). `file`
    // receives the name used in messages (the path below the assets folder, with its extension);
    // `error` names it along with the line and column of a syntax error.
    static bool ReadAsset(const std::string& path, Json& document, std::string& file, std::string& error);
    static bool Parse(const std::string& text, const std::string& file, Json& document, std::string& error);
};

}  // namespace platform

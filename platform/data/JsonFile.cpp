/*
 * Turns an asset path or a text into a JSON document. ReadAsset resolves the path, loads the text
 * and hands it to Parse, which checks nesting depth before parsing. Failures return false with a
 * message that starts with the file's name.
 */
#include "platform/data/JsonFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"

namespace platform {

bool JsonFile::ReadAsset(const std::string& path, Json& document, std::string& file, std::string& error) {
    // Set at once so the caller has a name even when the lookup fails; later replaced by the path
    // relative to the assets folder, with forward slashes.
    file = path;
    const std::optional<std::filesystem::path> found = AssetDatabase::Resolve(path);
    if (!found) {
        error = path + ": no such file in " + Paths::streamingAssetsPath().string();
        return false;
    }
    file = found->lexically_relative(Paths::streamingAssetsPath()).generic_string();
    const std::optional<std::string> text = Files::ReadAllText(*found);
    if (!text) {
        error = file + ": the file cannot be read";
        return false;
    }
    return Parse(*text, file, document, error);
}

bool JsonFile::Parse(const std::string& text, const std::string& file, Json& document, std::string& error) {
    // Runs on the raw text, so no document is built from input nested too deeply.
    if (std::string deep; !JsonDepth::Within(text, deep)) {
        error = file + ": " + deep;
        return false;
    }
    try {
        // Arguments: no callback, exceptions on, comments skipped. A throw leaves `document` as it
        // was.
        document = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const Json::parse_error& failure) {
        // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string what = failure.what();
        // Cuts the library's bracketed prefix so the message starts at "parse error".
        if (const size_t at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
        error = file + ": at byte " + std::to_string(failure.byte) + ": not valid JSON: " + what;
        return false;
    } catch (const Json::exception& failure) {
        // A number beyond a float's range ("1e400") is an out_of_range error, not a parse error.
        error = file + ": not valid JSON: " + failure.what();
        return false;
    }
}

}  // namespace platform

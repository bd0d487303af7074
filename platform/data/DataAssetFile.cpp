/*
 * Checks the outer shape of a data asset's JSON, then hands its "fields" object to a
 * JsonFieldReader, which fills the caller's record. The first failure ends the read, with `error`
 * set and false returned.
 */
#include "platform/data/DataAssetFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ReferenceScope.h"

namespace platform {

bool DataAssetFile::Read(const std::string& path, const std::string& type, RecordAccess& record,
                         std::string& error) {
    Json document;
    std::string file;
    if (!JsonFile::ReadAsset(path, document, file, error)) return false;
    const auto fail = [&](const std::string& location, const std::string& what) {
        error = file + ": at " + location + ": " + what;
        return false;
    };
    if (!document.is_object())
        return fail("/", "a data asset is {\"type\": \"" + type + "\", \"fields\": {...}}");
    // Unknown members are refused because a missing "fields" is accepted below: a misspelt
    // "feilds" would otherwise load as an asset with nothing set.
    for (const auto& [key, unused] : document.items())
        if (key != "type" && key != "fields")
            return fail("/" + key, "a data asset has no member '" + key + "'");
    const auto declared = document.find("type");
    // The string test must come before get<std::string>(), which throws on another JSON type, such
    // as the number 3.
    if (declared == document.end() || !declared->is_string() || declared->get<std::string>() != type)
        return fail("/type", "expected \"type\": \"" + type + "\"");
    const auto fields = document.find("fields");
    if (fields == document.end()) return true;
    // Data assets outlive scenes, so they cannot name scene objects: an empty scope.
    static const ReferenceScope noObjects;
    JsonFieldReader reader(noObjects, FieldSource{file, "/fields", "", type});
    if (!reader.ReadRecord(record, *fields)) {
        error = reader.error();
        return false;
    }
    return true;
}

}  // namespace platform

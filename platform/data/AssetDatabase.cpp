#include "platform/data/AssetDatabase.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Paths.h"
#include "platform/data/Json.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The "type" of each data-asset file, read once per file; cleared with the asset cache.
std::unordered_map<std::string, std::string>& TypeIndex() {
    static std::unordered_map<std::string, std::string> types;
    return types;
}

bool StaysInside(const std::string& folder) {
    return folder.empty() || Paths::AssetFile(folder).has_value();
}

std::string AssetPathOf(const fs::path& file, const fs::path& root) {
    return file.lexically_relative(root).generic_string();
}

std::string DataAssetType(const fs::path& file, const std::string& assetPath) {
    auto& index = TypeIndex();
    if (auto it = index.find(assetPath); it != index.end()) return it->second;
    std::string type;
    if (const std::optional<std::string> text = Files::ReadAllText(file);
        text && JsonDepth::Measure(*text) <= JsonDepth::kMax) {
        const Json document = Json::parse(*text, nullptr, false);
        if (document.is_object()) {
            const auto found = document.find("type");
            if (found != document.end() && found->is_string()) type = found->get<std::string>();
        }
    }
    index[assetPath] = type;
    return type;
}

}  // namespace

std::map<AssetDatabase::Key, AssetDatabase::Loaded>& AssetDatabase::cache() {
    static std::map<Key, Loaded> loaded;
    return loaded;
}

void AssetDatabase::Clear() {
    cache().clear();
    TypeIndex().clear();
}

std::optional<fs::path> AssetDatabase::Resolve(const std::string& path) {
    const std::optional<fs::path> inside = Paths::AssetFile(path);
    if (!inside) return std::nullopt;
    const fs::path& file = *inside;
    if (Files::Exists(file)) return file;
    fs::path withJson = file;
    withJson += ".json";
    if (Files::Exists(withJson)) return withJson;
    // Other kinds of asset (an image, a clip) are named without their extension too.
    std::error_code ec;
    const fs::path folder = file.parent_path();
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().stem() == file.filename() && (!best || it->path() < *best))
            best = it->path();
    }
    return best;
}

bool AssetDatabase::Exists(const std::string& path, std::string* error) {
    // "builtin/..." names assets made in code (primitive meshes); their loader reports bad names.
    if (path.starts_with("builtin/")) return true;
    // "models/figure.gltf#Walk" names a part of a file (a mesh, a clip): the file must exist.
    if (Resolve(path.substr(0, path.find('#')))) return true;
    if (error) *error = "asset '" + path + "' not found in " + Paths::streamingAssetsPath().string();
    return false;
}

std::vector<std::string> AssetDatabase::DataAssetsOfType(const std::string& type, const std::string& folder,
                                                         bool recursive) {
    std::vector<std::string> paths;
    const fs::path root = Paths::streamingAssetsPath();
    if (!StaysInside(folder)) return paths;
    const fs::path start = root / folder;
    std::error_code ec;
    std::vector<fs::path> files;
    auto consider = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(start, ec), end; !ec && it != end; it.increment(ec)) {
            // Scenes are large and never data assets.
            if (it->is_directory(ec) && it->path().filename() == "scenes") it.disable_recursion_pending();
            consider(*it);
        }
    } else {
        for (fs::directory_iterator it(start, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // Named as authors write them, without ".json", so that both share one cache entry.
        std::string assetPath = AssetPathOf(fs::path(file).replace_extension(), root);
        if (DataAssetType(file, assetPath) == type) paths.push_back(std::move(assetPath));
    }
    return paths;
}

}  // namespace platform

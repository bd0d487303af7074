#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

// Loads each data asset once and shares it. Paths are relative to the assets folder and may leave
// out the extension ("material/path_mat" is "material/path_mat.json" when no file has the bare name).
class AssetDatabase {
public:
    // nullptr when the asset cannot be loaded; the reason is logged once.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);
    // The same, handing the reason to the caller instead of the log.
    template <class T>
    static std::shared_ptr<T> TryLoad(const std::string& path, std::string& error);
    // Every asset of type T in `folder` (its files, sorted by name; not its subfolders), e.g. the
    // surfaces in "Surfaces/". Files that are not data assets of that type are passed over.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);
    // Every data asset of type T anywhere in the assets folder (the item database).
    template <class T>
    static std::vector<std::shared_ptr<T>> FindAll();
    // Forgets every loaded asset (tests, or a change of assets folder).
    static void Clear();

    // The file an asset path names, or nullopt when there is none. Paths that climb out of the
    // assets folder ("..", absolute paths) name nothing.
    static std::optional<std::filesystem::path> Resolve(const std::string& path);
    static bool Exists(const std::string& path, std::string* error = nullptr);
    // Asset paths of the data-asset files ("type": T::kAssetType) in a folder, or anywhere.
    static std::vector<std::string> DataAssetsOfType(const std::string& type, const std::string& folder,
                                                     bool recursive);

private:
    using Key = std::pair<std::string, std::string>;  // asset type, path
    struct Loaded {
        std::shared_ptr<void> asset;
        std::string error;  // a failure is remembered too, so it is reported once
    };
    static std::map<Key, Loaded>& cache();
    template <class T>
    static std::shared_ptr<T> Fetch(const std::string& path, std::string& error, bool& fresh);
};

template <class T>
std::shared_ptr<T> AssetDatabase::Fetch(const std::string& path, std::string& error, bool& fresh) {
    const Key key{T::kAssetType, path};
    auto& loaded = cache();
    fresh = false;
    if (auto it = loaded.find(key); it != loaded.end()) {
        error = it->second.error;
        return std::static_pointer_cast<T>(it->second.asset);
    }
    fresh = true;
    std::shared_ptr<T> asset = T::LoadAsset(path, error);
    if (!asset && error.empty()) error = "no reason given";
    loaded[key] = Loaded{asset, asset ? std::string() : error};
    return asset;
}

template <class T>
std::shared_ptr<T> AssetDatabase::Load(const std::string& path) {
    std::string error;
    bool fresh = false;
    std::shared_ptr<T> asset = Fetch<T>(path, error, fresh);
    if (!asset && fresh)
        Log::Error(std::string(T::kAssetType) + " '" + path + "' could not be loaded: " + error);
    return asset;
}

template <class T>
std::shared_ptr<T> AssetDatabase::TryLoad(const std::string& path, std::string& error) {
    bool fresh = false;
    return Fetch<T>(path, error, fresh);
}

template <class T>
std::vector<std::shared_ptr<T>> AssetDatabase::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& path : DataAssetsOfType(T::kAssetType, folder, false))
        if (std::shared_ptr<T> asset = Load<T>(path)) assets.push_back(std::move(asset));
    return assets;
}

template <class T>
std::vector<std::shared_ptr<T>> AssetDatabase::FindAll() {
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& path : DataAssetsOfType(T::kAssetType, "", true))
        if (std::shared_ptr<T> asset = Load<T>(path)) assets.push_back(std::move(asset));
    return assets;
}

}  // namespace platform

#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

// Loads each data asset once and shares it. Paths are relative to the assets folder.
class AssetDatabase {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);
    // Forgets every loaded asset (tests, or a change of assets folder).
    static void Clear();

private:
    using Key = std::pair<std::string, std::string>;  // asset type, path
    static std::map<Key, std::shared_ptr<void>>& cache();
};

template <class T>
std::shared_ptr<T> AssetDatabase::Load(const std::string& path) {
    const Key key{T::kAssetType, path};
    auto& loaded = cache();
    if (auto it = loaded.find(key); it != loaded.end()) return std::static_pointer_cast<T>(it->second);
    std::string error;
    std::shared_ptr<T> asset = T::LoadAsset(path, error);
    if (!asset) Log::Error(std::string(T::kAssetType) + " '" + path + "' could not be loaded: " + error);
    loaded[key] = asset;  // a failure is remembered too, so it is reported once
    return asset;
}

}  // namespace platform

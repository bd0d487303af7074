#pragma once
// A prefab: an object tree in a file below the assets folder ("prefabs/Door" is
// assets/prefabs/Door.json), read once and shared. Scenes and prefabs nest instances of it; code
// instantiates it through an Asset<Prefab> field.
#include <memory>
#include <string>

#include "platform/data/Json.h"

namespace platform {

class GameObject;

class Prefab {
public:
    static constexpr const char* kAssetType = "Prefab";
    static std::shared_ptr<Prefab> LoadAsset(const std::string& path, std::string& error);

    Prefab(std::string path, std::string file, Json document);
    ~Prefab();

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }  // for messages, "prefabs/Door.json"
    const Json& root() const { return *root_; }        // the root object's record

    // Builds a new instance under `parent` (a root of the active scene for nullptr), awake once
    // complete. nullptr, with the reason logged, when the prefab's content is broken.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string path_;
    std::string file_;
    std::unique_ptr<Json> root_;
};

}  // namespace platform

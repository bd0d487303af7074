/*
 * Loads a prefab's JSON once and keeps it as the shared template that SceneReader builds instances
 * from; loading checks only that the top level is an object.
 */
#include "platform/data/Prefab.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneReader.h"

namespace platform {

std::shared_ptr<Prefab> Prefab::LoadAsset(const std::string& path, std::string& error) {
    Json document;
    std::string file;
    if (!JsonFile::ReadAsset(path, document, file, error)) return nullptr;
    if (!document.is_object()) {
        error = file + ": at /: a prefab file holds one object record {\"name\": ..., \"components\": [...]}";
        return nullptr;
    }
    return std::make_shared<Prefab>(path, std::move(file), std::move(document));
}

Prefab::Prefab(std::string path, std::string file, Json document)
    : path_(std::move(path)), file_(std::move(file)), root_(std::make_unique<Json>(std::move(document))) {}

// Defined here because the unique_ptr needs the complete Json type to delete it, and this is where
// the JSON library is included.
Prefab::~Prefab() = default;

GameObject* Prefab::Instantiate(GameObject* parent) const {
    std::string error;
    GameObject* instance = SceneReader::Instantiate(*this, parent, error);
    if (!instance) Log::Error(error);
    return instance;
}

}  // namespace platform

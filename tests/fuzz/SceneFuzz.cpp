// libFuzzer target: any bytes as a scene or prefab file, read with every component type of the
// game registered and the game's assets folder for the prefabs it names. Reading must never
// crash; what it builds stays held (nothing wakes) and is unloaded again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneReader.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetLevel(platform::Log::Level::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::Engine engine;
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::Json document;
    std::string error;
    if (!platform::JsonFile::Parse(text, "scenes/Fuzz.json", document, error)) return 0;
    // A prefab is one object; a scene lists its objects.
    if (document.is_object() && !document.contains("objects"))
        document = platform::Json{{"objects", platform::Json::array({std::move(document)})}};
    platform::Scene& scene = engine.CreateScene("Fuzz");
    std::vector<platform::GameObject*> roots;
    platform::SceneReader::Read(document, "scenes/Fuzz.json", scene, roots, error);
    engine.UnloadScene(scene);
    return 0;
}

// libFuzzer target: any bytes as a glTF model (.gltf text, or .glb when they start with its magic),
// loaded as the game loads models. Loading must never crash, read out of bounds or take long.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Model.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("hm-fuzz-gltf-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetLevel(platform::Log::Level::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool binary = bytes.compare(0, 4, "glTF") == 0;
    const std::filesystem::path file = Folder() / (binary ? "model.glb" : "model.gltf");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::string error;
    platform::Model::LoadFile(file.string(), error);
    return 0;
}

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// PNG files of rendered frames.
class Screenshot {
public:
    // `rgba` rows run bottom-up, as GL reads them; the file is written top-down. Writes beside the
    // target and renames, so a failed run leaves no half-written picture.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string& error);
};

}  // namespace platform

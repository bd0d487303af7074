// libFuzzer target: any bytes as a save file. Reading must never crash, and whatever it accepts
// must write out within the limit and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/loot/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto list = SaveFile::FromText(text, reason);
    if (!list) return 0;
    const std::string written = SaveFile::ToText(*list);
    if (written.size() > SaveFile::kMaxFileBytes) std::abort();
    const auto again = SaveFile::FromText(written, reason);
    if (!again || SaveFile::ToText(*again) != written) std::abort();
    return 0;
}

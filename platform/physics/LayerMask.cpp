/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks. Lookups
 * and renames share that table, so SetLayerName affects later lookups but not masks already built.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Log.h"

namespace platform {

namespace {
std::array<std::string, LayerMask::kLayerCount>& names() {
    static std::array<std::string, LayerMask::kLayerCount> table{"Default", "TransparentFX", "Ignore Raycast",
                                                                 "",        "Water",         "UI"};
    return table;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int bits = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        // "Default" and "Water" are layers 0 and 4, giving 1 | 16 = 17.
        if (layer >= 0) bits |= 1 << layer;
    }
    return LayerMask(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("Layer " + std::to_string(layer) + " is out of range 0-31");
        return;
    }
    names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace platform

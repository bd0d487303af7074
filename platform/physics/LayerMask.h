#pragma once
// Thirty-two layers, named in a project-wide table, and masks of them for queries and rules. An
// object's layer is GameObject::layer(); a collider is on the layer of its object.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/data/FieldVisitor.h"

namespace platform {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kNothing = 0;
    static constexpr int kEverything = -1;  // all 32 bits
    static constexpr int kIgnoreRaycastLayer = 2;
    // Queries without a mask skip the "Ignore Raycast" layer.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    int value = kNothing;  // bit i set: layer i is in the mask

    LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    operator int() const { return value; }
    bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }

    // The layer's index by name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed one.
    static std::string LayerToName(int layer);
    // A mask of the named layers; unknown names are skipped.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Names a layer project-wide (layers 0-7 come named: Default, TransparentFX, Ignore Raycast,
    // layer 3 unnamed, Water, UI).
    static void SetLayerName(int layer, std::string name);

    void Reflect(FieldVisitor& v) { Field(v, "value", value); }
};

}  // namespace platform

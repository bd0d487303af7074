#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

// How a surface is drawn: shader, colours, texture, blending and named properties. A data asset
// (assets/<path>.json, e.g. "material/path_mat"); copies are independent materials, so game code
// can make a variant ("_WithEffects") without touching the shared one.
//
//   {"shader": "Standard", "color": [1, 1, 1, 1], "texture": "textures/crate.png",
//    "tiling": [1, 1], "emission": [0, 0, 0], "mode": "Opaque", "cutoff": 0.5,
//    "smoothness": 0.2, "doubleSided": false, "floats": {"_FOV": 45}}
class Material {
public:
    static constexpr const char* kAssetType = "Material";
    enum class Shader { Standard, Unlit, Particle };
    enum class Mode { Opaque, Cutout, Transparent, Additive };

    static std::shared_ptr<Material> LoadAsset(const std::string& path, std::string& error);
    // Parses the JSON form; `source` names the file in errors.
    static std::shared_ptr<Material> FromJson(std::string_view text, const std::string& source,
                                              std::string& error);
    // Bright magenta, unlit: what a missing or broken material looks like.
    static const std::shared_ptr<Material>& Placeholder();
    static std::shared_ptr<Material> Create(Color color, Shader shader = Shader::Standard);

    std::string name;
    Shader shader = Shader::Standard;
    Mode mode = Mode::Opaque;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};        // added after lighting
    std::shared_ptr<Texture> texture;  // none: white
    Vector2 tiling{1, 1};
    Vector2 offset{0, 0};
    float cutoff = 0.5f;      // alpha below it is cut out (Cutout)
    float smoothness = 0.2f;  // 0 matte .. 1 glossy
    bool doubleSided = false;

    // Named properties that game code sets and reads ("_FOV", "_Color", ...). "_FOV" > 0 draws the
    // surface with that vertical field of view (held equipment keeps its own lens).
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);

    float fieldOfView() const { return fov_; }
    bool transparent() const { return mode == Mode::Transparent || mode == Mode::Additive; }
    // Unique per material object: draws are sorted and batched by it.
    uint32_t id() const { return id_.value; }

private:
    // A fresh number for every material, copies included; assignment keeps the target's own.
    struct Identity {
        Identity();
        Identity(const Identity&) : Identity() {}
        Identity& operator=(const Identity&) { return *this; }
        uint32_t value;
    };

    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    float fov_ = 0;
    Identity id_;
};

}  // namespace platform

/*
 * Builds materials from JSON text or from a colour and a shader, and stores the named properties
 * set on them at run time. LoadAsset turns a path into a file and hands its text to FromJson,
 * which gives either a complete material or null with the reason in `error`. Well-known property
 * names map to plain fields, while other floats and colours go into small lists searched from the
 * front. Each material also takes a number from a shared counter as its id.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"

namespace platform {

namespace {

// The counter is a plain integer, so the numbers stay unique only while materials are made and
// copied on one thread at a time.
uint32_t NextMaterialId() {
    static uint32_t next = 1;
    return next++;
}

// The three readers share one contract: a missing key succeeds and leaves `out` at its default,
// while a value of the wrong form fails, leaves `out` alone and puts a message naming the key in
// `error`.
bool ReadColor(const nlohmann::json& json, const char* key, Color& out, std::string& error) {
    if (!json.contains(key)) return true;
    const auto& value = json[key];
    if (!value.is_array() || value.size() < 3 || value.size() > 4 ||
        !std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); })) {
        error = std::string("\"") + key + "\" must be an array of 3 or 4 numbers";
        return false;
    }
    // Three numbers mean an opaque colour: [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
           value.size() == 4 ? value[3].get<float>() : 1.f};
    return true;
}

bool ReadVector2(const nlohmann::json& json, const char* key, Vector2& out, std::string& error) {
    if (!json.contains(key)) return true;
    const auto& value = json[key];
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        error = std::string("\"") + key + "\" must be an array of 2 numbers";
        return false;
    }
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

// The position of a name in the table becomes the enum value, so the tables must keep the order of
// the enumerators: "Particle" at index 2 gives Shader::Particle.
template <class E, size_t N>
bool ReadEnum(const nlohmann::json& json, const char* key, const char* const (&names)[N], E& out,
              std::string& error) {
    if (!json.contains(key)) return true;
    if (json[key].is_string()) {
        const std::string text = json[key].get<std::string>();
        for (size_t i = 0; i < N; ++i) {
            if (text == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
        }
    }
    // Reached for a value that is not a string as well as for an unknown name; both messages list
    // the accepted names.
    error = std::string("\"") + key + "\" must be one of";
    for (const char* name : names) error += std::string(" ") + name;
    return false;
}

}  // namespace

// The copy constructor delegates to this one, which is how a copied material gets its own number.
Material::Identity::Identity() : value(NextMaterialId()) {}

std::shared_ptr<Material> Material::Create(Color color, Shader shader) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->shader = shader;
    return material;
}

const std::shared_ptr<Material>& Material::Placeholder() {
    // Made on the first call and then shared by all callers, so a change made through the pointer
    // shows wherever the placeholder is used.
    static const std::shared_ptr<Material> magenta = [] {
        auto material = Create({1, 0, 1, 1}, Shader::Unlit);
        material->name = "placeholder";
        return material;
    }();
    return magenta;
}

std::shared_ptr<Material> Material::LoadAsset(const std::string& path, std::string& error) {
    const std::optional<std::filesystem::path> inside = Paths::AssetFile(path, &error);
    if (!inside) return nullptr;
    std::filesystem::path file = *inside;
    // The extension is appended, not replaced: "path_mat" becomes "path_mat.json" and "a.mat"
    // becomes "a.mat.json".
    if (file.extension() != ".json") file += ".json";
    const auto text = Files::ReadAllText(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return nullptr;
    }
    auto material = FromJson(*text, file.string(), error);
    // FromJson leaves the name empty; the asset path as it was asked for goes in here, without the
    // added extension.
    if (material) material->name = path;
    return material;
}

std::shared_ptr<Material> Material::FromJson(std::string_view text, const std::string& source,
                                             std::string& error) {
    static const char* const kShaders[] = {"Standard", "Unlit", "Particle"};
    static const char* const kModes[] = {"Opaque", "Cutout", "Transparent", "Additive"};
    // The nesting check runs on the raw text, so text that is too deep is turned away before the
    // parser builds anything from it.
    if (std::string deep; !JsonDepth::Within(text, deep)) {
        error = source + ": " + deep;
        return nullptr;
    }
    // With exceptions switched off, malformed text gives a discarded value. That is not an object
    // either, so it ends in the same error as a valid array or number.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = source + ": not a JSON object";
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    std::string problem;
    // The chain stops at the first bad key, so `problem` describes that one and the later keys are
    // not read.
    bool ok = ReadEnum(json, "shader", kShaders, material->shader, problem) &&
              ReadEnum(json, "mode", kModes, material->mode, problem) &&
              ReadColor(json, "color", material->color, problem) &&
              ReadColor(json, "emission", material->emission, problem) &&
              ReadVector2(json, "tiling", material->tiling, problem) &&
              ReadVector2(json, "offset", material->offset, problem);
    // value() throws when a present key holds another type, so these two are checked before they
    // are read below. Testing `ok` first keeps an earlier message from being overwritten.
    for (const char* key : {"cutoff", "smoothness"}) {
        if (ok && json.contains(key) && !json[key].is_number()) {
            problem = std::string("\"") + key + "\" must be a number";
            ok = false;
        }
    }
    if (!ok) {
        error = source + ": " + problem;
        return nullptr;
    }
    // The field's own default is the fallback, so a file without "cutoff" keeps 0.5.
    material->cutoff = json.value("cutoff", material->cutoff);
    material->smoothness = json.value("smoothness", material->smoothness);
    material->doubleSided = json.value("doubleSided", false);
    if (json.contains("floats") && json["floats"].is_object()) {
        // Going through SetFloat lets "_FOV" reach fieldOfView(). It also means that "_Cutoff" in
        // this block overrides the "cutoff" key read above. Entries that are not numbers are
        // skipped.
        for (const auto& [key, value] : json["floats"].items())
            if (value.is_number()) material->SetFloat(key, value.get<float>());
    }
    if (json.contains("texture") && json["texture"].is_string()) {
        // A missing texture keeps the material and shows the checker where the image should be.
        material->texture = AssetDatabase::Load<Texture>(json["texture"].get<std::string>());
        if (!material->texture) material->texture = Texture::Placeholder();
    }
    return material;
}

// A known name is written twice, to its field and to the list: SetFloat("_FOV", 45) makes both
// fieldOfView() and GetFloat("_FOV") return 45.
void Material::SetFloat(std::string_view property, float value) {
    if (property == "_Cutoff") cutoff = value;
    if (property == "_Glossiness" || property == "_Smoothness") smoothness = value;
    if (property == "_FOV") fov_ = value;
    for (auto& [key, stored] : floats_) {
        if (key == property) {
            stored = value;
            return;
        }
    }
    floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    // The list comes first, so a name once set through SetFloat returns its stored value; the
    // fields answer for names that were not.
    for (const auto& [key, stored] : floats_)
        if (key == property) return stored;
    if (property == "_Cutoff") return cutoff;
    if (property == "_Glossiness" || property == "_Smoothness") return smoothness;
    // Zero also stands for an unknown name; HasProperty tells that apart from a stored zero.
    return 0;
}

bool Material::HasProperty(std::string_view property) const {
    for (const auto& entry : floats_)
        if (entry.first == property) return true;
    for (const auto& entry : colors_)
        if (entry.first == property) return true;
    // These built-in names count as present even when nothing has set them.
    return property == "_Color" || property == "_EmissionColor" || property == "_MainTex" ||
           property == "_Cutoff" || property == "_Glossiness";
}

// Unlike the floats, the two built-in colours live in their fields alone, so GetColor sees direct
// writes to `color` and `emission`.
void Material::SetColor(std::string_view property, Color value) {
    if (property == "_Color") {
        color = value;
        return;
    }
    if (property == "_EmissionColor") {
        emission = value;
        return;
    }
    for (auto& [key, stored] : colors_) {
        if (key == property) {
            stored = value;
            return;
        }
    }
    colors_.emplace_back(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emission;
    for (const auto& [key, stored] : colors_)
        if (key == property) return stored;
    return {};
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    // Other property names are ignored. A null value removes the texture.
    if (property == "_MainTex") texture = std::move(value);
}

}  // namespace platform

/*
 * Loads a glTF file in three stages, each of which can stop the load with a reason in `error`. The
 * raw JSON is checked first, for nesting, value count, list sizes, URIs and image views, because
 * tinygltf allocates and decodes images while it parses. tinygltf then reads the bytes through
 * callbacks that confine file access to the model's folder and measure images before decoding. The
 * finished model is checked last, buffer views before accessors and accessors before meshes, since
 * later checks index and sum what earlier ones have proved.
 */
#include "platform/render/GltfValidator.h"

#include <tiny_gltf.h>

#include <stb_image.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Paths.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using tinygltf::Model;

// Builds the subject of an error message: "node 3 ('Arm')", or just "node 3" when the name is
// empty.
std::string Named(const char* kind, size_t index, const std::string& name) {
    std::string text = std::string(kind) + " " + std::to_string(index);
    if (!name.empty()) text += " ('" + name + "')";
    return text;
}

// Returns false so that a check can set its reason and fail in one return statement; `text`
// replaces whatever `error` held.
bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

template <class List>
bool Holds(const List& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// `index` must name an element of `list`; -1 is allowed where the reference is optional.
template <class List>
bool Reference(const List& list, int index, bool optional, const std::string& who, const char* what,
               std::string& error) {
    // Only -1 passes as an absent reference: -2 or an index past the end fails even where the
    // reference is optional.
    if (Holds(list, index) || (optional && index == -1)) return true;
    return Fail(error, who + ": its " + what + " " + std::to_string(index) + " does not exist");
}

// True when [offset, offset + length) lies inside [0, size), without overflowing.
bool RangeInside(size_t offset, size_t length, size_t size) {
    // The length is compared first so that size - length cannot wrap. With size 100 and length 40,
    // offset 60 passes and 61 fails; a zero length at offset 100 passes too.
    return length <= size && offset <= size - length;
}

// ---- Before tinygltf reads the file -------------------------------------------------------

// The JSON part of a .glb (its first chunk), or the whole text of a .gltf.
std::string_view JsonPart(const std::string& bytes) {
    // A .glb has a 12-byte header, then the first chunk's 4-byte length and 4-byte type, so its
    // JSON starts at byte 20. The returned view points into `bytes`, which must outlive it.
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0) return bytes;
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    // The size is at least 20 here, so the subtraction cannot wrap. A chunk that claims more than
    // the file has left gives an empty view, not one past the end.
    if (length > bytes.size() - 20) return {};
    return std::string_view(bytes).substr(20, length);
}

// Decodes one level of escapes so that the folder check sees hidden dots and slashes:
// "%2e%2e%2fa.bin" becomes "../a.bin". A '%' without two hex digits after it is kept, and '+'
// becomes a space.
std::string PercentDecoded(const std::string& uri) {
    std::string text;
    for (size_t i = 0; i < uri.size(); ++i) {
        // Both digits must exist before they are read: in "a%4" the '%' is at 1 and the size is 3,
        // so 3 < 3 fails and the '%' is copied.
        if (uri[i] == '%' && i + 2 < uri.size() && std::isxdigit(static_cast<unsigned char>(uri[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(uri[i + 2]))) {
            // Cannot throw, since both characters have just been tested as hex digits.
            text += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += uri[i] == '+' ? ' ' : uri[i];
        }
    }
    return text;
}

// Buffer and image URIs: embedded data, or a file inside the model's own folder.
bool CheckUris(const nlohmann::json& document, const char* list, const char* kind, std::string& error) {
    const auto found = document.find(list);
    if (found == document.end() || !found->is_array()) return true;
    for (size_t i = 0; i < found->size(); ++i) {
        const nlohmann::json& entry = (*found)[i];
        // Entries without a URI are legal: a buffer may be the binary chunk of a .glb, and an
        // image may sit in a buffer view.
        if (!entry.is_object() || !entry.contains("uri") || !entry["uri"].is_string()) continue;
        const std::string uri = entry["uri"].get<std::string>();
        if (uri.starts_with("data:")) continue;
        std::string refusal;
        // The model's folder is not known here, so the path is judged relative to "."; Inside
        // repeats the check against the real folder when tinygltf asks for the file.
        if (!Paths::FileInside(".", PercentDecoded(uri), &refusal))
            return Fail(error, std::string(kind) + " " + std::to_string(i) + ": its URI " + refusal);
    }
    return true;
}

size_t CountOf(const nlohmann::json& document, const char* list) {
    const auto found = document.find(list);
    // A list that is missing or is not an array counts as 0, so it passes the limits.
    return found != document.end() && found->is_array() ? found->size() : 0;
}

// An image held in a buffer view is decoded by tinygltf as it reads the file: its view must lie
// inside its buffer before that. Buffers declare their length; tinygltf holds them to it.
bool CheckImageViews(const nlohmann::json& document, std::string& error) {
    if (!document.contains("images") || !document["images"].is_array()) return true;
    // A missing list becomes an empty array, so that any index into it is refused below as not
    // existing.
    const nlohmann::json views = document.value("bufferViews", nlohmann::json::array());
    const nlohmann::json buffers = document.value("buffers", nlohmann::json::array());
    // A missing key reads as 0, which is the glTF default for a byte offset. A value that is
    // negative, fractional or not a number gives nullopt, which fails the check below.
    const auto number = [](const nlohmann::json& object, const char* key) -> std::optional<size_t> {
        if (!object.is_object() || !object.contains(key)) return size_t{0};
        const nlohmann::json& value = object[key];
        if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<int64_t>() >= 0))
            return std::nullopt;
        return value.get<size_t>();
    };
    for (size_t i = 0; i < document["images"].size(); ++i) {
        const nlohmann::json& image = document["images"][i];
        if (!image.is_object() || !image.contains("bufferView")) continue;
        const std::string who = "image " + std::to_string(i);
        const nlohmann::json& index = image["bufferView"];
        // The sign is tested before the cast to size_t. An unsigned value too large for int64_t
        // turns negative in the conversion and is refused here as well.
        if (!index.is_number_integer() || index.get<int64_t>() < 0 ||
            static_cast<size_t>(index.get<int64_t>()) >= views.size())
            return Fail(error, who + ": its buffer view does not exist");
        const nlohmann::json& view = views[index.get<size_t>()];
        // A view that is not an object gives null and one without a buffer gives -1; both fail the
        // next test.
        const nlohmann::json buffer =
            view.is_object() ? view.value("buffer", nlohmann::json(-1)) : nlohmann::json();
        if (!buffer.is_number_integer() || buffer.get<int64_t>() < 0 ||
            static_cast<size_t>(buffer.get<int64_t>()) >= buffers.size())
            return Fail(error, who + ": the buffer of its view does not exist");
        const auto offset = number(view, "byteOffset");
        const auto length = number(view, "byteLength");
        const auto size = number(buffers[buffer.get<size_t>()], "byteLength");
        // In a buffer of 1000 bytes, a view of 200 bytes at offset 900 is refused, because 900 >
        // 1000 - 200.
        if (!offset || !length || !size || !RangeInside(*offset, *length, *size))
            return Fail(error, who + ": its buffer view lies outside its buffer");
    }
    return true;
}

// Lists, objects and list elements outside strings: what a parser's tree will hold, roughly.
size_t CountValues(std::string_view json) {
    size_t count = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string early.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' || c == '[' || c == '{') {
            // A list of n elements adds n, one for its bracket and n - 1 for its commas: [1,2,3]
            // counts 3. Separators between object members count as well.
            ++count;
        }
    }
    return count;
}

bool CheckBeforeReading(std::string_view json, std::string& error) {
    // Nesting and value count are measured on the raw text, before the parser below builds a tree
    // in memory from it.
    if (!JsonDepth::Within(json, error, GltfValidator::kMaxJsonDepth)) return false;
    if (CountValues(json) > GltfValidator::kMaxJsonValues)
        return Fail(error,
                    "the JSON holds more than " + std::to_string(GltfValidator::kMaxJsonValues) + " values");
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so takes the early return.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) return true;  // tinygltf says what is wrong with it
    if (CountOf(document, "nodes") > GltfValidator::kMaxNodes)
        return Fail(error, "more than " + std::to_string(GltfValidator::kMaxNodes) + " nodes");
    if (CountOf(document, "meshes") > GltfValidator::kMaxMeshes)
        return Fail(error, "more than " + std::to_string(GltfValidator::kMaxMeshes) + " meshes");
    if (CountOf(document, "images") > GltfValidator::kMaxImages)
        return Fail(error, "more than " + std::to_string(GltfValidator::kMaxImages) + " images");
    return CheckUris(document, "buffers", "buffer", error) && CheckUris(document, "images", "image", error) &&
           CheckImageViews(document, error);
}

// ---- tinygltf's callbacks -----------------------------------------------------------------

// External files are read only from inside the model's folder, and with no expansion of "~" or
// variables; the URIs were checked already, this keeps tinygltf itself to the same rule.
struct FolderGuard {
    fs::path folder;
};

bool Inside(const std::string& file, void* user) {
    const fs::path& folder = static_cast<FolderGuard*>(user)->folder;
    // Purely lexical, so it also works for files that do not exist. With folder /m/a,
    // "/m/a/t/b.png" gives "t/b.png", while "/m/a/../c.png" is normalised first and gives
    // "../c.png". Paths with no relative form give an empty result, which is refused.
    const fs::path relative = fs::path(file).lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && Paths::FileInside(folder, relative.generic_string()).has_value();
}

// A file outside the folder is reported as missing, whether or not it exists.
bool FileExists(const std::string& file, void* user) {
    return Inside(file, user) && Files::Exists(file);
}

std::string ExpandNothing(const std::string& file, void*) {
    return file;
}

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    // Stays empty when the file is outside the folder, too large or unreadable, so all these cases
    // end in the same message.
    std::optional<std::string> bytes;
    std::error_code failure;
    // The error_code overload does not throw; a file that cannot be measured is refused through
    // `failure`.
    const auto size = fs::file_size(file, failure);
    if (Inside(file, user) && !failure && size <= GltfValidator::kMaxFileBytes)
        bytes = Files::ReadAllText(file);
    if (!bytes) {
        if (err) *err += "cannot read '" + file + "'\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written\n";
    return false;
}

// Measures the image before decoding it, so that a small file claiming a huge size is refused.
bool LoadImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
    int width = 0, height = 0, channels = 0;
    const auto refuse = [&](const std::string& why) {
        if (err) *err += "image " + std::to_string(index) + ": " + why + "\n";
        return false;
    };
    // Reads the dimensions from the image's header without allocating its pixels.
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels))
        return refuse(std::string("not a readable image: ") +
                      (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    // A side of exactly 8192 is allowed, so the largest image decodes to 8192 * 8192 * 4 bytes,
    // which is 256 MB.
    if (width <= 0 || height <= 0 || width > GltfValidator::kMaxTextureSide ||
        height > GltfValidator::kMaxTextureSide)
        return refuse(std::to_string(width) + "x" + std::to_string(height) + " pixels is larger than " +
                      std::to_string(GltfValidator::kMaxTextureSide) + " on a side");
    // This is a library-wide setting in stb_image, so it is set before each decode in case other
    // code has changed it.
    stbi_set_flip_vertically_on_load(0);  // glTF rows run top-down; the converter flips them
    // The final 4 forces RGBA output. `channels` still receives the file's own count, which is why
    // `component` is set to 4 and not to `channels`.
    stbi_uc* pixels = stbi_load_from_memory(bytes, size, &width, &height, &channels, 4);
    if (!pixels) return refuse(stbi_failure_reason() ? stbi_failure_reason() : "cannot be decoded");
    image->width = width;
    image->height = height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // The cast makes the product size_t from the first factor on. The pixels are copied, so stb's
    // buffer can be freed right after.
    image->image.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

// ---- After tinygltf read the file ----------------------------------------------------------

bool CheckBufferViews(const Model& gltf, std::string& error) {
    for (size_t i = 0; i < gltf.bufferViews.size(); ++i) {
        const tinygltf::BufferView& view = gltf.bufferViews[i];
        const std::string who = Named("buffer view", i, view.name);
        // The buffer is not optional, because the next line indexes with it.
        if (!Reference(gltf.buffers, view.buffer, false, who, "buffer", error)) return false;
        // The bytes actually loaded, unlike CheckImageViews, which has only the declared length to
        // go by.
        const size_t size = gltf.buffers[view.buffer].data.size();
        if (!RangeInside(view.byteOffset, view.byteLength, size))
            return Fail(error, who + ": its bytes " + std::to_string(view.byteOffset) + " to " +
                                   std::to_string(view.byteOffset + view.byteLength) +
                                   " lie outside buffer " + std::to_string(view.buffer) + " of " +
                                   std::to_string(size) + " bytes");
        // Zero means tightly packed, and CheckAccessor then uses the element size as the stride.
        if (view.byteStride != 0 && (view.byteStride < 4 || view.byteStride > 252))
            return Fail(error, who + ": its byte stride " + std::to_string(view.byteStride) +
                                   " is not between 4 and 252");
    }
    return true;
}

// `count` elements of `elementSize` bytes, `stride` apart, from `offset` of view `viewIndex`.
bool ElementsInside(const Model& gltf, int viewIndex, size_t offset, size_t count, size_t elementSize,
                    size_t stride, const std::string& who, std::string& error) {
    if (!Reference(gltf.bufferViews, viewIndex, false, who, "buffer view", error)) return false;
    // Without elements no bytes are needed, and count - 1 below would wrap. The view itself must
    // still exist.
    if (count == 0) return true;
    const size_t length = gltf.bufferViews[viewIndex].byteLength;
    // The last element ends at offset + (count - 1) * stride + elementSize.
    const bool fits = stride == 0 || count - 1 <= (SIZE_MAX - elementSize) / stride;
    // The last element needs only its own bytes, not a full stride: 10 elements of 12 bytes at
    // stride 16 span 9 * 16 + 12 = 156 bytes, so from offset 8 the view must have at least 164. If
    // the sum would overflow, `fits` is false and the elements are refused without a range test.
    const size_t span = fits ? (count - 1) * stride + elementSize : SIZE_MAX;
    if (fits && RangeInside(offset, span, length)) return true;
    return Fail(error, who + ": its " + std::to_string(count) + " elements run past the end of buffer view " +
                           std::to_string(viewIndex) + " (" + std::to_string(length) + " bytes)");
}

bool CheckSparse(const Model& gltf, const tinygltf::Accessor& accessor, size_t elementSize,
                 const std::string& who, std::string& error) {
    const auto& sparse = accessor.sparse;
    if (!sparse.isSparse) return true;
    // Sparse entries replace elements of the accessor, so there can be as many as it has but no
    // more.
    if (sparse.count < 0 || static_cast<size_t>(sparse.count) > accessor.count)
        return Fail(error, who + ": its sparse count is out of range");
    const int indexSize = tinygltf::GetComponentSizeInBytes(sparse.indices.componentType);
    // An unknown component type gives a size that is not positive. Float has a valid size of 4, so
    // it must be ruled out by name.
    if (indexSize <= 0 || sparse.indices.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
        return Fail(error, who + ": its sparse indices have no integer component type");
    // Tested before the offsets are passed on as size_t, where a negative one would become huge.
    if (sparse.indices.byteOffset < 0 || sparse.values.byteOffset < 0)
        return Fail(error, who + ": its sparse offsets are negative");
    const auto count = static_cast<size_t>(sparse.count);
    // Sparse data is tightly packed, so each stride equals its element size. The replacement
    // values have the same element size as the accessor itself.
    return ElementsInside(gltf, sparse.indices.bufferView, sparse.indices.byteOffset, count, indexSize,
                          indexSize, who + " (sparse indices)", error) &&
           ElementsInside(gltf, sparse.values.bufferView, sparse.values.byteOffset, count, elementSize,
                          elementSize, who + " (sparse values)", error);
}

bool CheckMeshes(const Model& gltf, std::string& error) {
    // Running totals over all meshes, not per mesh. An accessor shared by several primitives
    // counts once for each of them.
    size_t primitives = 0, vertices = 0, indices = 0;
    for (size_t m = 0; m < gltf.meshes.size(); ++m) {
        const tinygltf::Mesh& mesh = gltf.meshes[m];
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tinygltf::Primitive& primitive = mesh.primitives[p];
            const std::string who = Named("mesh", m, mesh.name) + ", primitive " + std::to_string(p);
            if (++primitives > GltfValidator::kMaxPrimitives)
                return Fail(error,
                            "more than " + std::to_string(GltfValidator::kMaxPrimitives) + " primitives");
            for (const auto& [name, accessor] : primitive.attributes) {
                if (!Reference(gltf.accessors, accessor, false, who + ", attribute " + name, "accessor",
                               error))
                    return false;
                // Ten primitives sharing a POSITION accessor of 500 elements add 5000.
                // CheckAccessor has already bounded each count and the totals are tested after
                // every primitive, so the sums cannot wrap.
                if (name == "POSITION") vertices += gltf.accessors[accessor].count;
            }
            // -1 marks a primitive drawn without indices; the block below is then skipped.
            if (!Reference(gltf.accessors, primitive.indices, true, who, "index accessor", error))
                return false;
            if (!Reference(gltf.materials, primitive.material, true, who, "material", error)) return false;
            if (primitive.indices >= 0) {
                const tinygltf::Accessor& list = gltf.accessors[primitive.indices];
                const int type = list.componentType;
                // Leaves index widths of 1, 2 or 4 bytes as the only ones a reader has to handle.
                if (list.type != TINYGLTF_TYPE_SCALAR || (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                                          type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                                          type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
                    return Fail(error, who + ": index accessor " + std::to_string(primitive.indices) +
                                           " does not hold unsigned integer scalars");
                indices += list.count;
            }
            if (vertices > GltfValidator::kMaxVertices)
                return Fail(error, "more than " + std::to_string(GltfValidator::kMaxVertices) + " vertices");
            if (indices > GltfValidator::kMaxIndices)
                return Fail(error, "more than " + std::to_string(GltfValidator::kMaxIndices) + " indices");
        }
    }
    return true;
}

bool CheckMaterialsAndTextures(const Model& gltf, std::string& error) {
    for (size_t i = 0; i < gltf.textures.size(); ++i) {
        const std::string who = Named("texture", i, gltf.textures[i].name);
        if (!Reference(gltf.images, gltf.textures[i].source, true, who, "image", error) ||
            !Reference(gltf.samplers, gltf.textures[i].sampler, true, who, "sampler", error))
            return false;
    }
    for (size_t i = 0; i < gltf.materials.size(); ++i) {
        const tinygltf::Material& material = gltf.materials[i];
        const std::string who = Named("material", i, material.name);
        // A texture slot that the material does not use holds -1, so each of these references is
        // optional.
        for (const int texture :
             {material.pbrMetallicRoughness.baseColorTexture.index,
              material.pbrMetallicRoughness.metallicRoughnessTexture.index, material.normalTexture.index,
              material.occlusionTexture.index, material.emissiveTexture.index})
            if (!Reference(gltf.textures, texture, true, who, "texture", error)) return false;
    }
    return true;
}

bool CheckSkinsAndAnimations(const Model& gltf, std::string& error) {
    for (size_t i = 0; i < gltf.skins.size(); ++i) {
        const tinygltf::Skin& skin = gltf.skins[i];
        const std::string who = Named("skin", i, skin.name);
        if (!Reference(gltf.accessors, skin.inverseBindMatrices, true, who, "inverse bind accessor", error) ||
            !Reference(gltf.nodes, skin.skeleton, true, who, "skeleton node", error))
            return false;
        // Joints are not optional: -1 is refused here, unlike for the skeleton node above.
        for (const int joint : skin.joints)
            if (!Reference(gltf.nodes, joint, false, who, "joint node", error)) return false;
    }
    for (size_t i = 0; i < gltf.animations.size(); ++i) {
        const tinygltf::Animation& animation = gltf.animations[i];
        const std::string who = Named("animation", i, animation.name);
        for (const tinygltf::AnimationSampler& sampler : animation.samplers)
            if (!Reference(gltf.accessors, sampler.input, false, who, "input accessor", error) ||
                !Reference(gltf.accessors, sampler.output, false, who, "output accessor", error))
                return false;
        // A channel's sampler is an index into its own animation's samplers, not into the
        // document's texture samplers.
        for (const tinygltf::AnimationChannel& channel : animation.channels)
            if (!Reference(animation.samplers, channel.sampler, false, who, "sampler", error) ||
                !Reference(gltf.nodes, channel.target_node, true, who, "target node", error))
                return false;
    }
    return true;
}

// Nodes form a forest: a node has at most one parent and is not also a scene root, so that the
// tree from the roots is walked once per node however the file shares them.
bool CheckNodes(const Model& gltf, std::string& error) {
    // Holds the parent of each node, or -1 while none has been found. It must be complete before
    // the scenes are walked, because the root test relies on it.
    std::vector<int> parent(gltf.nodes.size(), -1);
    for (size_t i = 0; i < gltf.nodes.size(); ++i) {
        const tinygltf::Node& node = gltf.nodes[i];
        const std::string who = Named("node", i, node.name);
        if (!Reference(gltf.meshes, node.mesh, true, who, "mesh", error) ||
            !Reference(gltf.skins, node.skin, true, who, "skin", error) ||
            !Reference(gltf.cameras, node.camera, true, who, "camera", error))
            return false;
        for (const int child : node.children) {
            if (!Reference(gltf.nodes, child, false, who, "child", error)) return false;
            // The reference check above makes parent[child] a valid access. A second listing is
            // refused whether it comes from another node or from the same children list, and so is
            // a node that lists itself.
            if (parent[child] != -1 || child == static_cast<int>(i))
                return Fail(error,
                            Named("node", child, gltf.nodes[child].name) + " has more than one parent");
            parent[child] = static_cast<int>(i);
        }
    }
    if (!Reference(gltf.scenes, gltf.defaultScene, true, "the document", "default scene", error))
        return false;
    std::vector<bool> rooted(gltf.nodes.size(), false);
    for (size_t s = 0; s < gltf.scenes.size(); ++s) {
        std::vector<std::pair<int, int>> open;  // node, depth
        for (const int root : gltf.scenes[s].nodes) {
            const std::string who = Named("scene", s, gltf.scenes[s].name);
            if (!Reference(gltf.nodes, root, false, who, "root node", error)) return false;
            // If node 2 lists node 5 as a child, a scene naming 5 as a root is refused, since 5
            // would be reached twice.
            if (parent[root] != -1 || rooted[root])
                return Fail(error,
                            who + ": root node " + std::to_string(root) + " has a parent or is listed twice");
            rooted[root] = true;
            // Roots have depth 1, so a chain of 64 nodes is accepted and a 65th level is refused.
            open.emplace_back(root, 1);
        }
        // An explicit stack keeps a deep tree from using up the call stack. With one parent per
        // node and unique roots, a node is pushed at most once per scene, so the loop ends.
        while (!open.empty()) {
            const auto [index, depth] = open.back();
            open.pop_back();
            if (depth > GltfValidator::kMaxNodeDepth)
                return Fail(error, Named("node", index, gltf.nodes[index].name) + " lies more than " +
                                       std::to_string(GltfValidator::kMaxNodeDepth) + " levels deep");
            for (const int child : gltf.nodes[index].children) open.emplace_back(child, depth + 1);
        }
        std::fill(rooted.begin(), rooted.end(), false);  // scenes may share their nodes
    }
    return true;
}

}  // namespace

bool GltfValidator::CheckAccessor(const Model& gltf, int index, std::string& error) {
    if (!Holds(gltf.accessors, index))
        return Fail(error, "accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& accessor = gltf.accessors[index];
    const std::string who = Named("accessor", index, accessor.name);
    const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    // tinygltf returns -1 for a type it does not know; that must not reach the size_t
    // multiplication below.
    if (componentSize <= 0 || components <= 0)
        return Fail(error, who + ": its component type or type is unknown");
    // An accessor without a buffer view has no bytes that would limit its count, so the count
    // needs a bound of its own.
    if (accessor.count > kMaxAccessorElements)
        return Fail(error, who + ": more than " + std::to_string(kMaxAccessorElements) + " elements");
    // Three floats per element, for example, give 4 * 3 = 12 bytes.
    const size_t elementSize = static_cast<size_t>(componentSize) * components;
    // With no buffer view the elements start as zeros, so only the sparse parts have bytes to
    // check.
    if (accessor.bufferView == -1) return CheckSparse(gltf, accessor, elementSize, who, error);  // zeros
    if (!Reference(gltf.bufferViews, accessor.bufferView, false, who, "buffer view", error)) return false;
    const tinygltf::BufferView& view = gltf.bufferViews[accessor.bufferView];
    const size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    // Elements of 12 bytes at stride 8 would share 4 bytes with their neighbours, so they are
    // refused.
    if (stride < elementSize)
        return Fail(error, who + ": its elements of " + std::to_string(elementSize) +
                               " bytes overlap at stride " + std::to_string(stride));
    return ElementsInside(gltf, accessor.bufferView, accessor.byteOffset, accessor.count, elementSize, stride,
                          who, error) &&
           CheckSparse(gltf, accessor, elementSize, who, error);
}

bool GltfValidator::Validate(const Model& gltf, std::string& error) {
    // Repeated from the JSON stage, because Validate can also be called on a model that did not
    // come through Load.
    if (gltf.nodes.size() > kMaxNodes)
        return Fail(error, "more than " + std::to_string(kMaxNodes) + " nodes");
    if (gltf.meshes.size() > kMaxMeshes)
        return Fail(error, "more than " + std::to_string(kMaxMeshes) + " meshes");
    // Must come first: accessors are measured against the length of their view, which proves
    // nothing until the view is known to lie inside its buffer.
    if (!CheckBufferViews(gltf, error)) return false;
    // Every accessor is checked, even one that nothing refers to, so the checks below need only
    // test that an index exists.
    for (size_t i = 0; i < gltf.accessors.size(); ++i)
        if (!CheckAccessor(gltf, static_cast<int>(i), error)) return false;
    return CheckMeshes(gltf, error) && CheckMaterialsAndTextures(gltf, error) &&
           CheckSkinsAndAnimations(gltf, error) && CheckNodes(gltf, error);
}

bool GltfValidator::Load(const std::string& file, Model& gltf, std::string& error) {
    const auto refuse = [&](const std::string& why) { return Fail(error, file + ": " + why); };
    std::error_code failure;
    // Measured before reading, so that an oversized file is refused without being held in memory.
    const auto size = fs::file_size(file, failure);
    if (failure) return refuse("cannot be read (" + failure.message() + ")");
    if (size > kMaxFileBytes)
        return refuse("the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    const std::optional<std::string> bytes = Files::ReadAllText(file);
    if (!bytes) return refuse("cannot be read");
    std::string why;
    // The view from JsonPart points into `bytes`, which lives until Load returns.
    if (!CheckBeforeReading(JsonPart(*bytes), why)) return refuse(why);

    // The callbacks receive the address of `guard`, so it must outlive the load. The same folder
    // is given to tinygltf as its base, so the paths it builds can be compared with it lexically.
    FolderGuard guard{fs::absolute(fs::path(file), failure).parent_path()};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&FileExists, &ExpandNothing, &ReadWholeFile, &WriteNothing, &guard});
    loader.SetImageLoader(&LoadImage, nullptr);
    std::string err, warn;
    const std::string folder = guard.folder.string();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    // The size limit of 256 MB is far below what an unsigned int holds.
    const auto length = static_cast<unsigned int>(bytes->size());
    // A file shorter than four bytes compares unequal and is read as text.
    const bool binary = bytes->compare(0, 4, "glTF") == 0;
    const bool loaded = binary
                            ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, data, length, folder)
                            : loader.LoadASCIIFromString(&gltf, &err, &warn, bytes->data(), length, folder);
    if (!loaded) return refuse(err.empty() ? "not a glTF 2.0 file" : err);
    // `gltf` has already been filled when this fails, so callers must go by the return value and
    // not by its contents.
    if (!Validate(gltf, why)) return refuse(why);
    return true;
}

}  // namespace platform

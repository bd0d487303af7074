/*
 * Turns glTF accessors into flat vectors of floats or ints. Both readers first pass through Check,
 * which validates the chain from accessor to buffer view to buffer and fills a View with base
 * pointer, stride and count. The readers then walk elements by stride and components by size,
 * converting as they append. Nothing is read from a buffer before Check has succeeded, so the
 * loops carry no range tests of their own.
 */
#include "platform/anim/GltfAccessor.h"

#include <tiny_gltf.h>

#include <cstring>

namespace platform {

namespace {

// The bytes of element i of the accessor, once the whole range was checked.
struct View {
    const unsigned char* base = nullptr;
    // Bytes from the start of one element to the start of the next, which is more than the
    // element's size when attributes are interleaved.
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
};

// Gives the bytes of one component; 0 marks a type that is not known, which Check turns into an
// error.
size_t ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return 4;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return 1;
        default:
            return 0;
    }
}

// Tests each index before following it and fills `view` only on success. `components` must equal
// the count the accessor's type implies, so a caller asking for 3 never gets a 4-component
// element.
bool Check(const tinygltf::Model& gltf, int index, int components, View& view, std::string& error) {
    const std::string which = "accessor " + std::to_string(index);
    if (index < 0 || index >= static_cast<int>(gltf.accessors.size())) {
        error = which + " does not exist";
        return false;
    }
    const tinygltf::Accessor& accessor = gltf.accessors[index];
    if (accessor.sparse.isSparse) {
        error = which + " is sparse, which is not read";
        return false;
    }
    if (tinygltf::GetNumComponentsInType(accessor.type) != components) {
        error = which + " has " + std::to_string(tinygltf::GetNumComponentsInType(accessor.type)) +
                " components, not " + std::to_string(components);
        return false;
    }
    const size_t componentSize = ComponentSize(accessor.componentType);
    if (componentSize == 0) {
        error = which + " has an unknown component type";
        return false;
    }
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(gltf.bufferViews.size())) {
        error = which + " has no buffer view";
        return false;
    }
    const tinygltf::BufferView& bufferView = gltf.bufferViews[accessor.bufferView];
    if (bufferView.buffer < 0 || bufferView.buffer >= static_cast<int>(gltf.buffers.size())) {
        error = which + ": its buffer view names no buffer";
        return false;
    }
    const size_t bufferSize = gltf.buffers[bufferView.buffer].data.size();
    const size_t elementSize = componentSize * components;
    // A byteStride of 0 means tightly packed in glTF, so the element size takes its place. This
    // also keeps the division further down from dividing by zero.
    const size_t stride = bufferView.byteStride ? bufferView.byteStride : elementSize;
    // The offset is compared first, so the subtraction cannot wrap below zero; adding offset and
    // length instead could overflow.
    if (bufferView.byteOffset > bufferSize || bufferView.byteLength > bufferSize - bufferView.byteOffset) {
        error = which + ": its buffer view runs past the end of its buffer";
        return false;
    }
    if (stride < elementSize) {
        error = which + ": its stride is smaller than an element";
        return false;
    }
    const size_t count = accessor.count;
    if (count > 0) {
        // Overflow-safe: the last element must end inside the view.
        const size_t offset = accessor.byteOffset;
        // The last element needs its own size, not a full stride. With 12-byte elements, stride
        // 16, offset 0 and a view of 156 bytes, a count of 10 passes: 9 * 16 + 12 = 156. A count
        // of 11 fails at the division, since 10 > 156 / 16 = 9. That division comes first so the
        // multiplication after it cannot overflow.
        if (offset > bufferView.byteLength || count - 1 > (bufferView.byteLength - offset) / stride ||
            (count - 1) * stride + elementSize > bufferView.byteLength - offset) {
            error = which + " runs past the end of its buffer view";
            return false;
        }
    }
    view.base = gltf.buffers[bufferView.buffer].data.data() + bufferView.byteOffset + accessor.byteOffset;
    view.stride = stride;
    view.count = count;
    view.componentType = accessor.componentType;
    return true;
}

// Copies the bytes because the address may not be aligned for T, which a pointer cast would
// require.
template <class T>
T Read(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

}  // namespace

// Appends behind whatever `out` already holds, element by element with the components side by
// side. The component type is the same for the whole accessor, so an unsupported one is met at the
// first component, before a value is appended.
bool GltfAccessor::ReadFloats(const tinygltf::Model& gltf, int index, int components, std::vector<float>& out,
                              std::string& error) {
    View view;
    if (!Check(gltf, index, components, view, error)) return false;
    const size_t size = ComponentSize(view.componentType);
    out.reserve(out.size() + view.count * components);
    for (size_t i = 0; i < view.count; ++i) {
        const unsigned char* element = view.base + i * view.stride;
        for (int c = 0; c < components; ++c) {
            const unsigned char* at = element + c * size;
            switch (view.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    out.push_back(Read<float>(at));
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Maps 0..255 to 0..1, so 51 becomes 0.2 and 255 becomes exactly 1. Shorts do
                    // the same with 65535.
                    out.push_back(Read<uint8_t>(at) / 255.f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                    out.push_back(Read<uint16_t>(at) / 65535.f);
                    break;
                default:
                    error =
                        "accessor " + std::to_string(index) + " holds integers where numbers are expected";
                    return false;
            }
        }
    }
    return true;
}

// Same walk as ReadFloats, but the values stay whole: a byte of 51 is appended as 51. Both
// accepted types are unsigned and fit an int, so the results are never negative and callers need
// to test only the upper bound.
bool GltfAccessor::ReadIntegers(const tinygltf::Model& gltf, int index, int components, std::vector<int>& out,
                                std::string& error) {
    View view;
    if (!Check(gltf, index, components, view, error)) return false;
    const size_t size = ComponentSize(view.componentType);
    out.reserve(out.size() + view.count * components);
    for (size_t i = 0; i < view.count; ++i) {
        const unsigned char* element = view.base + i * view.stride;
        for (int c = 0; c < components; ++c) {
            const unsigned char* at = element + c * size;
            if (view.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
                out.push_back(Read<uint8_t>(at));
            else if (view.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
                out.push_back(Read<uint16_t>(at));
            else {
                error = "accessor " + std::to_string(index) + " does not hold unsigned bytes or shorts";
                return false;
            }
        }
    }
    return true;
}

}  // namespace platform

#pragma once
// Copies the declared fields of one component onto another of the same type, sending references
// through a remap (cloning points references inside the cloned subtree at the clones).
#include <vector>

#include "platform/data/FieldVisitor.h"

namespace platform {

class FieldCopier {
public:
    class Remap {
    public:
        virtual ~Remap() = default;
        virtual GameObject* Object(GameObject* original) const = 0;
        virtual Component* ComponentOf(Component* original) const = 0;
    };

    // False (and a warning) when the two declarations do not walk alike.
    bool Copy(Component& from, Component& to, const Remap& remap);

    enum class Kind : uint8_t {
        Bool,
        Int,
        Float,
        String,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        Enum,
        Object,
        Component,
        Asset,
        Event,
        List,
        Record
    };
    struct Entry {
        Kind kind;
        void* source;  // the field, or for Component the referenced component
        size_t count;  // list length, or an enum's value
    };

private:
    std::vector<Entry> entries_;  // kept between copies so a clone allocates once
};

}  // namespace platform

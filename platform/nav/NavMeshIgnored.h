#pragma once

namespace platform {

// Marks a component whose object's colliders are not part of the walkable world even though
// they are static (an agent's own capsule, which would otherwise cut a hole where it stood).
class NavMeshIgnored {
public:
    virtual ~NavMeshIgnored() = default;
};

}  // namespace platform

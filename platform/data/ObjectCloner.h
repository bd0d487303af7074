#pragma once
// Cloning a subtree, as interface lists clone an inactive template under its own parent: names,
// tags, layers, active flags, local poses and the declared fields of every registered component
// are copied; references into the subtree point at the clones, references out of it stay. The
// clone wakes (Awake, OnEnable) once it is complete, and lives on its own from then on.
namespace platform {

class GameObject;

class ObjectCloner {
public:
    // Under the original's own parent (or in its scene, for a root).
    static GameObject* Clone(const GameObject& original);
    // Under `parent`, keeping the original's local pose; a root of the original's scene for nullptr.
    static GameObject* Clone(const GameObject& original, GameObject* parent);
};

}  // namespace platform

/*
 * Cloning runs in two passes. CopyObject first walks the original depth first, builds the objects
 * and components and records which original each one stands for. Clone then copies the declared
 * fields through FieldCopier with the finished map, so a reference to something later in the tree
 * already has its counterpart. OnAfterLoad follows once the fields of all pairs are in, and
 * Release of the held root comes last.
 */
#include "platform/data/ObjectCloner.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldCopier.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {

class CloneMap final : public FieldCopier::Remap {
public:
    // A miss returns the original itself: a reference out of the subtree, or to something that was
    // left out of the clone, keeps its target.
    GameObject* Object(GameObject* original) const override {
        const auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    Component* ComponentOf(Component* original) const override {
        const auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
    std::unordered_map<GameObject*, GameObject*> objects;
    std::unordered_map<Component*, Component*> components;
    std::vector<std::pair<Component*, Component*>> pairs;  // in creation order
};

void WarnUnregistered(const Component& component) {
    // Remembers the types for as long as the program runs, so a type is reported once and not per
    // clone.
    static std::unordered_set<std::string> warned;
    if (warned.insert(component.TypeName()).second)
        Log::Warning(std::string("Components of type ") + component.TypeName() +
                     " are not registered and are left out of clones.");
}

void CopyObject(const GameObject& original, GameObject& clone, CloneMap& map) {
    map.objects[const_cast<GameObject*>(&original)] = &clone;
    clone.SetTag(original.tag());
    clone.SetLayer(original.layer());
    clone.SetActive(original.activeSelf());

    const Transform& from = original.transform();
    // A Transform subclass has to be installed before `to` is taken below, so that the pose and
    // the recorded pair go to the transform the clone ends up with. The typeid test is exact: a
    // plain Transform needs no install.
    if (typeid(from) != typeid(Transform)) {
        if (const TypeRegistry::TypeInfo* info = TypeRegistry::Find(from.TypeName());
            info && info->installTransform)
            info->installTransform(clone);
    }
    Transform& to = clone.transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    map.pairs.emplace_back(const_cast<Transform*>(&from), &to);
    map.components[const_cast<Transform*>(&from)] = &to;

    for (const auto& component : original.components()) {
        // The transform was handled above; adding it again here would pair it twice.
        if (component.get() == &from || component->destroyRequested()) continue;
        std::unique_ptr<Component> copy = TypeRegistry::Create(component->TypeName());
        if (!copy) {
            WarnUnregistered(*component);
            continue;
        }
        copy->SetEnabled(component->enabled());
        Component* added = clone.AddComponent(std::move(copy));
        map.pairs.emplace_back(component.get(), added);
        map.components[component.get()] = added;
    }

    Engine& engine = Engine::current();
    for (const auto& child : original.children()) {
        if (child->destroyRequested()) continue;
        GameObject* childClone = engine.CreateObject(child->name(), &clone);
        // The one map is shared by the whole recursion, which lets siblings and parents refer to
        // each other.
        CopyObject(*child, *childClone, map);
    }
}

}  // namespace

GameObject* ObjectCloner::Clone(const GameObject& original) {
    return Clone(original, original.parent());
}

GameObject* ObjectCloner::Clone(const GameObject& original, GameObject* parent) {
    Engine& engine = Engine::current();
    GameObject* root = engine.CreateObject(original.name(), parent, original.scene(), /*held=*/true);
    CloneMap map;
    CopyObject(original, *root, map);
    FieldCopier copier;
    for (const auto& [from, to] : map.pairs) copier.Copy(*from, *to, map);
    // A separate loop, so a component's OnAfterLoad can read other clones whose fields are already
    // copied.
    for (const auto& pair : map.pairs) pair.second->OnAfterLoad();
    engine.Release(*root);
    return root;
}

}  // namespace platform

/*
 * Answers what a renderer needs to be drawn: which mesh at a given distance, which material for
 * each sub-mesh, and the box it fills in the world. Materials are looked up in the renderer's own
 * list first, then in the mesh's defaults, and finally in a plain grey one. The shared accessors
 * hand out objects that other renderers may use too, while material() first puts a private copy in
 * the slot.
 */
#include "platform/render/MeshRenderer.h"

#include <glm/common.hpp>

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Room.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<MeshRenderer>().done();
}

void MeshRenderer::Reflect(FieldVisitor& v) {
    Field(v, "mesh", mesh);
    Field(v, "materials", materials);
    Field(v, "castShadows", castShadows);
    Field(v, "receiveShadows", receiveShadows);
    Field(v, "isStatic", isStatic);
    Field(v, "cullDistance", cullDistance);
    Field(v, "lodMesh", lodMesh);
    Field(v, "lodDistance", lodDistance);
    Field(v, "tint", tint);
    Field(v, "atlasRect", atlasRect);
}

Room* MeshRenderer::room() const {
    // The search up the parents runs once per layout version. A null result is cached as well, so
    // a renderer outdoors does not search on every call.
    if (roomVersion_ != Room::layoutVersion()) {
        roomVersion_ = Room::layoutVersion();
        room_ = GetComponentInParent<Room>();
    }
    return room_;
}

Mesh* MeshRenderer::MeshAt(float distance) const {
    // With lodDistance at 0 this holds from the camera outwards, so a set lodMesh replaces the
    // main mesh at every distance. Without a lodMesh the main one is used.
    if (distance >= lodDistance)
        if (Mesh* simpler = lodMesh.get()) return simpler;
    return mesh.get();
}

size_t MeshRenderer::materialCount() const {
    const Mesh* shape = mesh.get();
    const size_t subMeshes = shape ? shape->subMeshes.size() : 1;
    // Two sub-meshes with three materials count as 3, and no mesh with no materials counts as 1.
    return std::max(subMeshes, materials.size());
}

Material& MeshRenderer::sharedMaterial(size_t index) const {
    if (!materials.empty()) {
        // The last entry repeats: index 4 in a list of 2 uses entry 1.
        const Asset<Material>& entry = materials[std::min(index, materials.size() - 1)];
        if (Material* material = entry.get()) return *material;
        // An empty entry does not fall back to the mesh's defaults; one entry in the list is
        // enough to switch those off.
        return *Material::Placeholder();
    }
    if (const Mesh* shape = mesh.get(); shape && !shape->defaultMaterials.empty()) {
        const auto& list = shape->defaultMaterials;
        if (const auto& material = list[std::min(index, list.size() - 1)]) return *material;
    }
    // One grey material serves all renderers that get this far, so changes should go through
    // material().
    static const std::shared_ptr<Material> plain = Material::Create({0.8f, 0.8f, 0.8f, 1});
    return *plain;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material, size_t index) {
    // Slots skipped by the resize stay empty and draw as magenta until they are set.
    if (materials.size() <= index) materials.resize(index + 1);
    materials[index] = Asset<Material>(std::move(material));
}

void MeshRenderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& list) {
    materials.clear();
    for (const auto& material : list) materials.emplace_back(material);
}

Material& MeshRenderer::material(size_t index) {
    // The copy is reused only while it still sits in its slot. After SetSharedMaterial puts
    // another material there, the next call copies that one.
    if (index < ownCopies_.size() && ownCopies_[index] && index < materials.size() &&
        materials[index].get() == ownCopies_[index].get())
        return *ownCopies_[index];
    auto copy = std::make_shared<Material>(sharedMaterial(index));
    if (ownCopies_.size() <= index) ownCopies_.resize(index + 1);
    ownCopies_[index] = copy;
    SetSharedMaterial(copy, index);
    return *copy;
}

MeshBounds MeshRenderer::worldBounds() const {
    const Mesh* shape = mesh.get();
    const Matrix4& world = transform().localToWorldMatrix();
    const MeshBounds local = shape ? shape->bounds() : MeshBounds{};
    // The w of 1 applies the translation to the centre; the extents use the three axis columns and
    // so leave it out. A box with extents (1, 1, 1) turned 45 degrees about y gets extents of
    // about (1.41, 1, 1.41).
    const Vector3 centre = Vector3(world * Vector4(local.center(), 1));
    const Vector3 e = local.extents();
    // Extents of a transformed box: the absolute matrix applied to the local extents.
    const Vector3 extents = glm::abs(Vector3(world[0])) * e.x + glm::abs(Vector3(world[1])) * e.y +
                            glm::abs(Vector3(world[2])) * e.z;
    return {centre - extents, centre + extents};
}

}  // namespace platform

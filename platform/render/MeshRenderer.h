#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"

namespace platform {

class Room;

// Draws a mesh with one material per sub-mesh (the mesh's own model materials when none are set;
// magenta where a material is missing). Disabling the component hides it.
class MeshRenderer : public Component {
    HM_COMPONENT(MeshRenderer)

public:
    Asset<Mesh> mesh;                        // "builtin/Box", "models/crate.gltf#Lid", ...
    std::vector<Asset<Material>> materials;  // per sub-mesh; the last one repeats
    bool castShadows = true;
    bool receiveShadows = true;
    bool isStatic = false;  // scenery that never moves: its shadow is drawn once into a cached map
    float cullDistance = 0;  // metres from the camera beyond which it is not drawn; 0: any distance
    Asset<Mesh> lodMesh;     // a simpler mesh: drawn beyond lodDistance, and always for the shadow
    float lodDistance = 0;   // metres
    // Per object, so that props sharing one material (and one texture atlas) still draw together.
    Color tint{1, 1, 1, 1};           // multiplies the material's colour
    Vector4 atlasRect{1, 1, 0, 0};    // the part of the material's texture it shows: scale, offset

    void Reflect(FieldVisitor& v) override;

    void SetMesh(std::shared_ptr<Mesh> value) { mesh = Asset<Mesh>(std::move(value)); }
    Mesh* sharedMesh() const { return mesh.get(); }
    // The mesh to draw at `distance` metres from the camera: the simpler one from lodDistance on.
    Mesh* MeshAt(float distance) const;
    // The material of sub-mesh `index` as drawn: its own, the mesh's model material, or magenta.
    Material& sharedMaterial(size_t index = 0) const;
    size_t materialCount() const;
    void SetSharedMaterial(std::shared_ptr<Material> material, size_t index = 0);
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& list);
    // This renderer's own copy of material `index`, made on first use, so changes touch no other.
    Material& material(size_t index = 0);

    // The interaction highlight: an outline drawn around the renderer while set.
    bool highlighted = false;
    Color highlightColor{1.f, 0.85f, 0.2f, 1};
    float highlightWidth = 0.012f;  // in screen heights
    void SetHighlight(bool on) { highlighted = on; }

    // World-space box around the mesh; empty-sized at the origin without a mesh.
    MeshBounds worldBounds() const;
    // The room whose contents this is (the nearest Room above it), or nullptr outdoors.
    Room* room() const;

    static const std::vector<MeshRenderer*>& all() { return RenderList<MeshRenderer>::all(); }

protected:
    void OnEnable() override { RenderList<MeshRenderer>::Add(*this, renderSlot_); }
    void OnDisable() override { RenderList<MeshRenderer>::Remove(*this, renderSlot_); }

private:
    friend class RenderList<MeshRenderer>;
    int renderSlot_ = -1;
    std::vector<std::shared_ptr<Material>> ownCopies_;  // made by material()
    // Looked up again when rooms come or go; a renderer moved under another room keeps the old
    // one until then.
    mutable Room* room_ = nullptr;
    mutable uint32_t roomVersion_ = 0;
};

}  // namespace platform

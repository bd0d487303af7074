#pragma once
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace platform {

// Draws a skinned mesh deformed by its bones: each vertex follows up to four of the `bones`
// (objects anywhere in the scene, usually below the renderer's model) by its weights, from the
// mesh's bind poses. A mesh without skin data draws as a plain mesh at the renderer.
class SkinnedMeshRenderer final : public MeshRenderer {
    HM_COMPONENT(SkinnedMeshRenderer)

public:
    std::vector<Ref<GameObject>> bones;  // in the order of the mesh's joint indices

    void Reflect(FieldVisitor& v) override;

    // Each joint's matrix from the mesh's space in its bind pose to the mesh's space now, for
    // this frame's bone poses. Missing bones hold their bind pose. At most `maxJoints` are kept.
    const std::vector<Matrix4>& UpdateJointMatrices(size_t maxJoints);

    static const std::vector<SkinnedMeshRenderer*>& all() { return RenderList<SkinnedMeshRenderer>::all(); }

protected:
    void OnEnable() override { RenderList<SkinnedMeshRenderer>::Add(*this, renderSlot_); }
    void OnDisable() override { RenderList<SkinnedMeshRenderer>::Remove(*this, renderSlot_); }

private:
    friend class RenderList<SkinnedMeshRenderer>;
    int renderSlot_ = -1;
    std::vector<Matrix4> joints_;  // reused every frame
};

}  // namespace platform

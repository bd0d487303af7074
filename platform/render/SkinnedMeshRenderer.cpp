/*
 * Works out the joint matrices that deform a skinned mesh, from the current transforms of its
 * bones.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<SkinnedMeshRenderer>().done();
}

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
    MeshRenderer::Reflect(v);
    Field(v, "bones", bones);
}

const std::vector<Matrix4>& SkinnedMeshRenderer::UpdateJointMatrices(size_t maxJoints) {
    const Mesh* shape = sharedMesh();
    const size_t count = shape ? std::min(shape->bindPoses.size(), maxJoints) : 0;
    // The returned reference is to this shared buffer, so the next call overwrites it. With 30
    // bind poses, 28 bones and room for 64, it holds 30 matrices, the last two identity.
    joints_.resize(count);
    const Matrix4 worldToMesh = glm::inverse(transform().localToWorldMatrix());
    for (size_t i = 0; i < count; ++i) {
        const GameObject* bone = i < bones.size() ? bones[i].get() : nullptr;
        joints_[i] =
            bone ? worldToMesh * bone->transform().localToWorldMatrix() * shape->bindPoses[i] : Matrix4(1);
    }
    return joints_;
}

}  // namespace platform

/*
 * Loads the model on wake and lifts its nodes out of the loader's root object to sit directly
 * under this one.
 */
#include "platform/anim/SkinnedModel.h"

#include "platform/anim/Animator.h"
#include "platform/anim/GltfSkinLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<SkinnedModel>().done();
}

void SkinnedModel::Reflect(FieldVisitor& v) {
    Field(v, "model", model);
}

void SkinnedModel::Awake() {
    if (model.empty()) return;
    std::string error;
    GameObject* root = GltfSkinLoader::Instantiate(model, &gameObject(), error);
    if (!root) {
        Log::Error("SkinnedModel on '{}': {}", gameObject().Path(), error);
        return;
    }
    // The model's own root object would sit between this object and the node paths.
    while (root->childCount() > 0) root->children().front()->SetParent(&gameObject(), false);
    Engine::current().DestroyImmediate(root);
    // Rebinding comes last so that the animator can find the new children.
    if (auto* animator = GetComponent<Animator>(); animator && animator->runtimeController())
        animator->Rebind();
}

}  // namespace platform

#include "platform/ui/UiObject.h"

#include "platform/core/Engine.h"

namespace platform {

GameObject* UiObject::Create(std::string name, GameObject* parent) {
    // Held while the transform is swapped: the engine must never see the plain Transform go live,
    // since it would keep it waiting for Start after the swap deletes it.
    Engine& engine = Engine::current();
    GameObject* object = engine.CreateObject(std::move(name), parent, nullptr, /*held=*/true);
    object->ReplaceTransform<RectTransform>();
    engine.Release(*object);
    return object;
}

RectTransform& UiObject::Rect(GameObject& object) {
    if (auto* rect = RectTransform::Of(object.transform())) return *rect;
    return *object.ReplaceTransform<RectTransform>();
}

}  // namespace platform

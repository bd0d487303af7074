#include "platform/ui/UiObject.h"

namespace platform {

GameObject* UiObject::Create(std::string name, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->ReplaceTransform<RectTransform>();
    return object;
}

RectTransform& UiObject::Rect(GameObject& object) {
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) return *rect;
    return *object.ReplaceTransform<RectTransform>();
}

}  // namespace platform

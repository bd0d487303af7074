#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Scene objects for widgets: created with a RectTransform in place of the plain Transform.
class UiObject {
public:
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The object's RectTransform, swapping one in if it has a plain Transform. Prefer Create: the
    // engine does not yet hear of a swap on a live object, and would still start the old one.
    static RectTransform& Rect(GameObject& object);
    // Creates the object and adds the widget component in one go.
    template <class T>
    static T* Create(std::string name, GameObject* parent = nullptr) {
        return Create(std::move(name), parent)->AddComponent<T>();
    }
};

}  // namespace platform

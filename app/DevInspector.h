#pragma once
// The inspector panel of the developer overlay: the loaded scenes' object tree, and the selected
// object with its transform and its components' authored fields, editable in place. The selection
// is a handle, so a destroyed object simply drops out.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Component;
class Engine;
class GameObject;
class Transform;
}  // namespace platform

namespace app {

class DevWidgets;

class DevInspector {
public:
    explicit DevInspector(platform::Engine& engine) : engine_(engine) {}

    // Also opens the tree down to the object.
    void Select(platform::GameObject* object) {
        selected_ = object;
        reveal_ = true;
    }
    platform::GameObject* selected() const { return selected_.get(); }

    // The filter line and, below it, a scrolling tree `height` pixels tall, with ImGui inside the
    // current window: click a name to select it, the box toggles the object's own active flag;
    // inactive objects are dimmed. With a filter, the paths of the matching objects instead.
    void DrawTree(float height);
    // The selected object through `widgets`; true when anything was changed.
    bool DrawSelected(DevWidgets& widgets);

private:
    void DrawSceneTrees();
    void DrawNode(platform::GameObject& object);
    void DrawMatches(platform::GameObject& object);
    bool DrawObjectHeader(platform::GameObject& object, DevWidgets& widgets);
    bool DrawTransform(platform::Transform& transform, DevWidgets& widgets);
    bool DrawComponents(platform::GameObject& object, DevWidgets& widgets);

    void ApplyDeferred();

    platform::Engine& engine_;
    platform::Ref<platform::GameObject> selected_;
    // Changes that run game code (activation, a registered operation) wait until the walk over the
    // object lists is done, since that code may add or remove objects and components.
    platform::Ref<platform::GameObject> activeTarget_;
    bool activeValue_ = false;
    platform::Ref<platform::Component> callTarget_;
    std::string callMethod_;
    std::string filter_;
    bool reveal_ = false;
    // Euler angles as last typed, so that dragging past a pole does not jump to the equivalent
    // angles read back from the quaternion.
    const platform::Transform* eulerOwner_ = nullptr;
    platform::Quaternion eulerRotation_{1, 0, 0, 0};
    platform::Vector3 eulerDegrees_{0};
};

}  // namespace app

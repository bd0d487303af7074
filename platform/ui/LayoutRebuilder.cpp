#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

template <class Interface, class Call>
void ForEachEnabled(GameObject& object, Call call) {
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled() || component->destroyRequested()) continue;
        if (auto* typed = dynamic_cast<Interface*>(component.get())) call(*typed);
    }
}

}  // namespace

void LayoutRebuilder::Collect(GameObject& object) {
    if (!object.activeInHierarchy() || !dynamic_cast<RectTransform*>(&object.transform())) return;
    order_.push_back(&object);
    for (const auto& child : object.children()) Collect(*child);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    order_.clear();
    controllers_.clear();
    Collect(root.gameObject());
    auto calculate = [this](bool horizontal) {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            ForEachEnabled<ILayoutElement>(**it, [horizontal](ILayoutElement& e) {
                if (horizontal) e.CalculateLayoutInputHorizontal();
                else e.CalculateLayoutInputVertical();
            });
        }
    };
    auto control = [this](bool horizontal) {
        for (GameObject* object : order_) {
            // Self controllers first: a group arranges its children inside its final rectangle.
            for (const bool self : {true, false}) {
                ForEachEnabled<ILayoutController>(*object, [this, horizontal, self](ILayoutController& c) {
                    if (c.controlsSelf() != self) return;
                    if (horizontal) {
                        c.SetLayoutHorizontal();
                    } else {
                        c.SetLayoutVertical();
                        controllers_.push_back(&c);
                    }
                });
            }
        }
    };
    calculate(true);
    control(true);
    calculate(false);
    control(false);
    for (ILayoutController* controller : controllers_) controller->OnLayoutComplete();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    LayoutRebuilder rebuilder;
    rebuilder.Rebuild(root);
}

}  // namespace platform

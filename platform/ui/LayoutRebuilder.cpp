/*
 * Flattens the active rect-transform objects under a root into one list, each entry owning a
 * contiguous run of participants, and then drives the layout steps over that list. Walking it
 * backwards visits children before their parents and walking it forwards visits parents first, so
 * no step has to recurse again. The last pass's participants are set aside while the new list is
 * built, so that their roles can be taken over in step.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutRebuilder::Collect(GameObject& object) {
    // Returning before the recursion cuts off the whole subtree of an inactive object or one
    // without a RectTransform.
    if (!object.activeInHierarchy() || !RectTransform::Of(object.transform())) return;
    const auto& components = object.components();
    Node node{&object, static_cast<unsigned>(participants_.size()), 0};
    // The first component is the transform, which plays no layout role.
    for (size_t i = 1; i < components.size(); ++i) {
        Component* component = components[i].get();
        const std::type_info* type = &typeid(*component);
        // The address alone is not enough: a new component of another type can occupy a destroyed
        // one's address, and its old role pointers would be wrong.
        if (reuseCursor_ < previous_.size() && previous_[reuseCursor_].component == component &&
            previous_[reuseCursor_].type == type) {
            participants_.push_back(previous_[reuseCursor_++]);
        } else {
            reuseCursor_ = previous_.size();  // out of step: look the rest up afresh
            participants_.push_back({component, type, dynamic_cast<ILayoutElement*>(component),
                                     dynamic_cast<ILayoutController*>(component)});
        }
        ++node.count;
    }
    // The object's own participants are complete before any child adds its own, so the runs never
    // interleave.
    order_.push_back(node);
    for (const auto& child : object.children()) Collect(*child);
}

template <class Call>
void LayoutRebuilder::ForEachParticipant(const Node& node, Call call) const {
    for (unsigned i = node.first; i < node.first + node.count; ++i) {
        const Participant& p = participants_[i];
        // Tested at call time, so a component that an earlier callback disabled or marked for
        // destruction is skipped from then on.
        if (p.component->isActiveAndEnabled() && !p.component->destroyRequested()) call(p);
    }
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    order_.clear();
    controllers_.clear();
    previous_.swap(participants_);
    participants_.clear();
    reuseCursor_ = 0;
    Collect(root.gameObject());
    auto calculate = [this](bool horizontal) {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            ForEachParticipant(*it, [horizontal](const Participant& p) {
                if (!p.element) return;
                if (horizontal)
                    p.element->CalculateLayoutInputHorizontal();
                else
                    p.element->CalculateLayoutInputVertical();
            });
        }
    };
    auto control = [this](bool horizontal) {
        for (const Node& node : order_) {
            // Self controllers first: a group arranges its children inside its final rectangle.
            for (const bool self : {true, false}) {
                ForEachParticipant(node, [this, horizontal, self](const Participant& p) {
                    ILayoutController* c = p.controller;
                    if (!c || c->controlsSelf() != self) return;
                    if (horizontal) {
                        c->SetLayoutHorizontal();
                    } else {
                        c->SetLayoutVertical();
                        // Recorded on the vertical run only, so a controller that ran on both axes
                        // is completed once.
                        controllers_.push_back(c);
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

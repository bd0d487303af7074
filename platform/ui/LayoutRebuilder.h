#pragma once
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace platform {

class GameObject;
class RectTransform;
class Component;
class ILayoutElement;
class ILayoutController;

// Runs the layout pass over a subtree: horizontal sizes gathered bottom-up, then imposed top-down,
// then the same for vertical sizes, then OnLayoutComplete on every controller. Only active objects
// and enabled components take part, so a disabled layout group leaves its children where they were.
class LayoutRebuilder {
public:
    void Rebuild(RectTransform& root);
    static void ForceRebuildLayoutImmediate(RectTransform& root);

private:
    // A component's layout roles. Looked up once and kept while the same component (same address
    // and same dynamic type) is found at the same place in the next pass, since a cross-cast on
    // every object of every pass is most of a pass's cost.
    struct Participant {
        Component* component = nullptr;
        const std::type_info* type = nullptr;
        ILayoutElement* element = nullptr;
        ILayoutController* controller = nullptr;
    };
    struct Node {
        GameObject* object;
        unsigned first, count;  // its participants
    };

    void Collect(GameObject& object);
    template <class Call>
    void ForEachParticipant(const Node& node, Call call) const;

    // Kept between passes to avoid reallocating and to reuse the roles.
    std::vector<Node> order_;  // pre-order
    std::vector<Participant> participants_, previous_;
    size_t reuseCursor_ = 0;
    std::vector<ILayoutController*> controllers_;
};

}  // namespace platform

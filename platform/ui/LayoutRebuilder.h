#pragma once
#include <vector>

namespace platform {

class GameObject;
class RectTransform;
class Component;
class ILayoutController;

// Runs the layout pass over a subtree: horizontal sizes gathered bottom-up, then imposed top-down,
// then the same for vertical sizes, then OnLayoutComplete on every controller. Only active objects
// and enabled components take part, so a disabled layout group leaves its children where they were.
class LayoutRebuilder {
public:
    void Rebuild(RectTransform& root);
    static void ForceRebuildLayoutImmediate(RectTransform& root);

private:
    void Collect(GameObject& object);
    // Kept between passes to avoid reallocating.
    std::vector<GameObject*> order_;  // pre-order
    std::vector<ILayoutController*> controllers_;
};

}  // namespace platform

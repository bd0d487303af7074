/*
 * Answers layout queries by scanning an object's components afresh on each call, with no cache.
 * GetSizes offers every live layout element's values to three independent picks, so the minimum,
 * preferred and flexible size may come from different elements. It reads what the elements report
 * now and does not ask them to recalculate.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {
namespace {

// One size as the elements report it: the highest priority with an opinion wins, the largest value
// among equals.
struct Pick {
    float value = 0;
    int priority = INT_MIN;
    // With 120 offered at priority 0 and 80 at priority 1, the result is 80 in either order; at
    // equal priority it would be 120. A negative offer leaves the choice to lower priorities, and
    // with no valid offer the value stays 0.
    void Offer(float property, int elementPriority) {
        if (property < 0) return;
        if (elementPriority > priority) {
            value = property;
            priority = elementPriority;
        } else if (elementPriority == priority && property > value) {
            value = property;
        }
    }
};

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    Pick min, preferred, flexible;
    const auto& components = rect.gameObject().components();
    // The first component is the transform, never a layout element.
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* component = components[i].get();
        if (!component->isActiveAndEnabled() || component->destroyRequested()) continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(component);
        if (!element) continue;
        const int priority = element->layoutPriority();
        min.Offer(axis == 0 ? element->minWidth() : element->minHeight(), priority);
        preferred.Offer(axis == 0 ? element->preferredWidth() : element->preferredHeight(), priority);
        flexible.Offer(axis == 0 ? element->flexibleWidth() : element->flexibleHeight(), priority);
    }
    // A minimum of 50 with a preferred size of 30 yields 50 for both.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    const auto& components = object.components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* component = components[i].get();
        if (!component->isActiveAndEnabled()) continue;
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component);
        if (ignorer && ignorer->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace platform

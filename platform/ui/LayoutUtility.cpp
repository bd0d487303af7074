#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {
namespace {

template <class Get>
float LayoutProperty(const RectTransform& rect, Get get, float fallback) {
    float value = fallback;
    int bestPriority = INT_MIN;
    for (const auto& component : rect.gameObject().components()) {
        if (!component->isActiveAndEnabled() || component->destroyRequested()) continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element) continue;
        const float property = get(*element);
        if (property < 0) continue;
        const int priority = element->layoutPriority();
        if (priority > bestPriority) {
            value = property;
            bestPriority = priority;
        } else if (priority == bestPriority && property > value) {
            value = property;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                  : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get());
        if (ignorer && ignorer->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace platform

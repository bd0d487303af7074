/*
 * Answers what the groups on an object and its ancestors add up to: an alpha, and whether
 * interaction and ray casts are allowed. The three queries share one upward walk, ForEachGroup,
 * and differ in how they combine what it visits. An object without groups above it gets alpha 1
 * and both permissions.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<CanvasGroup>().done();

// Visits the enabled groups from `object` upwards until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        const auto& components = o->components();
        for (size_t i = 1; i < components.size(); ++i) {  // the first is the transform
            const Component& component = *components[i];
            if (typeid(component) != typeid(CanvasGroup)) continue;  // exact: CanvasGroup is final
            const auto& group = static_cast<const CanvasGroup&>(component);
            if (!group.enabled() || group.destroyRequested()) continue;
            visit(group);
            // The walk ends after this object, not at this group, so other groups on the same
            // object still count whatever their order.
            stop = stop || group.ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // Alphas of 0.5 and 0.8 combine to 0.4. Clamping first keeps an authored value above 1 from
    // brightening what another group has faded.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    Field(v, "alpha", alpha);
    Field(v, "interactable", interactable);
    Field(v, "blocksRaycasts", blocksRaycasts);
    Field(v, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace platform

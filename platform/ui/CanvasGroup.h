#pragma once
#include "platform/core/Component.h"

namespace platform {

// Fades, locks or lets clicks through a whole subtree. Nested groups multiply their alpha and
// combine their flags, up to a group that ignores its parents.
class CanvasGroup final : public Component {
    HM_COMPONENT(CanvasGroup)

public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace platform

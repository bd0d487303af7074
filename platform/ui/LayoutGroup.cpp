/*
 * Gathers the children a layout group arranges, keeps the totals it reports and converts positions
 * into anchored ones. Derived groups collect first, store totals for each axis, then place
 * children using the start offset. The child list holds plain pointers, so it has to be rebuilt at
 * the start of each pass.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UiObject.h"

namespace platform {

void RectOffset::Reflect(FieldVisitor& v) {
    Field(v, "left", left);
    Field(v, "right", right);
    Field(v, "top", top);
    Field(v, "bottom", bottom);
}

RectTransform& LayoutGroup::rectTransform() const {
    return UiObject::Rect(gameObject());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (const auto& child : gameObject().children()) {
        // Skipped children keep their place and take up no room in the totals.
        if (!child->activeInHierarchy() || LayoutUtility::IgnoresLayout(*child)) continue;
        if (auto* rect = RectTransform::Of(child->transform())) rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectTransform().rect().size()[axis];
    // Alignment distributes the spare room: 200 spare at 0.5 starts the content 100 after the
    // padding. Content that is too large makes this negative and shifts it the other way.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) +
           surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 delta = child.sizeDelta();
    delta[axis] = size;
    // The size is written first, because the call below reads it back to allow for the pivot.
    child.SetSizeDelta(delta);
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.SetAnchors({0, 1}, {0, 1});
    const float size = child.sizeDelta()[axis];
    Vector2 position = child.anchoredPosition();
    // Anchored y points up while `pos` counts down, hence the signs: pos 10, size 40 and pivot 0.5
    // give -10 - 20 = -30.
    position[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1 - child.pivot().y);
    child.SetAnchoredPosition(position);
}

void LayoutGroup::Reflect(FieldVisitor& v) {
    Field(v, "padding", padding);
    Field(v, "childAlignment", childAlignment);
}

}  // namespace platform

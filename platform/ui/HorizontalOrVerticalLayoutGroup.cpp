/*
 * Measures and places children in one line, for rows and columns alike. Along the line, sizes and
 * spacing add up; across it, the largest child counts. Measuring stores the totals in the base
 * class, and placing reads them back to decide how far children shrink towards their minimum or
 * share the surplus. For each axis, measuring must therefore come before placing, with the same
 * children and settings.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"

namespace platform {

// Used for both measuring and placing, so the two agree on each child. An uncontrolled child
// reports its present size as both minimum and preferred, which means it does not shrink.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        const LayoutSizes sizes = LayoutUtility::GetSizes(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // Forced expansion gives a weight of at least 1; a larger weight of the child's own is kept.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True across the line: a row (isVertical false) on axis 1, or a column on axis 0.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Padding goes into each candidate because the running total started from the padding,
            // which is also what an empty group reports.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a gap, but the last has none after it: two children of 50 with spacing 10
    // make 120 - 10 = 110. An empty group added no gap to take back.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Children may report a preferred size below their minimum; the total must not, as placing
    // interpolates between the two.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Reads the group's current size, so the group itself must have been sized on this axis first.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform().rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(childAlignment, axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const size_t count = rectChildren_.size();
    // Reversal changes the order in which children are visited; positions still advance from the
    // left or top.
    auto childAt = [&](size_t i) -> RectTransform& {
        return *rectChildren_[reverseArrangement ? count - 1 - i : i];
    };

    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (size_t i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With an inner size of 200, minimum 20 and preferred 80, a rigid child gets 80 and a
            // flexible one 200. The inner max keeps the upper bound from dropping below the lower,
            // which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float startOffset = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                // The child keeps its own size and is aligned in its slot: a 50 wide child in a
                // 200 slot at alignment 0.5 moves by 75.
                const float offsetInCell = (required - child.sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }

    const float axisPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    const float surplus = size - totalPreferred;
    // With no flexible child the whole line is aligned as a block; padding is removed because
    // GetStartOffset adds it again. Otherwise the surplus is shared by weight: 100 spare over
    // weights 1 and 3 gives a multiplier of 25, so 25 and 75 extra.
    if (surplus > 0) {
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - axisPadding);
        else if (totalFlexible > 0)
            flexibleMultiplier = surplus / totalFlexible;
    }
    // 0 means minimum sizes and 1 preferred ones: a size of 150 between totals of 100 and 200
    // gives 0.5. Equal totals skip the division by zero. Below the minimum it stays 0 and the
    // children run past the edge.
    float minMaxLerp = 0;
    if (totalMin != totalPreferred)
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

    for (size_t i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot rather than the child's own size, so uncontrolled children keep
        // their share of the room.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    Field(v, "spacing", spacing);
    Field(v, "childForceExpandWidth", childForceExpandWidth);
    Field(v, "childForceExpandHeight", childForceExpandHeight);
    Field(v, "childControlWidth", childControlWidth);
    Field(v, "childControlHeight", childControlHeight);
    Field(v, "reverseArrangement", reverseArrangement);
}

}  // namespace platform

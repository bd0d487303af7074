#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Reflect(FieldVisitor& v);
};

// Base of the groups that arrange their active children (those not ignoring layout), in order.
// A disabled group leaves its children where they are. Children are placed from the parent's top
// left corner: their anchors are set to it.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // Collects the children to arrange; the layout pass calls it before the horizontal sizes.
    void CalculateLayoutInputHorizontal() override;
    RectTransform& rectTransform() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child at `pos` from the top left (axis 1 counts downwards), with or without its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    std::vector<RectTransform*> rectChildren_;  // valid during one layout pass

private:
    Vector2 totalMin_{0};
    Vector2 totalPreferred_{0};
    Vector2 totalFlexible_{0};
};

}  // namespace platform

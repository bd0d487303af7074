#pragma once
#include "platform/core/Component.h"
#include "platform/data/EventBinding.h"
#include "platform/data/FieldVisitor.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// A scroll view for long lists (mail, inventory): the content rectangle, usually a child of the
// viewport grown by a layout group and a content size fitter, follows a dragging finger or mouse
// and the wheel, coasts after a flick, and (clamped) never leaves a gap inside the viewport.
// Content smaller than the viewport stays where its pivot puts it. Drags that start on a button
// in the list scroll it and cancel the button's click. Positions are in the content parent's units
// (canvas units); the viewport and the content's parent are assumed to share a scale.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ILayoutController {
    HM_COMPONENT(ScrollRect)

public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second of coasting
    float scrollSensitivity = 40;     // canvas units per wheel step
    EventBinding onValueChanged;      // the content moved

    // 0 shows the content's left or bottom edge, 1 its right or top edge.
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetNormalizedPosition(const Vector2& value);

    // Canvas units per second of unscaled time.
    const Vector2& velocity() const { return velocity_; }
    void SetVelocity(const Vector2& value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2(0); }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    // Takes back a gap left by content that shrank or moved.
    void OnLayoutComplete() override;
    // Coasting on unscaled time (lists scroll while the game is paused), and the flick's speed.
    void LateUpdate() override;
    void OnDisable() override;

    void Reflect(FieldVisitor& v) override;

private:
    struct Bounds {
        Vector2 min{0}, max{0};
        Vector2 size() const { return max - min; }
    };

    bool CanScroll() const;
    RectTransform& viewRect() const;
    // The viewport and the content in the viewport's local space; content smaller than the
    // viewport is widened to it around the content's pivot.
    void UpdateBounds();
    // What moving the content by `delta` would need on top to stay clamped.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    bool DragPoint(const PointerEventData& data, Vector2& local) const;

    Bounds viewBounds_, contentBounds_;
    Vector2 velocity_{0};
    Vector2 previousPosition_{0};
    Vector2 pointerStartLocal_{0};
    Vector2 contentStartPosition_{0};
    bool dragging_ = false;
    int dragPointer_ = -1;
};

}  // namespace platform

HM_ENUM_NAMES(platform::ScrollRect::MovementType, "Unrestricted", "Clamped");

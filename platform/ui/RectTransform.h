#pragma once
#include <typeinfo>

#include "platform/core/Transform.h"

namespace platform {

// An axis-aligned rectangle in some object's local space (y up).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const UiRect&) const = default;
    void Reflect(FieldVisitor& v);
};

// A Transform for widgets: a rectangle placed by anchors on the parent rectangle, a pivot, an
// anchored position (pivot relative to the anchor reference point) and a size delta. The local
// position is derived from these; a move through the Transform interface (a tween of the world
// position, say) is adopted as a new anchored position, and a change of the parent's rectangle
// keeps the anchored position, as widgets expect. Under a root canvas, world units are screen pixels
// from the bottom left.
class RectTransform final : public Transform {
    HM_COMPONENT(RectTransform)

public:
    // The transform as a RectTransform, or nullptr. An exact type test: the layout pass asks this
    // for every object, and a dynamic_cast costs far more.
    static RectTransform* Of(Transform& transform) {
        return typeid(transform) == typeid(RectTransform) ? static_cast<RectTransform*>(&transform) : nullptr;
    }
    static const RectTransform* Of(const Transform& transform) {
        return typeid(transform) == typeid(RectTransform) ? static_cast<const RectTransform*>(&transform)
                                                          : nullptr;
    }

    enum class Axis { Horizontal = 0, Vertical = 1 };

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    // Edges relative to the anchor rectangle's corners (lower left and upper right).
    Vector2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    Vector2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_); }

    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // Sets the size along one axis whatever the anchors spread.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to all four parent edges with the given insets (0 fills the parent).
    void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);

    // The rectangle in this object's local space; its origin is the pivot.
    UiRect rect() const;
    // The parent's rectangle in the parent's local space (empty when the parent is no rect transform).
    UiRect parentRect() const;
    RectTransform* parentRectTransform() const;

    // World corners, lower left, upper left, upper right, lower right (Unity's order).
    void GetWorldCorners(Vector3 corners[4]) const;
    // Screen axis-aligned bounds of the world corners, in pixels from the bottom left.
    UiRect screenBounds() const;
    // A screen point (pixels from the bottom left) in local coordinates; false when the transform is
    // degenerate in the screen plane.
    bool ScreenToLocal(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    // Brings the derived local position up to date with the anchored values and the parent's
    // rectangle, for this object and everything below it.
    void SyncHierarchy();

    void Reflect(FieldVisitor& v) override;

private:
    Vector2 AnchorReference() const;
    void Sync();
    void GeometryChanged();

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.0f};
    Vector2 anchoredPosition_{0.0f};
    // What Sync last wrote, to tell which side changed since.
    Vector2 writtenLocal_{0.0f};
    Vector2 writtenAnchored_{0.0f};
    Vector2 writtenReference_{0.0f};
};

}  // namespace platform

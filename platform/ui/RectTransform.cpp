/*
 * Derives a widget's rectangle and local position from its anchors, pivot, size delta and anchored
 * position. Sizes are computed on demand by climbing the parents, while the local position is
 * stored in the base Transform and has to be synchronised. Sync compares the current values with
 * those it last wrote to decide whether the local position or the anchored side changed, and
 * updates the other. Setters therefore have to leave the written values in a state that tells Sync
 * which side wins.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<RectTransform>().done();
}

void UiRect::Reflect(FieldVisitor& v) {
    Field(v, "x", x);
    Field(v, "y", y);
    Field(v, "width", width);
    Field(v, "height", height);
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* parent = gameObject().parent();
    return parent ? RectTransform::Of(parent->transform()) : nullptr;
}

UiRect RectTransform::parentRect() const {
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : UiRect{};
}

UiRect RectTransform::rect() const {
    const Vector2 parentSize = parentRect().size();
    // A parent 400 wide with anchors 0 and 1 and a size delta of -20 gives a width of 380; with
    // pivot 0.5, x is then -190.
    const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const UiRect parent = parentRect();
    // The pivot picks the point between the two anchors. In a parent spanning -200 to 200, anchors
    // 0 and 1 with pivot 0.25 put the reference at -100.
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min() + parent.size() * anchor;
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector2 local(localPosition());
    // A move that Sync has not seen yet is converted here without being stored, so readers get the
    // current value at once.
    if (local != writtenLocal_) return local - AnchorReference();
    return anchoredPosition_;
}

void RectTransform::Sync() {
    const Vector2 local(localPosition());
    const Vector2 reference = AnchorReference();
    // An outside move is tested first and so wins over a simultaneous change of the anchored
    // position or the reference.
    if (local != writtenLocal_) {
        anchoredPosition_ = local - reference;  // moved through the Transform interface
    } else if (anchoredPosition_ != writtenAnchored_ || reference != writtenReference_) {
        const Vector2 placed = reference + anchoredPosition_;
        SetLocalPosition({placed.x, placed.y, localPosition().z});
    }
    // Read back after a possible write, since the next call compares for exact equality.
    writtenLocal_ = Vector2(localPosition());
    writtenAnchored_ = anchoredPosition_;
    writtenReference_ = reference;
}

void RectTransform::SyncHierarchy() {
    Sync();
    for (const auto& child : gameObject().children()) {
        if (auto* rectChild = RectTransform::Of(child->transform())) rectChild->SyncHierarchy();
    }
}

void RectTransform::GeometryChanged() {
    Sync();
    // The children's reference points depend on this rectangle, so they must follow. A child
    // without a RectTransform is skipped along with everything below it.
    for (const auto& child : gameObject().children()) {
        if (auto* rectChild = RectTransform::Of(child->transform())) rectChild->SyncHierarchy();
    }
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    SetAnchors(value, anchorMax_);
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    SetAnchors(anchorMin_, value);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // A pending outside move must be converted while the old anchors still define the reference.
    // Marking the local position as written then makes Sync keep the anchored position and move
    // the object, not the reverse.
    anchoredPosition_ = anchoredPosition();
    writtenLocal_ = Vector2(localPosition());
    anchorMin_ = min;
    anchorMax_ = max;
    GeometryChanged();
}

void RectTransform::SetPivot(const Vector2& value) {
    if (value == pivot_) return;
    anchoredPosition_ = anchoredPosition();
    writtenLocal_ = Vector2(localPosition());
    pivot_ = value;
    GeometryChanged();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    if (value == sizeDelta_) return;
    // No capture is needed here, because the reference point does not depend on the size delta.
    sizeDelta_ = value;
    GeometryChanged();
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    anchoredPosition_ = value;
    // Discards any pending outside move, so the value set here wins. Children need no sync, since
    // this rectangle is relative to its own pivot and does not change.
    writtenLocal_ = Vector2(localPosition());
    Sync();
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - offsetMin();
    // Moves one edge and keeps the opposite one. With size delta 100, pivot 0.5 and position 0,
    // the offsets are -50 and 50; setting the minimum to -30 gives position 10 and size delta 80,
    // so the maximum stays 50.
    const Vector2 position = anchoredPosition() + offset * (Vector2(1) - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - offsetMax();
    const Vector2 position = anchoredPosition() + offset * pivot_;
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // Subtracts the part that the anchors already contribute: 300 in a parent 400 wide with
    // anchors 0 and 1 needs a delta of -100.
    delta[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::Stretch(float left, float right, float bottom, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({left, bottom});
    // Negated because the upper offset is measured from the parent's top right corner, where
    // inward is negative. Insets of 10 left and 20 right in a width of 400 leave 370.
    SetOffsetMax({-right, -top});
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const UiRect r = rect();
    const Matrix4& world = localToWorldMatrix();
    const Vector2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(world * Vector4(local[i], 0, 1));
}

UiRect RectTransform::screenBounds() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    Vector2 low(std::numeric_limits<float>::max());
    // The lowest float, not the smallest positive one, so that corners with negative coordinates
    // still replace it.
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Vector3& c : corners) {
        low = glm::min(low, Vector2(c));
        high = glm::max(high, Vector2(c));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const {
    // Only the screen-plane part of the matrix: a zero z scale must not make the point unreachable.
    const Matrix4& world = localToWorldMatrix();
    const float a = world[0][0], b = world[0][1], c = world[1][0], d = world[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    const Vector2 p = screen - Vector2(world[3]);
    // Inverts the 2x2 part by its determinant. With scale 2 and translation (100, 50), the screen
    // point (120, 70) becomes (10, 10).
    local = {(d * p.x - c * p.y) / det, (-b * p.x + a * p.y) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::Reflect(FieldVisitor& v) {
    // Folds in a pending move first, so that the visitor sees the current anchored position.
    Sync();
    const Vector2 before = anchoredPosition_;
    Field(v, "anchorMin", anchorMin_);
    Field(v, "anchorMax", anchorMax_);
    Field(v, "anchoredPosition", anchoredPosition_);
    Field(v, "sizeDelta", sizeDelta_);
    Field(v, "pivot", pivot_);
    // Written values win over a local position copied in beforehand.
    if (anchoredPosition_ != before) writtenLocal_ = Vector2(localPosition());
    // NaN is unequal to everything, which forces Sync to place the object again even if only the
    // anchors or the pivot were changed.
    writtenReference_ = Vector2(std::numeric_limits<float>::quiet_NaN());
    GeometryChanged();
}

}  // namespace platform

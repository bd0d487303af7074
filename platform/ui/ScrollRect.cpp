/*
 * Moves a content rectangle under a viewport, driven by drags, the wheel, coasting and normalized
 * positions. Every move ends in SetContentAnchoredPosition, which keeps locked axes still and
 * raises the change event. UpdateBounds measures both rectangles in the viewport's space and
 * CalculateOffset works on those stored bounds, so measuring has to come first. While a drag
 * lasts, LateUpdate turns the content's progress into a velocity, and after release it spends that
 * velocity on coasting.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiObject.h"

namespace platform {
namespace {
const bool registered =
    TypeRegistry::Add<ScrollRect>()
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .done();

constexpr float kTolerance = 0.001f;  // canvas units: closer than this counts as touching the edge
constexpr float kRestingSpeed = 1;    // canvas units per second: slower coasting stops
}  // namespace

bool ScrollRect::CanScroll() const {
    return isActiveAndEnabled() && content;
}

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* view = viewport.get()) return *view;
    return UiObject::Rect(gameObject());
}

void ScrollRect::UpdateBounds() {
    const RectTransform& view = viewRect();
    const UiRect viewRectangle = view.rect();
    viewBounds_ = {viewRectangle.min(), viewRectangle.max()};
    const RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = viewBounds_;
        return;
    }
    const Matrix4 toView = view.worldToLocalMatrix() * c->localToWorldMatrix();
    const UiRect r = c->rect();
    // The extremes start inverted so that the first corner replaces both. Taking all four corners
    // gives an enclosing box even when the content is rotated or scaled against the viewport.
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Vector2& corner :
         {r.min(), Vector2(r.x, r.y + r.height), r.max(), Vector2(r.x + r.width, r.y)}) {
        const Vector2 p(toView * Vector4(corner, 0, 1));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    Vector2 size = high - low;
    Vector2 centre = (low + high) * 0.5f;
    // Shifting the centre against the pivot keeps small content where it rests. With a viewport of
    // 0..100 and content at 40..100 with pivot 1, the excess is 40, the centre goes from 70 to 50
    // and the widened bounds are 0..100, so no gap is reported.
    const Vector2 excess = viewBounds_.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0) continue;
        centre[axis] -= excess[axis] * (c->pivot()[axis] - 0.5f);
        size[axis] = viewBounds_.size()[axis];
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // The content bounds are at least as long as the viewport, so only one end can show a gap.
        // For a viewport of 0..100 and content of 0..300, a delta of 20 gives -20, while a delta
        // of -210 leaves the far end at 90 and gives 10.
        const float toMin = viewBounds_.min[axis] - (contentBounds_.min[axis] + delta[axis]);
        const float toMax = viewBounds_.max[axis] - (contentBounds_.max[axis] + delta[axis]);
        if (toMin < -kTolerance)
            offset[axis] = toMin;
        else if (toMax > kTolerance)
            offset[axis] = toMax;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // An unchanged position raises no event, so frames and drags that hit an edge stay silent.
    // After a real move the bounds are measured again before listeners run.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
    onValueChanged.Invoke();
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.size().x - viewBounds_.size().x;
    // With nothing hidden the ratio below would divide by about zero, so the answer is one of the
    // two ends.
    if (hidden <= kTolerance) return viewBounds_.min.x > contentBounds_.min.x + kTolerance ? 1.0f : 0.0f;
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.size().y - viewBounds_.size().y;
    if (hidden <= kTolerance) return viewBounds_.min.y > contentBounds_.min.y + kTolerance ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    // The wanted content edge is compared with the measured one and the position shifted by the
    // difference. With 200 units hidden, a viewport starting at 0 and value 0.25, the content's
    // edge belongs at -50. Coasting ends on this axis only, or it would carry the content away
    // again.
    RectTransform* c = content.get();
    if (!c) return;
    if (movementType == MovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    position[axis] += contentMin - contentBounds_.min[axis];
    velocity_[axis] = 0;
    SetContentAnchoredPosition(position);
}

bool ScrollRect::DragPoint(const PointerEventData& data, Vector2& local) const {
    // The pointer is read in the parent's space because that stays put while the content moves; in
    // the content's own space each move would change the next reading.
    const RectTransform* space = content ? content->parentRectTransform() : nullptr;
    return (space ? *space : viewRect()).ScreenToLocal(data.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left || (dragging_ && data.pointerId != dragPointer_))
        return;
    // A press halts a coasting list at once, before it is known whether a drag will follow.
    velocity_ = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    // One finger scrolls; a second one on the same list is ignored until the first lets go.
    if (data.button != PointerEventData::Button::Left || !CanScroll() || dragging_) return;
    // A pointer that can't be converted starts no drag, so OnDrag can rely on a valid start point.
    if (!DragPoint(data, pointerStartLocal_)) return;
    UpdateBounds();
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
    dragPointer_ = data.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.pointerId != dragPointer_ || !CanScroll()) return;
    Vector2 local;
    if (!DragPoint(data, local)) return;
    UpdateBounds();
    // Working from the start of the drag, not from the last event, means that movement past an
    // edge isn't accumulated: the content stays under the same point of the finger once it
    // returns. The correction takes its delta from the current position, since the bounds were
    // measured there.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    // Another finger lifting doesn't end the drag. The velocity is kept for LateUpdate to coast
    // on.
    if (data.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!CanScroll()) return;
    UpdateBounds();
    // Wheel up shows what is above: the content moves down.
    Vector2 delta(data.scrollDelta.x, -data.scrollDelta.y);
    // A list with one free axis takes the stronger wheel direction, so a sideways wheel works on a
    // vertical list: a delta of (3, -1) becomes (0, 3), or 120 units at sensitivity 40.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnLayoutComplete() {
    // A running drag is left alone here because OnDrag clamps its own moves.
    if (!CanScroll() || dragging_ || movementType != MovementType::Clamped) return;
    UpdateBounds();
    const Vector2 offset = CalculateOffset(Vector2(0));
    if (offset != Vector2(0)) SetContentAnchoredPosition(content->anchoredPosition() + offset);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    const float dt = Time::unscaledDeltaTime();
    if (!c || dt <= 0) return;
    UpdateBounds();
    // The second test lets a gap be closed even when nothing is coasting.
    if (!dragging_ && (velocity_ != Vector2(0) || CalculateOffset(Vector2(0)) != Vector2(0))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            const bool moves = inertia && (axis == 0 ? horizontal : vertical);
            // Raising the rate to the power of dt makes the slowdown independent of frame rate: at
            // 0.135, a speed of 1000 is 135 after one second however many frames it took. Without
            // inertia a velocity is dropped before it moves anything.
            velocity_[axis] = moves ? velocity_[axis] * std::pow(decelerationRate, dt) : 0;
            if (std::abs(velocity_[axis]) < kRestingSpeed) velocity_[axis] = 0;
            position[axis] += velocity_[axis] * dt;
        }
        const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
        position += offset;
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) velocity_[axis] = 0;  // stopped by the edge
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 dragVelocity = (c->anchoredPosition() - previousPosition_) / dt;
        // Blending smooths uneven pointer steps, and holding still lets the speed fade before
        // release. A frame of 0.02 s takes a fifth of the new speed, so 0 and 500 give 100; from
        // 0.1 s on, the new speed replaces the old.
        velocity_ = glm::mix(velocity_, dragVelocity, std::min(dt * 10, 1.0f));
    }
    // Stored on idle frames too, so the first frame of a drag measures only its own movement.
    previousPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling would otherwise keep OnBeginDrag refusing new ones.
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = Vector2(0);
}

void ScrollRect::Reflect(FieldVisitor& v) {
    Field(v, "content", content);
    Field(v, "viewport", viewport);
    Field(v, "horizontal", horizontal);
    Field(v, "vertical", vertical);
    Field(v, "movementType", movementType);
    Field(v, "inertia", inertia);
    Field(v, "decelerationRate", decelerationRate);
    Field(v, "scrollSensitivity", scrollSensitivity);
    Field(v, "onValueChanged", onValueChanged);
}

}  // namespace platform

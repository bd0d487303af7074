/*
 * Holds a number within a range and mirrors it in the anchors of the fill and handle, which
 * therefore follow a resized track. Setters and pointer input all end in Set, which clamps,
 * redraws and notifies; pointer input first becomes a share of the track. Loading writes the
 * fields directly and is put in order by OnAfterLoad, without raising the change event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiObject.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<Slider>().Method("SetValue", &Slider::SetValue).done();
}

float Slider::ClampValue(float v) const {
    // std::clamp requires a minimum no greater than the maximum, which is why the range is put in
    // order before each call. With whole numbers in 0..10, 7.6 becomes 8 and 12.3 becomes 10.
    v = std::clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetMinValue(float minimum) {
    minValue_ = minimum;
    // The maximum has to move before the value is clamped: a minimum of 5 on a range of 0..1 gives
    // the range 5..5 and the value 5.
    maxValue_ = std::max(maxValue_, minimum);
    Set(value_, true);
}

void Slider::SetMaxValue(float maximum) {
    maxValue_ = std::max(maximum, minValue_);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it counts as the start.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue_ + (maxValue_ - minValue_) * normalized);
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    const bool changed = next != value_;
    value_ = next;
    // Redrawn even when the value is the same, because a new range moves its share: 5 is half of
    // 0..10 but a quarter of 0..20. The value is stored before listeners run, so they read the new
    // one.
    UpdateVisuals();
    if (!changed || !notify) return;
    CallArgument argument;
    argument.kind = CallArgument::Kind::Float;
    argument.floatValue = next;
    onValueChanged.Invoke(argument);
}

void Slider::UpdateVisuals() {
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 low = fill->anchorMin();
        Vector2 high = fill->anchorMax();
        // Only the sliding axis changes; the other keeps its anchors. At a share of 0.25 running
        // right to left, the fill spans 0.75..1 and the handle sits at 0.75.
        low[axis] = reversed ? 1 - n : 0;
        high[axis] = reversed ? 1 : n;
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 low = handle->anchorMin();
        Vector2 high = handle->anchorMax();
        low[axis] = high[axis] = reversed ? 1 - n : n;
        handle->SetAnchors(low, high);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The track is the fill's (or handle's) parent, else the slider itself.
    RectTransform* track = &UiObject::Rect(gameObject());
    // The parent is measured because the fill's own rectangle changes with the value.
    if (RectTransform* fill = fillRect.get(); fill && fill->parentRectTransform())
        track = fill->parentRectTransform();
    else if (RectTransform* handle = handleRect.get(); handle && handle->parentRectTransform())
        track = handle->parentRectTransform();
    Vector2 local;
    if (!track->ScreenToLocal(data.position, local)) return;
    const UiRect r = track->rect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (r.size()[axis] <= 0) return;
    // On a track from -100 with length 200, a local position of 50 gives 0.75, or 0.25 when
    // reversed; a range of 0..10 then gets 2.5. Positions beyond the track stick to its ends.
    float n = std::clamp((local[axis] - r.min()[axis]) / r.size()[axis], 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerEventData::Button::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerEventData::Button::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Without a threshold the value follows even the smallest pointer movement.
    data.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    Field(v, "fillRect", fillRect);
    Field(v, "handleRect", handleRect);
    Field(v, "direction", direction);
    Field(v, "minValue", minValue_);
    Field(v, "maxValue", maxValue_);
    Field(v, "wholeNumbers", wholeNumbers_);
    Field(v, "value", value_);
    Field(v, "onValueChanged", onValueChanged);
}

void Slider::OnAfterLoad() {
    // The order of the range is restored before ClampValue, which depends on it.
    if (maxValue_ < minValue_) {
        std::ostringstream message;
        message << "Slider on " << gameObject().Path() << ": maxValue " << maxValue_ << " is below minValue "
                << minValue_ << "; maxValue raised to minValue.";
        Log::Warning(message.str());
        maxValue_ = minValue_;
    }
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace platform
